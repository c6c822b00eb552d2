#pragma once

#include "engine/core/math/bounds.h"
#include "engine/core/math/vec2.h"

namespace engine {
class Camera;
}

namespace game {

/// 2D tests on axis-aligned bounds (x and y only; z never matters) and the world bounds an orthographic
/// camera sees. The animation back-ends use the camera bounds for their on-camera test.
class BoundsUtility {
public:
  /// Edges inclusive.
  static bool Contains2D(const engine::Bounds& bounds, float x, float y);
  /// Bounds that only touch on an edge intersect.
  static bool Intersect2D(const engine::Bounds& a, const engine::Bounds& b);
  /// Raises each coordinate to min first, then lowers it to max, so min > max gives max.
  static engine::Vec2 ClampInsideBounds(const engine::Bounds& bounds, float x, float y);
  /// Centred on the camera, 2w x 2h x (far - near), h the orthographic size (a sprite camera on the same
  /// object supplies its own) and w = h x aspect. A perspective camera logs a warning and gives empty bounds.
  static engine::Bounds OrthoCameraBounds(const engine::Camera& camera);
};

}  // namespace game
