#include "engine/physics/physics.h"

#include <algorithm>
#include <cmath>

#include "engine/core/math/mat4.h"
#include "engine/core/scene/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/geometry/plane_map.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace engine {

namespace {

/// A query's ray, checked and normalised in double; invalid input hits nothing.
struct RayInput {
  bool valid = false;
  bool acrossPlane = false;  // the direction has a z component
  DVec2 origin, direction;   // planar rays
  double origin3[3] = {0, 0, 0};
  double direction3[3] = {0, 0, 0};
  double length = 0.0;
  float z = 0.0f;            // the origin's z, given to planar hits
};

bool Finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

/// The internal length of a query: +inf is "unlimited"; zero, negative and NaN are refused.
bool Length(float maxDistance, double& length) {
  if (!(maxDistance > 0.0f)) return false;
  length = std::min(static_cast<double>(maxDistance), CollisionWorld::UNLIMITED);
  return true;
}

RayInput PrepareRay(Vec3 origin, Vec3 direction, float maxDistance, bool planarOnly) {
  RayInput in;
  if (!Finite(origin) || !Finite(direction) || !Length(maxDistance, in.length)) return in;
  in.z = origin.z;
  if (direction.z != 0.0f && !planarOnly) {
    const double dx = direction.x, dy = direction.y, dz = direction.z;
    const double len = std::sqrt(dx * dx + dy * dy + dz * dz);
    if (!(len > 0.0)) return in;
    in.acrossPlane = true;
    in.origin3[0] = origin.x;
    in.origin3[1] = origin.y;
    in.origin3[2] = origin.z;
    in.direction3[0] = dx / len;
    in.direction3[1] = dy / len;
    in.direction3[2] = dz / len;
    in.valid = true;
    return in;
  }
  const double dx = direction.x, dy = direction.y;
  const double len = std::sqrt(dx * dx + dy * dy);
  if (!(len > 0.0)) return in;
  in.origin = {origin.x, origin.y};
  in.direction = {dx / len, dy / len};
  in.valid = true;
  return in;
}

QueryFilter Filter(std::uint32_t mask, TriggerMode triggers) {
  QueryFilter f;
  f.layerMask = mask;
  f.includeTriggers = triggers == TriggerMode::Include;
  return f;
}

RaycastHit ToHit(PhysicsWorld& world, const ShapeHit& h, float z) {
  RaycastHit hit;
  hit.collider = world.ColliderOf(h.shape);
  hit.rigidbody = world.BodyOf(h.shape);
  hit.point = {static_cast<float>(h.point.x), static_cast<float>(h.point.y),
               h.normalZ != 0.0 ? static_cast<float>(h.pointZ) : z};
  hit.normal = {static_cast<float>(h.normal.x), static_cast<float>(h.normal.y), static_cast<float>(h.normalZ)};
  hit.distance = static_cast<float>(h.distance);
  return hit;
}

std::vector<ShapeHit>& ScratchHits() {
  thread_local std::vector<ShapeHit> hits;
  return hits;
}

std::vector<int>& ScratchShapes() {
  thread_local std::vector<int> shapes;
  return shapes;
}

void CopyHits(PhysicsWorld& world, const std::vector<ShapeHit>& from, float z, std::vector<RaycastHit>& to) {
  to.clear();
  for (const ShapeHit& h : from) to.push_back(ToHit(world, h, z));
}

/// A box in the plane: half extents turned by the orientation, around the centre.
void BoxPiece(Vec3 center, Vec3 halfExtents, Quat orientation, ConvexPiece& piece) {
  const PlaneMap map(Mat4::TRS(center, orientation, Vec3::One()));
  const double hx = std::fabs(static_cast<double>(halfExtents.x));
  const double hy = std::fabs(static_cast<double>(halfExtents.y));
  const DVec2 corners[4] = {map.Point(-hx, -hy), map.Point(hx, -hy), map.Point(hx, hy), map.Point(-hx, hy)};
  piece.SetPolygon(corners, 4);
}

bool CastNearest(const ConvexPiece& moving, DVec2 ref, Vec3 direction, float z, float maxDistance,
                 std::uint32_t mask, TriggerMode triggers, RaycastHit& hit) {
  hit = RaycastHit{};
  const RayInput in = PrepareRay(Vec3(ref.x, ref.y, z), direction, maxDistance, true);
  if (!in.valid) return false;
  PhysicsWorld& world = PhysicsWorld::Current();
  world.Sync();
  ShapeHit h;
  if (!world.Shapes().CastNearest(&moving, 1, ref, in.direction, in.length, Filter(mask, triggers), h)) return false;
  hit = ToHit(world, h, z);
  return true;
}

int CastAll(const ConvexPiece& moving, DVec2 ref, Vec3 direction, float z, float maxDistance, std::uint32_t mask,
            TriggerMode triggers, std::vector<RaycastHit>& hits) {
  hits.clear();
  const RayInput in = PrepareRay(Vec3(ref.x, ref.y, z), direction, maxDistance, true);
  if (!in.valid) return 0;
  PhysicsWorld& world = PhysicsWorld::Current();
  world.Sync();
  std::vector<ShapeHit>& scratch = ScratchHits();
  world.Shapes().CastAll(&moving, 1, ref, in.direction, in.length, Filter(mask, triggers), scratch);
  CopyHits(world, scratch, z, hits);
  return static_cast<int>(hits.size());
}

}  // namespace

