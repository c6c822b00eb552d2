/*
 * Answers rays, shape casts and overlaps by turning the request into a prepared ray or a convex
 * probe and passing it to the world's shape set. Results are reset before the input is tested, so
 * a refused query leaves no old hits behind. Pending changes are flushed with Sync ahead of the
 * search, except that a planar ray against one collider refreshes just that collider through
 * ShapeOf. Shape hits are turned into RaycastHit values or collider pointers last. The sphere and
 * box casts differ in their probe and share CastNearest and CastAll.
 */
#include "engine/physics/physics.h"

#include <algorithm>
#include <cmath>

#include "engine/core/math/mat4.h"
#include "engine/core/scene/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/geometry/plane_map.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/query_input.h"

namespace engine {

namespace {

/// A box in the plane: half extents turned by the orientation, around the centre.
void BoxPiece(Vec3 center, Vec3 halfExtents, Quat orientation, ConvexPiece& piece) {
  // The corners are turned in space and then projected, so an orientation that tilts the box out
  // of the plane narrows its outline instead of failing.
  const PlaneMap map(Mat4::TRS(center, orientation, Vec3::One()));
  // Absolute values keep the corner order the same for negative extents: (-2, 1) gives the same
  // box as (2, 1).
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
  // Transforms may have changed since the last step, so the shapes are brought up to date before
  // they are searched.
  world.Sync();
  ShapeHit h;
  // The moving shape already stands at its start, and ref is the centre it was built around, so
  // the length found is the travel of that centre.
  if (!world.Shapes().CastNearest(&moving, 1, ref, in.direction, in.length, MakeFilter(mask, triggers), h)) {
    return false;
  }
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
  // Hits are gathered in a reused list of shape indices and converted into the caller's list
  // afterwards.
  std::vector<ShapeHit>& scratch = ScratchHits();
  world.Shapes().CastAll(&moving, 1, ref, in.direction, in.length, MakeFilter(mask, triggers), scratch);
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
  // A ray that leaves the plane has no single 2D line to follow, so it takes a separate search
  // that uses the full 3D origin and direction.
  if (in.acrossPlane) {
    std::vector<ShapeHit>& scratch = ScratchHits();
    world.Shapes().RayAcrossPlane(in.origin3, in.direction3, in.length, MakeFilter(layerMask, triggers), scratch);
    if (scratch.empty()) return false;
    // Just the front entry is read, so the result depends on the search placing the nearest hit
    // first.
    hit = ToHit(world, scratch.front(), in.z);
    return true;
  }
  ShapeHit h;
  if (!world.Shapes().RayNearest(in.origin, in.direction, in.length, MakeFilter(layerMask, triggers), h)) {
    return false;
  }
  hit = ToHit(world, h, in.z);
  return true;
}

bool Physics::Raycast(Vec3 origin, Vec3 direction, float maxDistance, std::uint32_t layerMask, TriggerMode triggers) {
  RaycastHit hit;
  // The full hit is worked out and thrown away, so this form costs as much as the one that returns
  // it.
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
    world.Shapes().RayAcrossPlane(in.origin3, in.direction3, in.length, MakeFilter(layerMask, triggers), scratch);
  } else {
    world.Shapes().RayAll(in.origin, in.direction, in.length, MakeFilter(layerMask, triggers), scratch);
  }
  CopyHits(world, scratch, in.z, hits);
  return static_cast<int>(hits.size());
}

bool Physics::Raycast(const Collider& collider, Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance) {
  hit = RaycastHit{};
  const RayInput in = PrepareRay(origin, direction, maxDistance, false);
  if (!in.valid) return false;
  PhysicsWorld& world = PhysicsWorld::Current();
  // ShapeOf does two jobs here: it returns null for a collider that is not registered, and it
  // flushes pending changes so that RayShape below meets the collider where it is now.
  if (world.ShapeOf(collider) == nullptr) return false;
  const int shape = collider.m_shape;
  if (in.acrossPlane) {
    std::vector<ShapeHit>& scratch = ScratchHits();
    // The filter is left at its defaults instead of being built from a mask, as the caller has
    // already chosen the collider.
    QueryFilter all;
    world.Sync();
    world.Shapes().RayAcrossPlane(in.origin3, in.direction3, in.length, all, scratch);
    // This path collects hits from the whole world and then picks out the one with the wanted
    // index, so its cost grows with everything along the ray.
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
  // Written as a negated comparison so that a NaN radius is refused too. A radius of 0 passes and
  // probes a single point.
  if (!Finite(center) || !(radius >= 0.0f) || !std::isfinite(radius)) return 0;
  PhysicsWorld& world = PhysicsWorld::Current();
  world.Sync();
  // The probe is kept per thread so that its storage is reused, and it is set afresh on each call.
  thread_local ConvexPiece probe;
  probe.SetCircle({center.x, center.y}, radius);
  std::vector<int>& shapes = ScratchShapes();
  world.Shapes().Overlap(probe, MakeFilter(layerMask, triggers), shapes);
  // The caller's list follows the order in which the search returned the shape indices.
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
  // Only the box's projection is tested: the z half extent plays no part in the probe.
  BoxPiece(center, halfExtents, orientation, probe);
  std::vector<int>& shapes = ScratchShapes();
  world.Shapes().Overlap(probe, MakeFilter(layerMask, triggers), shapes);
  for (int id : shapes) colliders.push_back(world.ColliderOf(id));
  return static_cast<int>(colliders.size());
}

bool Physics::SphereCast(Vec3 origin, float radius, Vec3 direction, RaycastHit& hit, float maxDistance,
                         std::uint32_t layerMask, TriggerMode triggers) {
  hit = RaycastHit{};
  if (!Finite(origin) || !(radius >= 0.0f) || !std::isfinite(radius)) return false;
  thread_local ConvexPiece disc;
  disc.SetCircle({origin.x, origin.y}, radius);
  // The z of the origin does not affect the disc; it is passed on to place the reported hits in
  // depth.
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
  // The box is already turned and placed, so the cast needs no orientation; it slides without
  // rotating.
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

// A missed query leaves the collider null, so this can be called without testing the hit first.
SceneObject* RaycastHit::Object() const { return collider != nullptr ? &collider->Object() : nullptr; }

}  // namespace engine
