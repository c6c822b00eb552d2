#pragma once

#include "engine/core/math/color.h"
#include "engine/core/math/vec3.h"

namespace engine {

/// Lines for looking at what code computes (rays, probes, paths). Drawn over every camera for the given
/// seconds only when the run was started with --debug-lines; otherwise every call returns at once.
class DebugDraw {
public:
  /// A line from `from` to `to` in world space, shown for `seconds` of scaled time (0: this frame only).
  static void Line(Vec3 from, Vec3 to, Color color = Color::White(), float seconds = 0.0f);
  /// A small cross at `point`.
  static void Point(Vec3 point, Color color = Color::White(), float size = 0.1f, float seconds = 0.0f);
  static bool Enabled();
  static void SetEnabled(bool enabled);
  /// Lines waiting to be drawn (tests).
  static int PendingCount();
};

}  // namespace engine
