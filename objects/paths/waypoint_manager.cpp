/*
 * Moves an object along a chain of points, one fixed step at a time. Awake caches the child
 * positions, Start or StartSystem resets the indices and begins play, and FixedUpdate waits at the
 * point last reached, steps towards the next and calls NextWaypoint on arrival. The two indices
 * are shared state: "from" picks the rest record, "to" picks the target, and the edge speed
 * follows from them. Ids from the event bus can release a waiting point or redirect the target.
 */
#include "objects/paths/waypoint_manager.h"

#include <algorithm>
#include <cmath>

#include "core/base/game_time.h"
#include "core/base/i_gameplay_manager.h"
#include "core/base/kinematics/vector_helper.h"
#include "engine/core/log/log.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/scene/transform.h"
#include "engine/core/time/time.h"
#include "engine/physics/collider.h"
#include "framework/events/event_bus.h"
#include "framework/events/id_event.h"
#include "framework/events/pause_event.h"
#include "objects/platforms/moving_platform.h"

namespace game {

void WaypointManager::Fields(engine::FieldSink& f) {
  f.Add("waypoints", waypoints);
  f.Add("waypointEdges", waypointEdges);
  f.Add("wrapMode", wrapMode);
  f.Add("movingObject", movingObject);
  f.Add("playOnStart", playOnStart);
  f.Add("m_displayDebug", m_displayDebug);
  f.Add("m_disableCollisionWhenStationary", m_disableCollisionWhenStationary);
  f.Add("m_finishEventId", m_finishEventId);
}

void WaypointManager::Awake() {
  RecalculateWaypoints();
  // Reset aims at index 1, so a path needs two points, and the rests need at least one record. The
  // flag makes OnEnable and Start return early should they still run after Destroy.
  if (m_cachedWaypoints.size() < 2 || waypoints.empty()) {
    m_removed = true;
    engine::Destroy(this);
  }
}

void WaypointManager::RecalculateWaypoints() {
  // The positions are copied, so children moved later change the path only after another call.
  m_cachedWaypoints.clear();
  const engine::Transform& t = GetTransform();
  for (std::size_t i = 0; i < t.ChildCount(); ++i) m_cachedWaypoints.push_back(t.Child(i).Position());
}

void WaypointManager::OnEnable() {
  if (m_removed) return;
  if (!m_listening) EventBus::instance().AddListener<IdEvent>(*this, &WaypointManager::HandleIdEvent);
  m_listening = true;
  // Enabling puts the object back on the first point but leaves the playing flags alone, so a path
  // already running goes on from there.
  if (playOnStart) Reset();
}

void WaypointManager::Start() {
  if (m_removed || !playOnStart) return;
  Reset();
  m_isPlaying = true;
  m_isStarted = true;
}

void WaypointManager::OnDisable() {
  if (m_listening) EventBus::instance().RemoveListener<IdEvent>(*this, &WaypointManager::HandleIdEvent);
  m_listening = false;
}

void WaypointManager::Reset() {
  // Only the place on the path is reset, not whether it plays. The zeroed timer means the first
  // point's stopTime is waited in full before the object leaves.
  m_elapsedDelay = 0.0f;
  m_isCurrentWaypointEventTriggered = false;
  m_isGoingForward = true;
  m_waypointIndexFrom = 0;
  m_waypointIndexTo = 1;
  m_isFinished = false;
  InstaWarpToStart();
}

void WaypointManager::StartSystem() {
  Reset();
  m_isPlaying = true;
  m_isStarted = true;
}

void WaypointManager::ResetSystem() { Reset(); }

void WaypointManager::StopSystem() {
  m_isPlaying = false;
  m_isStarted = false;
  // ResumeSystem alone cannot undo this, because the started and finished flags block FixedUpdate
  // too; StartSystem sets all three again.
  m_isFinished = true;
}

void WaypointManager::InstaWarpToStart() {
  engine::SceneObject* movingObj = movingObject.Get();
  engine::Transform* moving = movingObj != nullptr ? &movingObj->GetTransform() : nullptr;
  if (moving != nullptr && !m_cachedWaypoints.empty()) moving->SetPosition(m_cachedWaypoints.front());
}

bool WaypointManager::gameIsPaused() {
  // No manager (a level scene opened alone, a test) counts as not paused, as for every other mover.
  const engine::Ref<IGameplayManager> manager = IGameplayManager::instance();
  const IGameplayManager* m = manager.Get();
  return m != nullptr && m->pauseData().paused();
}

Waypoint WaypointManager::GetCurrentWaypoint() const {
  if (m_waypointIndexFrom >= 0 && std::size_t(m_waypointIndexFrom) < waypoints.size())
    return waypoints[std::size_t(m_waypointIndexFrom)];
  const engine::Transform* parent = GetTransform().Parent();
  engine::Log::Error("waypointIndexFrom: " + std::to_string(m_waypointIndexFrom) +
                         " waypoints.Count: " + std::to_string(waypoints.size()),
                     &Object());
  engine::Log::Error(parent != nullptr ? parent->Object().Name() : Object().Name(), &Object());
  return Waypoint{};
}

WaypointEdge WaypointManager::EdgeAt(int index) const {
  if (index >= 0 && std::size_t(index) < waypointEdges.size()) return waypointEdges[std::size_t(index)];
  const engine::Transform* parent = GetTransform().Parent();
  engine::Log::Error("WaypointManager of '" + (parent != nullptr ? parent->Object().Name() : Object().Name()) +
                         "': no waypointEdges[" + std::to_string(index) + "]; moving at speed 1",
                     &Object());
  return WaypointEdge{};
}

float WaypointManager::GetSpeed() const {
  if (waypointEdges.empty()) return 0.0f;
  // Edge i joins points i and i + 1, so the way back from point 2 to point 1 must use edge 1, the
  // smaller index. In a loop of 4 points the closing edge from 3 to 0 is edge 3, which "from"
  // gives directly.
  const int index = wrapMode == WaypointWrapMode::pingPong ? std::min(m_waypointIndexFrom, m_waypointIndexTo)
                                                           : m_waypointIndexFrom;
  float speed = EdgeAt(index).speed;
  if (const engine::SceneObject* moving = movingObject.Get())
    if (const IModifySpeed* modifier = moving->GetComponent<IModifySpeed>()) speed *= modifier->speedModifier();
  return speed;
}

void WaypointManager::FixedUpdate() {
  // Leaving before SetIsMoving keeps the moving state as it was, so a game pause raises no moving
  // event.
  if (gameIsPaused()) return;
  engine::SceneObject* movingObj = movingObject.Get();
  engine::Transform* moving = movingObj != nullptr ? &movingObj->GetTransform() : nullptr;
  if (!m_isStarted || !m_isPlaying || m_isFinished || moving == nullptr) {
    SetIsMoving(false);
    return;
  }
  const Waypoint current = GetCurrentWaypoint();
  // The trigger is tested before the timer grows, so the rest begins once the id has come: with a
  // stopTime of 2 the object leaves two seconds after its id.
  if (current.requireEventTrigger() && !m_isCurrentWaypointEventTriggered) {
    SetIsMoving(false);
    return;
  }
  const float dt = engine::Time::fixedDeltaTime();
  // The timer keeps growing while the object travels, so the rest test stays passed until
  // NextWaypoint clears it.
  m_elapsedDelay += dt;
  if (m_elapsedDelay < current.stopTime) {
    SetIsMoving(false);
    return;
  }

  const engine::Vec3 at = moving->Position();
  // HandleIdEvent works out some targets from the number of records, which may differ from the
  // number of points; the clamp keeps the index inside the points.
  const engine::Vec3 target = m_cachedWaypoints[std::size_t(std::clamp(m_waypointIndexTo, 0, int(m_cachedWaypoints.size()) - 1))];
  const engine::Vec3 toTarget = target - at;
  const float remaining = toTarget.Length();
  // Very close to the target the division is avoided and the step is zero, which still counts as
  // arrived below.
  const engine::Vec3 direction = remaining > 1e-5f ? toTarget * (1.0f / remaining) : engine::Vec3{};
  engine::Vec3 step = direction * (GetSpeed() * dt);
  // At speed 3 and a step time of 0.02 s the step is 0.06; with 0.05 left it is cut to 0.05. The
  // surplus is not carried over to the next edge.
  if (step.Length() > remaining) step = toTarget;
  // Two single-precision lengths rarely match exactly: a step that ends within rounding of the point
  // arrives, and the object is put on the point itself.
  const bool arrived = remaining - step.Length() <= ARRIVAL_TOLERANCE;
  if (arrived) step = toTarget;
  moving->SetPosition(arrived ? target : at + step);

  if (m_displayDebug)
    engine::Log::Info(std::to_string(GameTime::fixedFrameCount()) + " Platform is moving characters by " +
                          VectorHelper::GetString(step),
                      &Object());
  // Riders get the same step the object made, including the correction on arrival. This comes
  // before NextWaypoint, so the jump back in instaWarp mode is not passed on to them.
  for (MovingPlatform* platform : moving->Object().GetComponentsInChildren<MovingPlatform>())
    platform->MoveCharacters({step.x, step.y});
  if (arrived) NextWaypoint();
  // The limit is on the squared length, so a step must be longer than 0.01 units to count as
  // moving: at a step time of 0.02 s that is a speed above 0.5.
  SetIsMoving(step.SqrLength() > 1e-4f);
}

void WaypointManager::NextWaypoint() {
  const int n = int(m_cachedWaypoints.size());
  m_waypointIndexFrom = m_waypointIndexTo;
  switch (wrapMode) {
    case WaypointWrapMode::once:
      // At the last point both indices stay on it and the finished flag keeps FixedUpdate idle.
      // Direct listeners hear of the end before the id goes out on the bus.
      if (m_waypointIndexTo == n - 1) {
        m_isFinished = true;
        FinishEvent.Invoke();
        if (!m_finishEventId.empty()) EventBus::instance().Raise(IdEvent(m_finishEventId));
      } else {
        ++m_waypointIndexTo;
      }
      break;
    case WaypointWrapMode::pingPong:
      // With 3 points the target runs 1, 2, 1, 0, 1: each end turns the direction and aims at its
      // neighbour.
      if (m_isGoingForward && m_waypointIndexTo == n - 1) {
        m_isGoingForward = false;
        m_waypointIndexTo = n - 2;
      } else if (!m_isGoingForward && m_waypointIndexTo == 0) {
        m_isGoingForward = true;
        m_waypointIndexTo = 1;
      } else {
        m_waypointIndexTo += m_isGoingForward ? 1 : -1;
      }
      break;
    case WaypointWrapMode::loop:
      m_waypointIndexTo = m_waypointIndexTo + 1 >= n ? 0 : m_waypointIndexTo + 1;
      break;
    case WaypointWrapMode::instaWarp:
      // The last point is left at once for the first, so its own rest and trigger are not waited
      // for; those of point 0 are.
      if (m_waypointIndexTo == n - 1) {
        m_waypointIndexFrom = 0;
        m_waypointIndexTo = 1;
        InstaWarpToStart();
      } else {
        ++m_waypointIndexTo;
      }
      break;
  }
  // The new point needs a fresh rest and a fresh trigger; leftovers from the previous one would
  // let the object pass straight through.
  m_elapsedDelay = 0.0f;
  m_isCurrentWaypointEventTriggered = false;
}

void WaypointManager::HandleIdEvent(const IdEvent& e) {
  // Points without a trigger hold an empty id, so an empty event would match them.
  if (!m_isStarted || !m_isPlaying || e.eventId().empty()) return;
  const Waypoint current = GetCurrentWaypoint();
  if (e.eventId() == current.eventTriggerId) {
    m_isCurrentWaypointEventTriggered = true;
    return;
  }
  // The id of another point sends the object to the one beyond it in the direction of travel. In a
  // loop of 4 records going forward, the id of point 3 gives target 4, which wraps to 0. The first
  // record with the id wins.
  const auto named = std::find_if(waypoints.begin(), waypoints.end(),
                                  [&](const Waypoint& w) { return w.eventTriggerId == e.eventId(); });
  if (named == waypoints.end()) return;
  const int count = int(waypoints.size());
  int target = int(named - waypoints.begin()) + (m_isGoingForward ? 1 : -1);
  switch (wrapMode) {
    case WaypointWrapMode::pingPong:
      if (target >= count) target = count - 2;
      else if (target < 0) target = 1;
      break;
    case WaypointWrapMode::loop:
      if (target >= count) target = 0;
      else if (target < 0) target = count - 1;
      break;
    case WaypointWrapMode::once:
    case WaypointWrapMode::instaWarp:
      // These do not wrap; a target past either end would index past the points.
      target = std::clamp(target, 0, int(m_cachedWaypoints.size()) - 1);
      break;
  }
  // If the current point was already released, the old target becomes the point the object comes
  // from, which also changes the rest record and edge used. Otherwise "from" stays, and the flag
  // set below releases its wait.
  if (m_isCurrentWaypointEventTriggered) m_waypointIndexFrom = m_waypointIndexTo;
  m_waypointIndexTo = target;
  m_isCurrentWaypointEventTriggered = true;
}

void WaypointManager::SetIsMoving(bool value) {
  // Passing on changes alone lets listeners hear each start and stop once, although FixedUpdate
  // reports every step. A path at rest from the beginning raises nothing.
  if (value == m_isMoving) return;
  m_isMoving = value;
  IsMovingEvent.Invoke(value);
  if (m_disableCollisionWhenStationary)
    SetCollidersEnabled(value);
}

void WaypointManager::SetCollidersEnabled(bool enabled) {
  engine::SceneObject* movingObj = movingObject.Get();
  engine::Transform* moving = movingObj != nullptr ? &movingObj->GetTransform() : nullptr;
  if (moving == nullptr) return;
  for (engine::Collider* c : moving->Object().GetComponentsInChildren<engine::Collider>(true)) c->SetEnabled(enabled);
}

}  // namespace game
