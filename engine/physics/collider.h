#pragma once

#include <cstdint>

#include "engine/core/math/bounds.h"
#include "engine/core/math/vec3.h"
#include "engine/core/scene/component.h"
#include "engine/core/scene/transform.h"
#include "engine/physics/physics_types.h"

namespace engine {

class FieldSink;
class PhysicsWorld;
struct WorldShape;

/// Base of every collider: a shape in the gameplay plane on its object, solid or a trigger.
/// Its world shape follows the object's transform at once (queries see a collider where it is
/// now); bounds are exact, from the shape's world vertices. A collider belongs to the rigid
/// body on its own object or its nearest ancestor; without one it is static. Disabled colliders
/// and colliders of inactive objects take part in no query and no contact.
class Collider : public Component, private PoseListener {
public:
  ~Collider() override;

  /// The fields every collider has in scene and template files: isTrigger.
  void Fields(FieldSink& f);

  bool IsTrigger() const { return m_isTrigger; }
  /// Takes effect at once for queries and from the next physics step for contacts.
  void SetIsTrigger(bool trigger);

  /// The world bounds where the transform is now: exact, whether enabled or not. z spans the
  /// collider's depth (boxes: size z; circles and capsules: the radius; meshes: depth).
  Bounds GetBounds() const;
  /// The body this collider moves with: on its own object or the nearest ancestor; null when static.
  Rigidbody* AttachedRigidbody() const;
  /// The point of the shape nearest to `point` (z kept): the point itself when inside.
  Vec3 ClosestPoint(Vec3 point) const;
  /// A ray against this collider alone, whatever the layer masks; a disabled collider gives no hit.
  bool Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance = UNLIMITED_DISTANCE) const;

  /// Creation order among all colliders of the world: the tie-break of hit lists and contact order.
  std::uint64_t SerialNumber() const { return m_serial; }

  /// Writes this collider's world shape for its object's current world matrix. Called by the
  /// physics world whenever the transform or the shape changed.
  void BuildWorldShape(WorldShape& out) const;

protected:
  Collider() = default;

  /// The shape in world space, for a subclass: pieces from the world matrix and lossy scale.
  virtual void BuildShape(const Mat4& world, Vec3 lossyScale, WorldShape& out) const = 0;
  /// Subclasses call this after a change of their shape fields.
  void ShapeChanged();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

private:
  friend class Physics;
  friend class PhysicsWorld;

  void OnPoseChanged(Transform& transform) override;

  PhysicsWorld* m_world = nullptr;  // set while registered
  int m_shape = -1;                  // id in the world's collision world
  std::uint64_t m_serial = 0;
  bool m_isTrigger = false;
  bool m_participating = false;     // between OnEnable and OnDisable
  mutable bool m_warnedTilt = false;
};

}  // namespace engine
