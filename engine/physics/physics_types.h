#pragma once

#include <cstdint>
#include <limits>

#include "engine/core/math/vec3.h"

namespace engine {

class Collider;
class Rigidbody;
class SceneObject;

/// Every layer: the mask of queries that look at everything.
inline constexpr std::uint32_t ALL_LAYERS = 0xFFFFFFFFu;
/// The length of a query that has none: a ray to infinity, in practice.
inline constexpr float UNLIMITED_DISTANCE = std::numeric_limits<float>::infinity();

/// Whether a query sees trigger colliders. Queries see them unless told otherwise.
enum class TriggerMode : std::uint8_t { Include, Ignore };

/// One hit of a ray, cast or sweep: valid until the collider is destroyed, so read it at once.
struct RaycastHit {
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;  // the body the collider is attached to, or null for static ones
  Vec3 point;                      // on the surface hit; z is the ray's z there
  Vec3 normal;                     // unit outward normal of the face hit; z = 0 but for rays across the plane
  float distance = std::numeric_limits<float>::infinity();  // travelled along the unit direction; +inf on a miss

  /// The object of the collider hit (null on a miss).
  SceneObject* Object() const;
};

}  // namespace engine
