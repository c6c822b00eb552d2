/*
 * Keeps one achievement check per engine: Install fills the slot, instance reads it and Uninstall
 * empties it.
 */
#include "world/contracts/i_achievement_check.h"

#include "engine/core/engine.h"
#include "engine/core/scene/ref.h"

namespace game {

namespace {

/// The installed achievement check, kept per Engine.
struct AchievementCheckContractSlot {
  engine::Ref<IAchievementCheck> check;
};

}  // namespace

IAchievementCheck* IAchievementCheck::instance() {
  engine::Engine* engine = engine::Engine::CurrentOrNull();
  // Null both without an engine and with an empty slot, so callers need a single test.
  return engine != nullptr ? engine->Service<AchievementCheckContractSlot>().check.Get() : nullptr;
}

void IAchievementCheck::Install(IAchievementCheck& check) {
  engine::Engine::Current().Service<AchievementCheckContractSlot>().check = engine::Ref<IAchievementCheck>(check);
}

void IAchievementCheck::Uninstall(const IAchievementCheck& check) {
  engine::Engine* engine = engine::Engine::CurrentOrNull();
  if (engine == nullptr) return;
  engine::Ref<IAchievementCheck>& slot = engine->Service<AchievementCheckContractSlot>().check;
  // A check already replaced by a later Install must not remove its successor.
  if (slot.Peek() == &check) slot.Reset();
}

}  // namespace game
