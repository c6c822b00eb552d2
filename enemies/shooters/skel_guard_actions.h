#pragma once

#include "enemies/actions/sensing/quib_raycast_actions.h"
#include "enemies/core/npc_action.h"
#include "framework/events/delegate.h"

namespace game {

class FirePillarAttack;

/// The guard's look for the hero, which also needs ground just under the first pillar's spot: a row that
/// could not start is not worth raising.
class SkelGuardCanSpawnFirePillarAction final : public QuibRaycastWithHeightAction {
public:
  void Fields(engine::FieldSink& f);
  bool IsRaycastSuccessful() override;

  engine::fsm::FsmObject firePillarSpawnPoint;
};

/// Raises a new row of fire pillars from `spawnPointOrigin` in the guard's facing and ends when the row
/// is done. The row lives under the room and removes itself once finished.
class SkelGuardAttackAction final : public NpcAction, public Trackable {
public:
  void Fields(engine::FieldSink& f);
  void OnEnter() override;
  void OnExit() override;
  void OnMachineStopped() override;

  engine::fsm::FsmObject firePillarTemplate;
  engine::fsm::FsmObject spawnPointOrigin;
  engine::fsm::FsmEvent finishEvent;

private:
  void OnAttackFinished();
  void Unsubscribe();

  engine::Ref<FirePillarAttack> firePillarInstance;
};

}  // namespace game
