/*
 * Links a collider component to the physics world and answers questions about its shape. Awake
 * registers it and starts listening to its transform; from then on each pose, enable or shape
 * change is forwarded to the world, and OnDestroy undoes both steps. Bounds and closest points
 * read the world's stored shape when there is one and otherwise build a temporary one, so they
 * also work before registration.
 */
#include "engine/physics/collider.h"

#include <cmath>

#include "engine/core/log/log.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "engine/physics/collision_world.h"
#include "engine/physics/geometry/plane_map.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace engine {

namespace {

/// The bounds of a world shape: x, y from its pieces, z from its depth.
Bounds BoundsOf(const WorldShape& s) {
  // A shape without pieces gives zero-sized bounds at x = y = 0 and its centre depth, since an
  // empty box has no usable corners.
  if (s.box.IsEmpty()) {
    const Vec3 c(0.0f, 0.0f, static_cast<float>(s.zCentre));
    return Bounds(c, Vec3{});
  }
  const Vec3 lo(static_cast<float>(s.box.min.x), static_cast<float>(s.box.min.y), static_cast<float>(s.zMin));
  const Vec3 hi(static_cast<float>(s.box.max.x), static_cast<float>(s.box.max.y), static_cast<float>(s.zMax));
  return Bounds::FromMinMax(lo, hi);
}

/// Shape of a collider that is not in a physics world (its object was never active).
const WorldShape& DetachedShape(const Collider& c) {
  // One shape per thread is reused, so the returned reference holds only until the next call on
  // the same thread.
  thread_local WorldShape shape;
  c.BuildWorldShape(shape);
  // BuildShape supplies the pieces; their union is formed here, as CommitShape does for registered
  // shapes.
  shape.box = DAabb{};
  for (int i = 0; i < shape.pieceCount; ++i) shape.box.Include(shape.Piece(i).box);
  return shape;
}

}  // namespace

Collider::~Collider() = default;

void Collider::Fields(FieldSink& f) { f.Add("isTrigger", m_isTrigger); }

void Collider::Awake() {
  GetTransform().AddPoseListener(*this);
  PhysicsWorld::Current().AddCollider(*this);
}

void Collider::OnEnable() {
  m_participating = true;
  if (m_world != nullptr) m_world->ColliderChanged(*this);
}

void Collider::OnDisable() {
  m_participating = false;
  if (m_world != nullptr) m_world->ColliderChanged(*this);
}

void Collider::OnDestroy() {
  GetTransform().RemovePoseListener(*this);
  if (m_world != nullptr) m_world->RemoveCollider(*this);
}

void Collider::OnPoseChanged(Transform&) {
  if (m_world != nullptr) m_world->ColliderMoved(*this);
}

void Collider::ShapeChanged() {
  if (m_world != nullptr) m_world->ColliderChanged(*this);
}

// Setting the current value again returns early and disturbs nothing in the world. Without a world
// only the field changes, because m_shape names no shape yet.
void Collider::SetIsTrigger(bool trigger) {
  if (m_isTrigger == trigger) return;
  m_isTrigger = trigger;
  if (m_world == nullptr) return;
  m_world->Shapes().SetTrigger(m_shape, trigger);  // queries see it at once
  m_world->ColliderChanged(*this);
}

void Collider::BuildWorldShape(WorldShape& out) const {
  const Transform& t = GetTransform();
  const Mat4& world = t.LocalToWorldMatrix();
  // The flag is tested first, so each collider warns once and later rebuilds skip the tilt test.
  if (!m_warnedTilt && PlaneMap(world).IsTilted()) {
    m_warnedTilt = true;
    Log::Warning("Collider: the object is tilted out of the gameplay plane; its shape is projected onto it",
                 &Object());
  }
  BuildShape(world, t.LossyScale(), out);
}

Bounds Collider::GetBounds() const {
  if (m_world != nullptr) {
    if (const WorldShape* s = m_world->ShapeOf(*this)) return BoundsOf(*s);
  }
  return BoundsOf(DetachedShape(*this));
}

Rigidbody* Collider::AttachedRigidbody() const {
  if (m_world != nullptr && m_world->ShapeOf(*this) != nullptr) return m_world->BodyOf(m_shape);
  return Object().GetComponentInParent<Rigidbody>(true);
}

Vec3 Collider::ClosestPoint(Vec3 point) const {
  const WorldShape* s = m_world != nullptr ? m_world->ShapeOf(*this) : nullptr;
  if (s == nullptr) s = &DetachedShape(*this);
  const DVec2 q{point.x, point.y};
  // Starting from the query point means a shape without pieces returns that point unchanged.
  DVec2 best = q;
  double bestSq = -1.0;
  for (int i = 0; i < s->pieceCount; ++i) {
    const DVec2 c = PieceClosestPoint(s->Piece(i), q);
    const double d = (c - q).SqrLength();
    // The negative start value lets the first piece win. With nearest points (3, 0) and (2, 0) for
    // a query at (5, 0), the squares are 4 and 9, so (3, 0) stays.
    if (bestSq < 0.0 || d < bestSq) {
      bestSq = d;
      best = c;
    }
    if (d == 0.0) break;  // inside
  }
  return {static_cast<float>(best.x), static_cast<float>(best.y), point.z};
}

bool Collider::Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance) const {
  // The hit is cleared first, so a collider without a world leaves no stale result behind.
  hit = RaycastHit{};
  if (m_world == nullptr) return false;
  return Physics::Raycast(*this, origin, direction, hit, maxDistance);
}

}  // namespace engine
