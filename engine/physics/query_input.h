#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math/vec3.h"
#include "engine/physics/collision_world.h"
#include "engine/physics/physics_types.h"

namespace engine {

class PhysicsWorld;

/// A query's ray, checked and normalised in double. Invalid input (a NaN origin, a zero or NaN
/// direction, a length that is zero, negative or NaN) leaves it invalid: it hits nothing.
struct RayInput {
  bool valid = false;
  bool acrossPlane = false;  // the direction has a z component: a camera ray
  DVec2 origin, direction;   // planar rays
  double origin3[3];          // camera rays only: set with acrossPlane (left unset otherwise, as
  double direction3[3];       // clearing them costs a planar ray more than the rest of its setup)
  double length = 0.0;       // +inf becomes the internal unlimited length
  float z = 0.0f;            // the origin's z, given to planar hits
};

bool Finite(Vec3 v);
/// The ray of a query; `planarOnly` drops z from the direction (casts and sweeps stay in the plane).
RayInput PrepareRay(Vec3 origin, Vec3 direction, float maxDistance, bool planarOnly);
inline QueryFilter MakeFilter(std::uint32_t layerMask, TriggerMode triggers) {
  QueryFilter f;
  f.layerMask = layerMask;
  f.includeTriggers = triggers == TriggerMode::Include;
  return f;
}
/// A hit in the game's terms; planar hits take the ray's z.
RaycastHit ToHit(PhysicsWorld& world, const ShapeHit& hit, float z);
void CopyHits(PhysicsWorld& world, const std::vector<ShapeHit>& from, float z, std::vector<RaycastHit>& to);
/// Scratch lists reused by the queries, so that a query allocates nothing once they have grown.
std::vector<ShapeHit>& ScratchHits();
std::vector<int>& ScratchShapes();

}  // namespace engine
