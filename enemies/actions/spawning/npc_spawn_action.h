#pragma once

#include "enemies/core/npc_action.h"
#include "engine/core/routine/routine.h"

namespace game {

/// Makes a new enemy from `npcTemplate` (a fresh copy, never pooled) at `spawnSpoint`, or anywhere on a
/// circle of `radius` around it, under `parentTo` or beside the enemy root, and starts it at once. An
/// unset spawn point becomes the enemy root, and stays so for later entries.
class NpcSpawnAction final : public NpcAction {
public:
  void Fields(engine::FieldSink& f);
  void OnEnter() override;

  engine::fsm::FsmObject npcTemplate;
  engine::fsm::FsmObject spawnSpoint;
  engine::fsm::FsmObject parentTo;
  engine::fsm::FsmBool randomizePositionInCircle;
  engine::fsm::FsmBool doNotRandomizeRadius;
  engine::fsm::FsmFloat radius;
};

/// Spawns copies of `template` at `spawnPoint` on a beat of game time: after `delay`, then one every
/// `interval`, at most one a frame, until the state is left. The beat is a routine of the enemy's `Npc`;
/// leaving the state stops that routine and no other the enemy runs.
class NpcRepeatingSpawnSceneObjectAction final : public NpcAction {
public:
  void Fields(engine::FieldSink& f);
  void OnEnter() override;
  void OnExit() override;
  void OnMachineStopped() override;

  engine::fsm::FsmObject template_;
  engine::fsm::FsmObject spawnPoint;
  engine::fsm::FsmFloat delay;
  engine::fsm::FsmFloat interval = 0.1f;
  engine::fsm::FsmBool parentToNpc;

private:
  void StopBeat();

  engine::Ref<Npc> m_beatOwner;
  engine::RoutineHandle m_beat;
};

}  // namespace game
