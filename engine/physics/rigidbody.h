#pragma once

#include <vector>

#include "engine/core/math/vec3.h"
#include "engine/core/scene/component.h"
#include "engine/core/scene/transform.h"
#include "engine/physics/physics_types.h"

namespace engine {

class FieldSink;
class PhysicsWorld;

/// Makes its object (and the colliders on it and below it) a body. Kinematic bodies move only by
/// transform writes and MovePosition, and take part in contacts with everything; dynamic bodies
/// fall under world gravity and collide through Box2D, and the physics step writes their poses
/// back to the transform (z kept). Sleeping changes nothing for contacts.
class Rigidbody final : public Component, private PoseListener {
public:
  ~Rigidbody() override;

  void Fields(FieldSink& f);

  bool IsKinematic() const { return m_isKinematic; }
  void SetIsKinematic(bool kinematic);
  bool UseGravity() const { return m_useGravity; }
  void SetUseGravity(bool use);
  /// A frozen body never turns (default).
  bool FreezeRotation() const { return m_freezeRotation; }
  void SetFreezeRotation(bool freeze);

  /// World units per second: the simulated velocity of a dynamic body (z reads 0); for a kinematic
  /// body the stored value, which never moves it.
  Vec3 Velocity() const;
  void SetVelocity(Vec3 velocity);

  /// The body's world position (its transform's).
  Vec3 Position() const;
  /// A teleport: the transform moves at once, the simulation follows at the next step.
  void SetPosition(Vec3 position);
  /// Moves the body to `position` at the next physics step, as a teleport.
  void MovePosition(Vec3 position);

  void Sleep();
  void WakeUp();
  bool IsSleeping() const;

  /// Sweeps the body's enabled colliders along `direction`: only colliders on layers the matrix lets
  /// them collide with, never the body's own, triggers only when asked. Shapes touched at the start
  /// are skipped; the distance is the travel.
  bool SweepTest(Vec3 direction, RaycastHit& hit, float maxDistance = UNLIMITED_DISTANCE,
                 TriggerMode triggers = TriggerMode::Ignore) const;
  /// Every collider the sweep meets, one hit each, sorted by distance.
  int SweepTestAll(Vec3 direction, std::vector<RaycastHit>& hits, float maxDistance = UNLIMITED_DISTANCE,
                   TriggerMode triggers = TriggerMode::Ignore) const;

protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

private:
  friend class PhysicsWorld;

  void OnPoseChanged(Transform& transform) override;

  PhysicsWorld* m_world = nullptr;  // set while registered
  int m_body = -1;                   // index in the world's bodies
  bool m_isKinematic = false;
  bool m_useGravity = true;
  bool m_freezeRotation = true;
  bool m_sleeping = false;           // put to sleep by Sleep(): what kinematic bodies report, and kept by teleports
  Vec3 m_velocity{};                 // kinematic bodies, and dynamic ones not yet in the world
  bool m_hasMove = false;
  Vec3 m_moveTarget{};
};

}  // namespace engine
