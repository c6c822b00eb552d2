#pragma once

#include "enemies/core/npc_action.h"
#include "engine/core/math/vec3.h"

namespace game {

// Movers that carry an object to a point, by moving its transform (the frame movers) or by steering the
// controller's velocity (NpcGoToWorldPosition, NpcMoveTowardsQuib).

/// Moves `movingObject` `distance` along `velocity`'s direction at |velocity| per game second, landing
/// on the end point. A plain action: it runs during a pause too, where the game clock stands still. A
/// zero velocity has no end point to reach and never ends.
class MoveByAction final : public engine::fsm::Action {
public:
  void Fields(engine::FieldSink& f);
  void OnEnter() override;
  void OnUpdate() override;
  engine::fsm::FsmObject movingObject;
  engine::fsm::FsmVector3 velocity;
  engine::fsm::FsmFloat distance;
  engine::fsm::FsmEvent finishedEvent;

private:
  engine::Ref<engine::SceneObject> m_moving;
  engine::Vec3 m_target{};
};

/// Carries the enemy root to the first point of its waypoint path at the speed of the path's first edge.
class NpcGoToFirstWaypointAction final : public NpcAction {
public:
  void Fields(engine::FieldSink& f);
  void OnEnter() override;
  void DoUpdate() override;
  engine::fsm::FsmEvent finishedEvent;

private:
  engine::Vec3 m_target{};
  float m_speed = 0.0f;
};

/// Carries the enemy root to a point of its parent's frame at `speed`; z is kept.
class NpcGoToPositionAction final : public NpcAction {
public:
  void Fields(engine::FieldSink& f);
  void OnEnter() override;
  void DoUpdate() override;
  engine::fsm::FsmVector2 localPosition;
  engine::fsm::FsmFloat speed = 10.0f;
};

/// Carries the enemy root to `target`'s world x and y at `speed`; z is kept.
class NpcGoToTransformAction final : public NpcAction {
public:
  void Fields(engine::FieldSink& f);
  void OnEnter() override;
  void DoUpdate() override;
  engine::fsm::FsmObject target;
  engine::fsm::FsmFloat speed = 10.0f;
  engine::fsm::FsmEvent finishedEvent;

private:
  /// One step toward the target; true once the root stands on it.
  bool StepToward(float step);
};

/// Steers the controller to a world point at `m_speed`, the art facing the point, and stops it once it
/// is close by the controllers' shared closeness rule (which may stop it up to about speed·√dt short).
class NpcGoToWorldPosition final : public NpcAction {
public:
  void Fields(engine::FieldSink& f);
  void OnEnter() override;
  void DoUpdate() override;
  void OnFixedUpdate() override;
  engine::fsm::FsmFloat m_speed;
  engine::fsm::FsmVector2 m_targetWorldPosition;

private:
  bool m_running = false;
};

/// Flies straight at the hero at the enemy's stat speed, turned toward him. Never ends.
class NpcMoveTowardsQuib final : public NpcAction {
public:
  void Fields(engine::FieldSink&) {}
  void DoUpdate() override;
};

}  // namespace game
