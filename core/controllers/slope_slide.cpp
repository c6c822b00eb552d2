/*
 * Turns a surface normal and the signed distance left into a slide direction, then into a length
 * along it, without keeping any state.
 */
#include "core/controllers/slope_slide.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace game {

namespace {

constexpr float NORMALIZE_THRESHOLD = 0.00001f;

/// A quarter turn clockwise of (x, y) is (y, -x); anticlockwise (-y, x).
engine::Vec2 Clockwise(engine::Vec2 v) { return {v.y, -v.x}; }
engine::Vec2 Anticlockwise(engine::Vec2 v) { return {-v.y, v.x}; }

}  // namespace

bool SlopeNormalIsFromWall(engine::Vec2 n) { return n.x != n.y && std::fabs(n.x) > std::fabs(n.y); }

std::optional<engine::Vec2> SlopeSlideDirection(engine::Vec2 n, float r, bool followsSurface) {
  const bool wall = SlopeNormalIsFromWall(n);
  if (followsSurface && r > 0.0f && !wall) {
    if (n.y <= 0.0f) return Anticlockwise(n);
    // For n = (-0.6, 0.8) this is (0.8, 0.6), up to the right.
    const engine::Vec2 direction = Clockwise(n);
    const float length = direction.Length();
    return length <= NORMALIZE_THRESHOLD ? engine::Vec2{} : direction / length;
  }
  if (wall) return std::nullopt;
  // For n = (0.6, 0.8) this is (-0.8, 0.6), which climbs when r is negative.
  return n.y > 0.0f ? Anticlockwise(n) : Clockwise(n);
}

float SlopeSlideLength(engine::Vec2 u, float r) {
  const float lengths = u.Length();  // times the world right axis' length, 1
  float theta = 0.0f;
  if (lengths >= 1e-15f) {
    const float c = std::clamp(engine::Dot(u, engine::Vec2::Right()) / lengths, -1.0f, 1.0f);
    theta = std::acos(c) * 180.0f / std::numbers::pi_v<float>;
  }
  // With u = (0.8, 0.6) and r = 0.2 the length is 0.25.
  return r / std::cos(theta * std::numbers::pi_v<float> / 180.0f);
}

}  // namespace game
