/*
 * Holds the one gameplay manager that other code looks up, in a slot belonging to the current
 * engine.
 */
#include "core/base/i_gameplay_manager.h"

#include "engine/core/engine.h"

namespace game {

namespace {

/// The installed manager, kept per Engine so that each test starts without one.
struct GameplayManagerSlot {
  engine::Ref<IGameplayManager> manager;
};

}  // namespace

engine::Ref<IGameplayManager> IGameplayManager::instance() {
  engine::Engine* engine = engine::Engine::CurrentOrNull();
  // Having no current engine counts as having no manager, so callers get an empty handle.
  if (engine == nullptr) return {};
  return engine->Service<GameplayManagerSlot>().manager;
}

void IGameplayManager::Install(IGameplayManager& manager) {
  engine::Engine::Current().Service<GameplayManagerSlot>().manager = engine::Ref<IGameplayManager>(manager);
}

void IGameplayManager::Uninstall(const IGameplayManager& manager) {
  engine::Engine* engine = engine::Engine::CurrentOrNull();
  if (engine == nullptr) return;
  engine::Ref<IGameplayManager>& slot = engine->Service<GameplayManagerSlot>().manager;
  // If B has replaced A, A's later call leaves B installed.
  if (slot.Peek() == &manager) slot.Reset();
}

}  // namespace game
