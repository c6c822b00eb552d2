#pragma once

#include "engine/core/math/bounds.h"
#include <vector>

#include "engine/core/math/vec2.h"
#include "engine/physics/physics_types.h"

namespace engine {
class Transform;
}

namespace game {

/// A sphere in the plane: the probes of SphereHelper start at its transform's position plus `center`.
class ISphere {
public:
  virtual ~ISphere() = default;
  virtual engine::Transform& transform() const = 0;
  virtual engine::Bounds bounds() const = 0;
  virtual float radius() const = 0;
  /// The collider's centre offset.
  virtual engine::Vec2 center() const = 0;
};

/// Ray probes from a sphere's centre along its own axes, length radius + distance.
struct SphereHelper {
  static bool HitAbove(const ISphere& sphere, float distance, int mask);
  static bool HitBelow(const ISphere& sphere, float distance, int mask);
  static bool HitRight(const ISphere& sphere, float distance, int mask);
  static bool HitLeft(const ISphere& sphere, float distance, int mask);
  /// Every hit of the downward ray.
  static std::vector<engine::RaycastHit> GetBottomHits(const ISphere& sphere, float distance, int mask);
};

}  // namespace game
