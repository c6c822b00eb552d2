#pragma once

#include "engine/core/math/mat4.h"
#include "engine/physics/geometry/dvec2.h"

namespace engine {

/// A world matrix read in double precision for the gameplay plane: where a local point lands
/// in world x, y (and z). Rotations about z, half turns about y and negative scales map local
/// shapes onto exact rotated or mirrored plane shapes; any other tilt is flagged, and shapes
/// are then projected onto the plane.
struct PlaneMap {
  double m[16];

  explicit PlaneMap(const Mat4& world) {
    for (int i = 0; i < 16; ++i) m[i] = world.m[i];
  }
  DVec2 Point(double x, double y, double z = 0.0) const {
    return {m[0] * x + m[4] * y + m[8] * z + m[12], m[1] * x + m[5] * y + m[9] * z + m[13]};
  }
  double PointZ(double x, double y, double z = 0.0) const { return m[2] * x + m[6] * y + m[10] * z + m[14]; }
  /// True when local x or y leans into world z or local z leans into the plane.
  bool IsTilted() const {
    const double scale = std::fabs(m[0]) + std::fabs(m[1]) + std::fabs(m[4]) + std::fabs(m[5]) + 1e-30;
    const double lean = std::fabs(m[2]) + std::fabs(m[6]) + std::fabs(m[8]) + std::fabs(m[9]);
    return lean > 1e-6 * scale;
  }
};

}  // namespace engine
