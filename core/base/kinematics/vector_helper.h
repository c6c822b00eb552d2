#pragma once

#include <string>

#include "engine/core/math/vec2.h"
#include "engine/core/math/vec3.h"

namespace engine {
class Transform;
}

namespace game {

/// Vector text for diagnostic log lines and grid snapping (the follow camera's pixel rounding).
struct VectorHelper {
  /// "(x, y)" with nine decimals and comma group separators, e.g. "(1,234.500000000, -0.250000000)";
  /// independent of the process locale.
  static std::string GetString(engine::Vec2 v);
  static std::string GetString(engine::Vec3 v);
  /// One number in that form.
  static std::string FormatN9(double value);
  /// Logs an error per NaN or infinite component.
  static void ValidateVector3(engine::Vec3 v);
  /// Per axis with a non-zero grid: offset + grid * round((p - offset) / grid), halves to even; an axis
  /// with a zero grid keeps its coordinate.
  static engine::Vec3 SnapTo(engine::Vec3 position, engine::Vec3 gridSize, engine::Vec3 offset);
  /// As SnapTo with floor.
  static engine::Vec3 SnapToUseLower(engine::Vec3 position, engine::Vec3 gridSize, engine::Vec3 offset);
  /// Snaps the transform's world position; writes only when it moves (squared distance >= 1e-10).
  static void SnapTo(engine::Transform& transform, engine::Vec3 gridSize, engine::Vec3 offset);
};

}  // namespace game
