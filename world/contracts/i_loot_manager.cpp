/*
 * Keeps one loot manager per engine, which Install sets, instance hands out and Uninstall clears.
 */
#include "world/contracts/i_loot_manager.h"

#include "engine/core/engine.h"
#include "engine/core/scene/ref.h"

namespace game {

namespace {

/// The installed manager, kept per Engine.
struct LootManagerContractSlot {
  engine::Ref<ILootManager> manager;
};

}  // namespace

ILootManager* ILootManager::instance() {
  engine::Engine* engine = engine::Engine::CurrentOrNull();
  return engine != nullptr ? engine->Service<LootManagerContractSlot>().manager.Get() : nullptr;
}

void ILootManager::Install(ILootManager& manager) {
  // Overwrites an earlier entry without notice: the last manager installed wins.
  engine::Engine::Current().Service<LootManagerContractSlot>().manager = engine::Ref<ILootManager>(manager);
}

void ILootManager::Uninstall(const ILootManager& manager) {
  engine::Engine* engine = engine::Engine::CurrentOrNull();
  // Without an engine there is no slot left to clear.
  if (engine == nullptr) return;
  engine::Ref<ILootManager>& slot = engine->Service<LootManagerContractSlot>().manager;
  // Comparing addresses keeps a replaced manager from clearing the newer one.
  if (slot.Peek() == &manager) slot.Reset();
}

}  // namespace game
