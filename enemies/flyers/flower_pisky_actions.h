#pragma once

#include <string>

#include "enemies/core/npc_action.h"
#include "engine/fsm/value.h"
#include "framework/events/delegate.h"

namespace game {

// The flower pisky flies back and forth at its stat speed, or along the waypoints its placement gives
// (the path kind, `FlowerPiskyWithWaypoints`). Its actions share the machine's int "movementDirection"
// (+1 right, -1 left); the path kind's loop reads "speed", "waypointWaitTime", "nextWaypointPosition"
// and "waypointCounter".

/// Flies along "movementDirection" and turns back at a wall on the side it flies toward: a wall behind
/// it does not turn it.
class FlowerPiskyMovementAction final : public NpcAction {
public:
  void Fields(engine::FieldSink& f);
  void OnEnter() override;
  void DoUpdate() override;

  engine::fsm::FsmArray<std::string> m_clipNames;
  engine::Vec3 m_movementDirection{1, 0, 0};
};

/// Flashes red and plays the hit clip; the clip's completion ends the state. The completion handler is
/// dropped when it fires, on exit and when the machine stops, so a later clip never ends another state.
class FlowerPiskyGetHitAction final : public NpcAction, public Trackable {
public:
  void Fields(engine::FieldSink& f);
  void OnEnter() override;
  void OnExit() override;
  void OnMachineStopped() override;

  engine::fsm::FsmString m_getHitClipName;

private:
  void OnClipCompleted();
  void StopListening();

  bool m_listening = false;
};

/// Copies the path kind's "speed" and "waypointWaitTime" from its placement and aims at the first
/// waypoint. Waits (trying each frame) while the enemy is of another kind or has no placement parameters.
class FlowerPiskyWithWaypointsInitAction final : public NpcAction {
public:
  void Fields(engine::FieldSink&) {}
  void OnEnter() override;
  void DoUpdate() override;

private:
  void TryInit();
};

/// Aims "nextWaypointPosition" at the waypoint "waypointCounter" names and moves the counter on, wrapping
/// to the first. Without a counter or waypoints the wait that follows never ends.
class FlowerPiskyUpdateWaypointAction final : public NpcAction {
public:
  void Fields(engine::FieldSink&) {}
  void OnEnter() override;
};

}  // namespace game
