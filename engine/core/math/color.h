/*
 * Holds an RGBA value type with named constants, channel-wise arithmetic, interpolation and two
 * kinds of equality. Alpha goes through the arithmetic like the other channels and no operator
 * clamps its result, so sums and scaled colours can leave [0, 1]. WithAlpha puts a chosen alpha
 * back afterwards.
 */
#pragma once

#include <cmath>

#include "engine/core/math/scalar.h"

namespace engine {

/// A linear RGBA colour with float channels, normally in [0, 1]: tints, material and UI colours.
struct Color {
  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
  // Alpha starts at 1, so a default Color equals Black(), not Clear().
  float a = 1.0f;

  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

  static constexpr Color White() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
  static constexpr Color Black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
  static constexpr Color Red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
  static constexpr Color Green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
  static constexpr Color Blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
  static constexpr Color Yellow() { return {1.0f, 1.0f, 0.0f, 1.0f}; }
  static constexpr Color Cyan() { return {0.0f, 1.0f, 1.0f, 1.0f}; }
  static constexpr Color Magenta() { return {1.0f, 0.0f, 1.0f, 1.0f}; }
  static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f, 1.0f}; }
  static constexpr Color Clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }

  /// The same colour with another alpha.
  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

  // Exact comparison, for stored values; use ApproxEqual for computed ones.
  constexpr bool operator==(const Color&) const = default;
};

constexpr Color operator+(Color x, Color y) { return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a}; }
constexpr Color operator-(Color x, Color y) { return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a}; }
/// Channel-wise product (a tint applied to a colour).
constexpr Color operator*(Color x, Color y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }
// Scales alpha as well: White() * 0.5f gives 0.5 in all four channels, not an opaque grey.
constexpr Color operator*(Color x, float s) { return {x.r * s, x.g * s, x.b * s, x.a * s}; }
constexpr Color operator*(float s, Color x) { return x * s; }
// Divides alpha too; s must not be zero.
constexpr Color operator/(Color x, float s) { return {x.r / s, x.g / s, x.b / s, x.a / s}; }

/// Channel-wise interpolation with t clamped to [0, 1].
constexpr Color Lerp(Color x, Color y, float t) {
  return {Lerp(x.r, y.r, t), Lerp(x.g, y.g, t), Lerp(x.b, y.b, t), Lerp(x.a, y.a, t)};
}
// Passes t on as given, for callers that want to go past either end colour.
constexpr Color LerpUnclamped(Color x, Color y, float t) {
  return {LerpUnclamped(x.r, y.r, t), LerpUnclamped(x.g, y.g, t), LerpUnclamped(x.b, y.b, t),
          LerpUnclamped(x.a, y.a, t)};
}
/// True when every channel differs by at most epsilon.
inline bool ApproxEqual(Color x, Color y, float epsilon = 1e-5f) {
  // Written with <= so that a NaN in any channel makes the result false.
  return std::fabs(x.r - y.r) <= epsilon && std::fabs(x.g - y.g) <= epsilon && std::fabs(x.b - y.b) <= epsilon &&
         std::fabs(x.a - y.a) <= epsilon;
}

}  // namespace engine
