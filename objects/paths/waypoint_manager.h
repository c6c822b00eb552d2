#pragma once

#include <string>
#include <vector>

#include "engine/core/math/vec3.h"
#include "engine/core/scene/component.h"
#include "engine/core/scene/ref.h"
#include "framework/events/delegate.h"
#include "objects/paths/waypoint.h"

namespace engine {
class FieldSink;
class SceneObject;
}  // namespace engine

namespace game {

class IdEvent;

/// Moves one object through the positions of this component's direct children, resting and waiting for
/// ids at the points as `waypoints` says, at each edge's speed, wrapping at the ends by `wrapMode`. It
/// reports every step to the moving platforms under the object, so they carry the hero.
class WaypointManager final : public engine::Component {
public:
  void Fields(engine::FieldSink& f);
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
  void FixedUpdate() override;

  void StartSystem();
  void ResetSystem();
  void PauseSystem() { m_isPlaying = false; }
  void ResumeSystem() { m_isPlaying = true; }
  void StopSystem();
  void InstaWarpToStart();
  void RecalculateWaypoints();

  /// The record of the point the object left or rests at; {stopTime 0, no trigger} past the records' end.
  Waypoint GetCurrentWaypoint() const;
  float GetSpeed() const;
  void NextWaypoint();
  void HandleIdEvent(const IdEvent& e);
  void SetCollidersEnabled(bool enabled);
  static bool gameIsPaused();

  bool isFinished() const { return m_isFinished; }
  bool isPlaying() const { return m_isPlaying; }
  bool isStarted() const { return m_isStarted; }
  bool isMoving() const { return m_isMoving; }
  const std::vector<engine::Vec3>& cachedWaypoints() const { return m_cachedWaypoints; }
  int waypointIndexFrom() const { return m_waypointIndexFrom; }
  int waypointIndexTo() const { return m_waypointIndexTo; }

  Delegate<bool> IsMovingEvent{"WaypointManager.IsMovingEvent"};
  Delegate<> FinishEvent{"WaypointManager.FinishEvent"};

  std::vector<Waypoint> waypoints;
  std::vector<WaypointEdge> waypointEdges;
  WaypointWrapMode wrapMode = WaypointWrapMode::pingPong;
  engine::Ref<engine::SceneObject> movingObject;   // the object moved
  bool playOnStart = true;
  bool m_displayDebug = false;
  bool m_disableCollisionWhenStationary = false;
  std::string m_finishEventId;

  /// How close a step must end to its point, beyond rounding, to count as arrived.
  static constexpr float ARRIVAL_TOLERANCE = 1e-5f;

private:
  void Reset();
  void SetIsMoving(bool value);
  WaypointEdge EdgeAt(int index) const;

  std::vector<engine::Vec3> m_cachedWaypoints;
  float m_elapsedDelay = 0.0f;
  bool m_isCurrentWaypointEventTriggered = false;
  bool m_isGoingForward = true;
  bool m_isFinished = false;
  int m_waypointIndexFrom = 0;
  int m_waypointIndexTo = 1;
  bool m_isPlaying = false;
  bool m_isStarted = false;
  bool m_isMoving = false;
  bool m_listening = false;
  bool m_removed = false;
};

}  // namespace game
