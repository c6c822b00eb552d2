/*
 * Turns a caller's float ray into a checked one in doubles, and turns the collision world's hits
 * back into RaycastHits. PrepareRay sets the valid flag last, so each early return hands back a
 * refused ray. ToHit looks up collider and body by shape id at the time of the call, so hits must
 * be converted while those ids still stand.
 */
#include "engine/physics/query_input.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"

namespace engine {

bool Finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

namespace {

/// The internal length of a query: +inf is "unlimited"; zero, negative and NaN are refused.
bool Length(float maxDistance, double& length) {
  // Written as a negation because NaN fails every comparison: "maxDistance <= 0" would let it
  // through.
  if (!(maxDistance > 0.0f)) return false;
  length = std::min(static_cast<double>(maxDistance), CollisionWorld::UNLIMITED);
  return true;
}

}  // namespace

RayInput PrepareRay(Vec3 origin, Vec3 direction, float maxDistance, bool planarOnly) {
  RayInput in;
  if (!Finite(origin) || !Finite(direction) || !Length(maxDistance, in.length)) return in;
  in.z = origin.z;
  // A camera ray fills only origin3 and direction3; the planar origin and direction stay as
  // constructed, so readers must branch on acrossPlane.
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
  // With z dropped, (3, 4, 9) has squared length 25 and becomes (0.6, 0.8), while (0, 0, 1) has
  // length 0 and is refused.
  const double dx = direction.x, dy = direction.y;
  const double squared = dx * dx + dy * dy;
  in.origin = {origin.x, origin.y};
  if (squared == 1.0) {
    in.direction = {dx, dy};   // what dividing by a length of exactly 1 gives, without the root
  } else {
    const double len = std::sqrt(squared);
    if (!(len > 0.0)) return in;
    in.direction = {dx / len, dy / len};
  }
  in.valid = true;
  return in;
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

// One list per thread: a second call returns the same list, so a caller must finish with its hits
// before other code fills it.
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

}  // namespace engine
