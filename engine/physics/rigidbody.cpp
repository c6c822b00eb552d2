/*
 * Keeps a rigid body's settings and passes changes on to the PhysicsWorld that simulates it. Awake
 * joins the world and OnDestroy leaves it; the methods test m_world first, so setters also work
 * outside a world and just store their value. Velocity and sleep state live both in a member and
 * in Box2D, and Box2D's value wins while the body is simulated. The sweeps cast the body's own
 * colliders through the collision world, not through Box2D.
 */
#include "engine/physics/rigidbody.h"

#include <box2d/b2_body.h>

#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include <algorithm>

#include "engine/physics/physics_world.h"
#include "engine/physics/query_input.h"

namespace engine {

Rigidbody::~Rigidbody() = default;

void Rigidbody::Fields(FieldSink& f) {
  f.Add("isKinematic", m_isKinematic);
  f.Add("useGravity", m_useGravity);
  f.Add("freezeRotation", m_freezeRotation);
}

void Rigidbody::Awake() {
  GetTransform().AddPoseListener(*this);
  PhysicsWorld::Current().AddBody(*this);
}

// A body whose object is inactive (a pooled object, say) is taken out of the simulation, so it
// neither falls nor moves its transform meanwhile.
void Rigidbody::OnEnable() {
  if (m_world != nullptr) m_world->BodyEnabled(*this, true);
}

void Rigidbody::OnDisable() {
  if (m_world != nullptr) m_world->BodyEnabled(*this, false);
}

void Rigidbody::OnDestroy() {
  GetTransform().RemovePoseListener(*this);
  if (m_world != nullptr) m_world->RemoveBody(*this);
}

// During write-back the new pose comes from the simulation itself; reporting it would queue a
// teleport for every body Box2D has just moved.
void Rigidbody::OnPoseChanged(Transform&) {
  if (m_world != nullptr && !m_world->WritingBack()) m_world->BodyMoved(*this);
}

void Rigidbody::SetIsKinematic(bool kinematic) {
  if (m_isKinematic == kinematic) return;
  m_isKinematic = kinematic;
  if (m_world != nullptr) m_world->BodyChanged(*this);
}

void Rigidbody::SetUseGravity(bool use) {
  m_useGravity = use;
  if (m_world != nullptr) m_world->BodyChanged(*this);
}

void Rigidbody::SetFreezeRotation(bool freeze) {
  m_freezeRotation = freeze;
  if (m_world != nullptr) m_world->BodyChanged(*this);
}

// Box2D is planar, so a simulated body reports z as 0; otherwise the stored vector comes back with
// its z intact.
Vec3 Rigidbody::Velocity() const {
  if (m_world != nullptr) {
    if (const b2Body* sim = m_world->SimulatedBody(*this)) {
      return {sim->GetLinearVelocity().x, sim->GetLinearVelocity().y, 0.0f};
    }
  }
  return m_velocity;
}

void Rigidbody::SetVelocity(Vec3 velocity) {
  m_velocity = velocity;
  if (m_world != nullptr) {
    if (b2Body* sim = m_world->SimulatedBody(*this)) sim->SetLinearVelocity(b2Vec2(velocity.x, velocity.y));
  }
}

Vec3 Rigidbody::Position() const { return GetTransform().Position(); }

// Drops a pending MovePosition, whose target would otherwise still be waiting and pull the body
// away from the position set here.
void Rigidbody::SetPosition(Vec3 position) {
  m_hasMove = false;
  GetTransform().SetPosition(position);
}

// Only records the target: the transform keeps its old position until the physics step takes it
// up, and a second call before then replaces the first.
void Rigidbody::MovePosition(Vec3 position) {
  m_hasMove = true;
  m_moveTarget = position;
}

// Box2D zeroes the velocity of a body put to sleep, so a simulated body then reads as at rest,
// though m_velocity keeps its value.
void Rigidbody::Sleep() {
  m_sleeping = true;
  if (m_world != nullptr) {
    if (b2Body* sim = m_world->SimulatedBody(*this)) sim->SetAwake(false);
  }
}

void Rigidbody::WakeUp() {
  m_sleeping = false;
  if (m_world != nullptr) {
    if (b2Body* sim = m_world->SimulatedBody(*this)) sim->SetAwake(true);
  }
}

bool Rigidbody::IsSleeping() const {
  if (m_world != nullptr) {
    if (const b2Body* sim = m_world->SimulatedBody(*this)) return !sim->IsAwake();
  }
  return m_sleeping;
}

namespace {

/// Sweeps each solid collider of the body on its own (each with the matrix row of its layer) and
/// keeps, per collider hit, the nearest hit.
void SweepBody(const Rigidbody& body, Vec3 direction, float maxDistance, TriggerMode triggers,
               std::vector<ShapeHit>& out, float& z) {
  // Cleared before the validity check, so a refused ray gives an empty list and not the hits of an
  // earlier sweep.
  out.clear();
  const Vec3 position = body.GetTransform().Position();
  z = position.z;
  const RayInput in = PrepareRay(position, direction, maxDistance, true);
  if (!in.valid) return;
  PhysicsWorld& world = PhysicsWorld::Current();
  // Must come before the ids and shapes are read, or the sweep would start from where moved
  // colliders used to be.
  world.Sync();
  thread_local std::vector<int> own;
  thread_local std::vector<ShapeHit> hits;
  world.SolidCollidersOf(body, own);
  for (int id : own) {
    const WorldShape& shape = world.Shapes().Shape(id);
    if (shape.pieceCount == 0) continue;
    QueryFilter filter;
    filter.layerMask = world.CollisionMask(world.Shapes().Layer(id));
    filter.includeTriggers = triggers == TriggerMode::Include;
    // Keeps the body from hitting its own colliders, which the sweep starts inside.
    filter.skipBody = PhysicsWorld::BodyIndex(body);
    // The centre of the shape's bounds: a box from (0, 0) to (2, 4) gives (1, 2).
    const DVec2 ref = 0.5 * (shape.box.min + shape.box.max);
    world.Shapes().CastAll(shape.pieces.data(), shape.pieceCount, ref, in.direction, in.length, filter, hits);
    for (const ShapeHit& h : hits) {
      // Two colliders of the body can reach the same wall: with hits at 3 and then 2, the entry at
      // 3 is overwritten by the one at 2. On equal distances the first found stays.
      auto same = std::find_if(out.begin(), out.end(), [&](const ShapeHit& o) { return o.shape == h.shape; });
      if (same == out.end()) out.push_back(h);
      else if (h.distance < same->distance) *same = h;
    }
  }
  // Equal distances fall back to the shapes' serials, so the order doesn't depend on which of the
  // body's colliders was swept first.
  std::sort(out.begin(), out.end(), [&](const ShapeHit& a, const ShapeHit& b) {
    if (a.distance != b.distance) return a.distance < b.distance;
    return world.Shapes().Serial(a.shape) < world.Shapes().Serial(b.shape);
  });
}

}  // namespace

// The hit is reset first, so a false return leaves a default one. On success the front of the
// sorted list is the nearest.
bool Rigidbody::SweepTest(Vec3 direction, RaycastHit& hit, float maxDistance, TriggerMode triggers) const {
  hit = RaycastHit{};
  if (m_world == nullptr) return false;
  std::vector<ShapeHit>& hits = ScratchHits();
  float z = 0.0f;
  SweepBody(*this, direction, maxDistance, triggers, hits, z);
  if (hits.empty()) return false;
  hit = ToHit(*m_world, hits.front(), z);
  return true;
}

// The caller's list is replaced, nearest first, with one entry per collider hit; outside a world
// it is left empty and the count is 0.
int Rigidbody::SweepTestAll(Vec3 direction, std::vector<RaycastHit>& hits, float maxDistance,
                            TriggerMode triggers) const {
  hits.clear();
  if (m_world == nullptr) return 0;
  std::vector<ShapeHit>& scratch = ScratchHits();
  float z = 0.0f;
  SweepBody(*this, direction, maxDistance, triggers, scratch, z);
  CopyHits(*m_world, scratch, z, hits);
  return static_cast<int>(hits.size());
}

}  // namespace engine
