#pragma once

#include <cmath>

#include "engine/core/math/quat.h"
#include "engine/core/math/vec3.h"
#include "engine/core/math/vec4.h"

namespace engine {

/// A 4x4 float matrix, column-major (m[column * 4 + row]), acting on column vectors: M * v.
/// Transforms use it for local-to-world and world-to-local; cameras for projections.
struct Mat4 {
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  static constexpr Mat4 Identity() { return {}; }
  static constexpr Mat4 Translation(Vec3 t) {
    Mat4 r;
    r.m[12] = t.x;
    r.m[13] = t.y;
    r.m[14] = t.z;
    return r;
  }
  static constexpr Mat4 Scaling(Vec3 s) {
    Mat4 r;
    r.m[0] = s.x;
    r.m[5] = s.y;
    r.m[10] = s.z;
    return r;
  }
  static constexpr Mat4 Rotation(Quat q) { return TRS({}, q, Vec3::One()); }
  /// Scale first, then rotate, then translate: TRS(t, r, s) * p == t + r * (s * p).
  static constexpr Mat4 TRS(Vec3 t, Quat q, Vec3 s) {
    // Columns are the rotated axes times the scale; the same matrix as Quat * Vec3, so exact for quarter turns.
    const RotationMatrix rot = ToRotationMatrix(q);
    const float scale[3] = {s.x, s.y, s.z};
    Mat4 r;
    for (int c = 0; c < 3; ++c) {
      for (int row = 0; row < 3; ++row) r.m[c * 4 + row] = rot.m[row][c] * scale[c];
      r.m[c * 4 + 3] = 0.0f;
    }
    r.m[12] = t.x;
    r.m[13] = t.y;
    r.m[14] = t.z;
    r.m[15] = 1.0f;
    return r;
  }

  constexpr float operator()(int row, int column) const { return m[column * 4 + row]; }
  constexpr float& operator()(int row, int column) { return m[column * 4 + row]; }
  constexpr Vec4 Column(int c) const { return {m[c * 4], m[c * 4 + 1], m[c * 4 + 2], m[c * 4 + 3]}; }
  constexpr Vec4 Row(int r) const { return {m[r], m[4 + r], m[8 + r], m[12 + r]}; }
  /// The translation part (the fourth column).
  constexpr Vec3 Position() const { return {m[12], m[13], m[14]}; }

  constexpr bool operator==(const Mat4&) const = default;

  /// An affine point: rotation, scale and translation; the bottom row is ignored.
  constexpr Vec3 TransformPoint(Vec3 p) const {
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12],
            m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
  }
  /// A direction (or offset): rotation and scale, no translation.
  constexpr Vec3 TransformDirection(Vec3 d) const {
    return {m[0] * d.x + m[4] * d.y + m[8] * d.z,
            m[1] * d.x + m[5] * d.y + m[9] * d.z,
            m[2] * d.x + m[6] * d.y + m[10] * d.z};
  }
  /// A full homogeneous point: the result is divided by w (projections).
  constexpr Vec3 TransformPerspective(Vec3 p) const {
    const Vec3 a = TransformPoint(p);
    const float w = m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15];
    return w == 1.0f || w == 0.0f ? a : a / w;
  }
  constexpr Vec4 operator*(Vec4 v) const {
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z + m[12] * v.w,
            m[1] * v.x + m[5] * v.y + m[9] * v.z + m[13] * v.w,
            m[2] * v.x + m[6] * v.y + m[10] * v.z + m[14] * v.w,
            m[3] * v.x + m[7] * v.y + m[11] * v.z + m[15] * v.w};
  }

  constexpr Mat4 Transposed() const {
    Mat4 r;
    for (int c = 0; c < 4; ++c)
      for (int row = 0; row < 4; ++row) r.m[c * 4 + row] = m[row * 4 + c];
    return r;
  }
  float Determinant() const;
  /// The inverse matrix; the zero matrix when this one is singular (a zero scale).
  Mat4 Inverse() const;
};

/// a * b applies b first, then a.
constexpr Mat4 operator*(const Mat4& a, const Mat4& b) {
  Mat4 r;
  for (int c = 0; c < 4; ++c) {
    for (int row = 0; row < 4; ++row) {
      r.m[c * 4 + row] = a.m[row] * b.m[c * 4] + a.m[4 + row] * b.m[c * 4 + 1] + a.m[8 + row] * b.m[c * 4 + 2] +
                         a.m[12 + row] * b.m[c * 4 + 3];
    }
  }
  return r;
}

/// True when every entry differs by at most epsilon.
inline bool ApproxEqual(const Mat4& a, const Mat4& b, float epsilon = 1e-5f) {
  for (int i = 0; i < 16; ++i)
    if (std::fabs(a.m[i] - b.m[i]) > epsilon) return false;
  return true;
}

}  // namespace engine
