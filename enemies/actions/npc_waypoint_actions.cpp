/*
 * Starts and stops waypoint paths, either the enemy's own or one named in the graph. For a named
 * path, entry sets the speeds, runs it and subscribes to its finish event; finishing, leaving the
 * state or stopping the machine all unsubscribe and stop it through one method.
 */
#include "enemies/actions/npc_waypoint_actions.h"

#include "enemies/core/npc_with_parameters.h"
#include "engine/core/log/log.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "objects/paths/waypoint_manager.h"

namespace game {
namespace {

WaypointManager* PathOf(NpcAction& action) {
  // The cast gives null for no enemy and for one of another type, so starting or stopping then
  // does nothing.
  auto* npc = dynamic_cast<NpcWithWaypoints*>(action.parent());
  return npc != nullptr ? npc->waypointSystem() : nullptr;
}

}  // namespace

void NpcStartWaypointAction::Act() {
  if (WaypointManager* path = PathOf(*this)) path->StartSystem();
}

void NpcStopWaypointAction::Act() {
  if (WaypointManager* path = PathOf(*this)) path->StopSystem();
}

void PlayWaypointManagerAction::Fields(engine::FieldSink& f) {
  f.Add("waypointManager", waypointManager);
  f.Add("speed", speed);
  f.Add("finishedEvent", finishedEvent);
}

void PlayWaypointManagerAction::OnEnter() {
  // Drops a subscription left from an earlier entry, so the finish is not heard twice. The path is
  // not stopped, as it may be resumed below.
  StopListening(false);
  engine::SceneObject* object = waypointManager.IsNone() ? nullptr : waypointManager.Get().object.Get();
  WaypointManager* path = object != nullptr ? object->GetComponent<WaypointManager>() : nullptr;
  if (path == nullptr) {
    engine::Log::Error(Where("waypointManager") + ": no waypoint path to run");
    Finish();
    return;
  }
  const float edgeSpeed = speed.IsNone() ? 10.0f : speed.Get();
  // The speed is written into the path's own edges and stays there after this action ends.
  for (WaypointEdge& edge : path->waypointEdges) edge.speed = edgeSpeed;
  if (path->isStarted()) {
    path->ResumeSystem();
  } else {
    path->StartSystem();
  }
  path->FinishEvent.Add(*this, &PlayWaypointManagerAction::OnPathFinished);
  m_listeningTo = engine::Ref<WaypointManager>(path);
}

void PlayWaypointManagerAction::OnPathFinished() {
  // Unsubscribing comes before the event is sent, so an exit that follows finds nothing left to
  // stop.
  StopListening(true);
  End(finishedEvent);
}

void PlayWaypointManagerAction::OnExit() { StopListening(true); }

void PlayWaypointManagerAction::OnMachineStopped() { StopListening(true); }

void PlayWaypointManagerAction::StopListening(bool stopPath) {
  WaypointManager* path = m_listeningTo.Get();
  // Cleared before the path is touched, so a repeated call returns at the null test.
  m_listeningTo = {};
  if (path == nullptr) return;
  path->FinishEvent.Remove(*this, &PlayWaypointManagerAction::OnPathFinished);
  if (stopPath) path->StopSystem();
}

}  // namespace game
