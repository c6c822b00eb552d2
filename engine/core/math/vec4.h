/*
 * Supplies four-component float arithmetic as plain values: operators take their operands by value
 * and treat w like the other three components, with no perspective divide anywhere. Length,
 * Normalized and Distance all rest on SqrLength, and the interpolation functions apply the scalar
 * versions from scalar.h to each component.
 */
#pragma once

#include <cmath>

#include "engine/core/math/scalar.h"

namespace engine {

/// A 4D float vector: homogeneous points and matrix columns.
struct Vec4 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 0.0f;

  constexpr Vec4() = default;
  constexpr Vec4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

  // Indices 0, 1 and 2 select x, y and z; every other value, 4 or -1 included, selects w, as there
  // is no range check.
  constexpr float operator[](int i) const { return i == 0 ? x : i == 1 ? y : i == 2 ? z : w; }
  constexpr float& operator[](int i) { return i == 0 ? x : i == 1 ? y : i == 2 ? z : w; }

  constexpr Vec4 operator-() const { return {-x, -y, -z, -w}; }
  constexpr Vec4& operator+=(Vec4 o) { x += o.x; y += o.y; z += o.z; w += o.w; return *this; }
  constexpr Vec4& operator-=(Vec4 o) { x -= o.x; y -= o.y; z -= o.z; w -= o.w; return *this; }
  constexpr Vec4& operator*=(float s) { x *= s; y *= s; z *= s; w *= s; return *this; }
  constexpr Vec4& operator/=(float s) { x /= s; y /= s; z /= s; w /= s; return *this; }

  /// Exact component-wise equality; use ApproxEqual for computed values.
  constexpr bool operator==(const Vec4&) const = default;

  // w counts too: (1, 2, 2, 4) gives 1 + 4 + 4 + 16 = 25, so Length is 5.
  constexpr float SqrLength() const { return x * x + y * y + z * z + w * w; }
  float Length() const { return std::sqrt(SqrLength()); }
  /// Unit vector in the same direction, or zero when the length is below 1e-5.
  Vec4 Normalized() const {
    const float len = Length();
    // The threshold also keeps a zero vector from being divided by zero, and a NaN length fails
    // the comparison and gives zero.
    return len > 1e-5f ? Vec4{x / len, y / len, z / len, w / len} : Vec4{};
  }
};

constexpr Vec4 operator+(Vec4 a, Vec4 b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }
constexpr Vec4 operator-(Vec4 a, Vec4 b) { return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}; }
constexpr Vec4 operator*(Vec4 a, float s) { return {a.x * s, a.y * s, a.z * s, a.w * s}; }
constexpr Vec4 operator*(float s, Vec4 a) { return {a.x * s, a.y * s, a.z * s, a.w * s}; }
constexpr Vec4 operator/(Vec4 a, float s) { return {a.x / s, a.y / s, a.z / s, a.w / s}; }

constexpr float Dot(Vec4 a, Vec4 b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
inline float Distance(Vec4 a, Vec4 b) { return (b - a).Length(); }
constexpr Vec4 Scale(Vec4 a, Vec4 b) { return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w}; }
// Chosen per component, so the result can differ from both inputs: (1, 5, 0, 1) and (2, 3, 0, 1)
// give (1, 3, 0, 1).
constexpr Vec4 Min(Vec4 a, Vec4 b) {
  return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.z < b.z ? a.z : b.z, a.w < b.w ? a.w : b.w};
}
constexpr Vec4 Max(Vec4 a, Vec4 b) {
  return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y, a.z > b.z ? a.z : b.z, a.w > b.w ? a.w : b.w};
}
// t outside [0, 1] extrapolates: from 2 to 4 with t = 1.5 gives 5.
constexpr Vec4 LerpUnclamped(Vec4 a, Vec4 b, float t) {
  return {LerpUnclamped(a.x, b.x, t), LerpUnclamped(a.y, b.y, t), LerpUnclamped(a.z, b.z, t), LerpUnclamped(a.w, b.w, t)};
}
constexpr Vec4 Lerp(Vec4 a, Vec4 b, float t) {
  return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t), Lerp(a.z, b.z, t), Lerp(a.w, b.w, t)};
}
/// True when every component differs by at most epsilon.
inline bool ApproxEqual(Vec4 a, Vec4 b, float epsilon = 1e-5f) {
  // The tolerance is absolute: near 1000 neighbouring floats are about 6e-5 apart, so the default
  // accepts only equal values there.
  return std::fabs(a.x - b.x) <= epsilon && std::fabs(a.y - b.y) <= epsilon && std::fabs(a.z - b.z) <= epsilon &&
         std::fabs(a.w - b.w) <= epsilon;
}

}  // namespace engine
