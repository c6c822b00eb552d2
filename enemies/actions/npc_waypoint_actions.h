#pragma once

#include "enemies/core/npc_action.h"
#include "enemies/core/one_step_action.h"
#include "framework/events/delegate.h"

namespace game {

class WaypointManager;

/// Starts the path of an enemy that follows one (`NpcWithWaypoints`); finishes.
class NpcStartWaypointAction final : public NpcOneStepAction {
public:
  void Fields(engine::FieldSink& f) { OneStepFields(f); }
  void Act() override;
};

/// Stops the path of an enemy that follows one; finishes.
class NpcStopWaypointAction final : public NpcOneStepAction {
public:
  void Fields(engine::FieldSink& f) { OneStepFields(f); }
  void Act() override;
};

/// Runs `waypointManager` at `speed` on every edge (resuming a path started before) and ends when the
/// path finishes. Leaving the state stops the path. A Trackable, so a path that outlives this machine
/// never calls back into it.
class PlayWaypointManagerAction final : public NpcAction, public Trackable {
public:
  void Fields(engine::FieldSink& f);
  void OnEnter() override;
  void OnExit() override;
  void OnMachineStopped() override;

  engine::fsm::FsmObject waypointManager;
  engine::fsm::FsmFloat speed{10.0f};
  engine::fsm::FsmEvent finishedEvent;

private:
  void OnPathFinished();
  void StopListening(bool stopPath);

  engine::Ref<WaypointManager> m_listeningTo;
};

}  // namespace game