Vec3 Physics::Gravity() { return PhysicsWorld::Current().Gravity(); }
void Physics::SetGravity(Vec3 gravity) { PhysicsWorld::Current().SetGravity(gravity); }

bool Physics::Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance, std::uint32_t layerMask,
                      TriggerMode triggers) {
  hit = RaycastHit{};
  const RayInput in = PrepareRay(origin, direction, maxDistance, false);
  if (!in.valid) return false;
  PhysicsWorld& world = PhysicsWorld::Current();
  world.Sync();
  if (in.acrossPlane) {
    std::vector<ShapeHit>& scratch = ScratchHits();
    world.Shapes().RayAcrossPlane(in.origin3, in.direction3, in.length, Filter(layerMask, triggers), scratch);
    if (scratch.empty()) return false;
    hit = ToHit(world, scratch.front(), in.z);
    return true;
  }
  ShapeHit h;
  if (!world.Shapes().RayNearest(in.origin, in.direction, in.length, Filter(layerMask, triggers), h)) return false;
  hit = ToHit(world, h, in.z);
  return true;
}

bool Physics::Raycast(Vec3 origin, Vec3 direction, float maxDistance, std::uint32_t layerMask, TriggerMode triggers) {
  RaycastHit hit;
  return Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

int Physics::RaycastAll(Vec3 origin, Vec3 direction, std::vector<RaycastHit>& hits, float maxDistance,
                        std::uint32_t layerMask, TriggerMode triggers) {
  hits.clear();
  const RayInput in = PrepareRay(origin, direction, maxDistance, false);
  if (!in.valid) return 0;
  PhysicsWorld& world = PhysicsWorld::Current();
  world.Sync();
  std::vector<ShapeHit>& scratch = ScratchHits();
  if (in.acrossPlane) {
    world.Shapes().RayAcrossPlane(in.origin3, in.direction3, in.length, Filter(layerMask, triggers), scratch);
  } else {
    world.Shapes().RayAll(in.origin, in.direction, in.length, Filter(layerMask, triggers), scratch);
  }
  CopyHits(world, scratch, in.z, hits);
  return static_cast<int>(hits.size());
}

bool Physics::Raycast(const Collider& collider, Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance) {
  hit = RaycastHit{};
  const RayInput in = PrepareRay(origin, direction, maxDistance, false);
  if (!in.valid) return false;
  PhysicsWorld& world = PhysicsWorld::Current();
  if (world.ShapeOf(collider) == nullptr) return false;
  const int shape = collider.m_shape;
  if (in.acrossPlane) {
    std::vector<ShapeHit>& scratch = ScratchHits();
    QueryFilter all;
    world.Sync();
    world.Shapes().RayAcrossPlane(in.origin3, in.direction3, in.length, all, scratch);
    for (const ShapeHit& h : scratch) {
      if (h.shape == shape) {
        hit = ToHit(world, h, in.z);
        return true;
      }
    }
    return false;
  }
  ShapeHit h;
  if (!world.Shapes().RayShape(shape, in.origin, in.direction, in.length, h)) return false;
  hit = ToHit(world, h, in.z);
  return true;
}

int Physics::OverlapSphere(Vec3 center, float radius, std::vector<Collider*>& colliders, std::uint32_t layerMask,
                           TriggerMode triggers) {
  colliders.clear();
  if (!Finite(center) || !(radius >= 0.0f) || !std::isfinite(radius)) return 0;
  PhysicsWorld& world = PhysicsWorld::Current();
  world.Sync();
  thread_local ConvexPiece probe;
  probe.SetCircle({center.x, center.y}, radius);
  std::vector<int>& shapes = ScratchShapes();
  world.Shapes().Overlap(probe, Filter(layerMask, triggers), shapes);
  for (int id : shapes) colliders.push_back(world.ColliderOf(id));
  return static_cast<int>(colliders.size());
}

int Physics::OverlapBox(Vec3 center, Vec3 halfExtents, std::vector<Collider*>& colliders, Quat orientation,
                        std::uint32_t layerMask, TriggerMode triggers) {
  colliders.clear();
  if (!Finite(center) || !Finite(halfExtents)) return 0;
  PhysicsWorld& world = PhysicsWorld::Current();
  world.Sync();
  thread_local ConvexPiece probe;
  BoxPiece(center, halfExtents, orientation, probe);
  std::vector<int>& shapes = ScratchShapes();
  world.Shapes().Overlap(probe, Filter(layerMask, triggers), shapes);
  for (int id : shapes) colliders.push_back(world.ColliderOf(id));
  return static_cast<int>(colliders.size());
}

bool Physics::SphereCast(Vec3 origin, float radius, Vec3 direction, RaycastHit& hit, float maxDistance,
                         std::uint32_t layerMask, TriggerMode triggers) {
  hit = RaycastHit{};
  if (!Finite(origin) || !(radius >= 0.0f) || !std::isfinite(radius)) return false;
  thread_local ConvexPiece disc;
  disc.SetCircle({origin.x, origin.y}, radius);
  return CastNearest(disc, {origin.x, origin.y}, direction, origin.z, maxDistance, layerMask, triggers, hit);
}

int Physics::SphereCastAll(Vec3 origin, float radius, Vec3 direction, std::vector<RaycastHit>& hits,
                           float maxDistance, std::uint32_t layerMask, TriggerMode triggers) {
  hits.clear();
  if (!Finite(origin) || !(radius >= 0.0f) || !std::isfinite(radius)) return 0;
  thread_local ConvexPiece disc;
  disc.SetCircle({origin.x, origin.y}, radius);
  return CastAll(disc, {origin.x, origin.y}, direction, origin.z, maxDistance, layerMask, triggers, hits);
}

bool Physics::BoxCast(Vec3 center, Vec3 halfExtents, Vec3 direction, RaycastHit& hit, Quat orientation,
                      float maxDistance, std::uint32_t layerMask, TriggerMode triggers) {
  hit = RaycastHit{};
  if (!Finite(center) || !Finite(halfExtents)) return false;
  thread_local ConvexPiece box;
  BoxPiece(center, halfExtents, orientation, box);
  return CastNearest(box, {center.x, center.y}, direction, center.z, maxDistance, layerMask, triggers, hit);
}

int Physics::BoxCastAll(Vec3 center, Vec3 halfExtents, Vec3 direction, std::vector<RaycastHit>& hits,
                        Quat orientation, float maxDistance, std::uint32_t layerMask, TriggerMode triggers) {
  hits.clear();
  if (!Finite(center) || !Finite(halfExtents)) return 0;
  thread_local ConvexPiece box;
  BoxPiece(center, halfExtents, orientation, box);
  return CastAll(box, {center.x, center.y}, direction, center.z, maxDistance, layerMask, triggers, hits);
}

// --- body sweeps ---

namespace {

/// Sweeps each solid collider of the body on its own (each with the matrix row of its layer) and
/// keeps, per collider hit, the nearest hit.
void SweepBody(const Rigidbody& body, Vec3 direction, float maxDistance, TriggerMode triggers,
               std::vector<ShapeHit>& out, float& z) {
  out.clear();
  const Vec3 position = body.GetTransform().Position();
  z = position.z;
  const RayInput in = PrepareRay(position, direction, maxDistance, true);
  if (!in.valid) return;
  PhysicsWorld& world = PhysicsWorld::Current();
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
    filter.skipBody = PhysicsWorld::BodyIndex(body);
    const DVec2 ref = 0.5 * (shape.box.min + shape.box.max);
    world.Shapes().CastAll(shape.pieces.data(), shape.pieceCount, ref, in.direction, in.length, filter, hits);
    for (const ShapeHit& h : hits) {
      auto same = std::find_if(out.begin(), out.end(), [&](const ShapeHit& o) { return o.shape == h.shape; });
      if (same == out.end()) out.push_back(h);
      else if (h.distance < same->distance) *same = h;
    }
  }
  std::sort(out.begin(), out.end(), [&](const ShapeHit& a, const ShapeHit& b) {
    if (a.distance != b.distance) return a.distance < b.distance;
    return world.Shapes().Serial(a.shape) < world.Shapes().Serial(b.shape);
  });
}

}  // namespace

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

SceneObject* RaycastHit::Object() const { return collider != nullptr ? &collider->Object() : nullptr; }

}  // namespace engine
