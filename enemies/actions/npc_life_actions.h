#pragma once

#include "enemies/core/npc_action.h"
#include "enemies/core/one_step_action.h"

namespace game {

// One-step actions that damage, kill or remove the enemy: each acts on entering its state (or, as the
// graph sets it, on leaving it) and finishes.

/// Starts the enemy's death, with its loot or evolution.
class KillThisNpcAction final : public NpcOneStepAction {
public:
  void Fields(engine::FieldSink& f) { OneStepFields(f); }
  void Act() override;
};

/// Starts the enemy's death, awarding loot unless `m_awardLoot` is set to false.
class NpcStartDeathAction final : public NpcOneStepAction {
public:
  void Fields(engine::FieldSink& f);
  void Act() override;
  engine::fsm::FsmBool m_awardLoot;
};

/// Removes the enemy at once (destroyed, or returned to its pool).
class DestroyNpcAction final : public NpcOneStepAction {
public:
  void Fields(engine::FieldSink& f) { OneStepFields(f); }
  void Act() override;
};

/// One point of damage to the enemy from the hero's position (from its own without a hero).
class DamageNpcAction final : public NpcOneStepAction {
public:
  void Fields(engine::FieldSink& f) { OneStepFields(f); }
  void Act() override;
};

/// Drops the loot of table `lootId` at `spawnPoint` (by default where the enemy's parent object is).
class NpcGenerateLootAction final : public NpcOneStepAction {
public:
  void Fields(engine::FieldSink& f);
  void Act() override;
  engine::fsm::FsmString lootId;
  engine::fsm::FsmObject spawnPoint;
};

/// A marker for hit states: it does nothing.
class NpcGetHitAction final : public NpcAction {
public:
  void Fields(engine::FieldSink&) {}
};

}  // namespace game
