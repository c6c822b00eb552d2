#pragma once

#include <cmath>

#include "engine/core/math/scalar.h"
#include "engine/core/math/vec3.h"

namespace engine {

/// A rotation as a unit quaternion (x, y, z, w). Composition reads right to left:
/// (a * b) * v rotates v by b first, then by a. Euler angles are degrees, applied z, then x, then y.
struct Quat {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 1.0f;

  constexpr Quat() = default;
  constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

  static constexpr Quat Identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

  /// Rotation by euler.z about z, then euler.x about x, then euler.y about y (degrees).
  static Quat Euler(Vec3 eulerDegrees);
  static Quat Euler(float x, float y, float z) { return Euler(Vec3{x, y, z}); }
  /// Rotation of `degrees` about `axis` (need not be unit length); identity for a zero axis.
  static Quat AngleAxis(float degrees, Vec3 axis);
  /// Shortest rotation taking the direction `from` to `to`. When they are opposite, the half turn about the
  /// axis perpendicular to `from` that is closest to world up (world forward when `from` is vertical).
  /// Identity when either is (near) zero.
  static Quat FromToRotation(Vec3 from, Vec3 to);
  /// Rotation whose forward (+z) axis is `forward` and whose up axis is as close to `up` as possible.
  /// Identity for a zero forward; when forward is parallel to up, the shortest rotation from +z to forward.
  static Quat LookRotation(Vec3 forward, Vec3 up = Vec3::Up());
  /// Spherical interpolation along the shorter arc; t is clamped to [0, 1].
  static Quat Slerp(Quat a, Quat b, float t);
  static Quat SlerpUnclamped(Quat a, Quat b, float t);
  /// Normalised linear interpolation along the shorter arc; t is clamped to [0, 1].
  static Quat Lerp(Quat a, Quat b, float t);

  /// Euler angles in degrees, each in [0, 360); x is taken from [-90, 90] and wrapped, so a rotation
  /// built from (x, y, z) reads back as the same rotation, though not always the same three numbers.
  Vec3 EulerAngles() const;
  /// The rotation's angle in degrees, in [0, 180], and its unit axis (x axis for the identity).
  void ToAngleAxis(float& degrees, Vec3& axis) const;

  /// Exact component-wise equality; q and -q are the same rotation but compare unequal here.
  constexpr bool operator==(const Quat&) const = default;

  constexpr Quat Conjugate() const { return {-x, -y, -z, w}; }
  /// The opposite rotation; for a non-unit quaternion, its true inverse.
  constexpr Quat Inverse() const {
    const float n = x * x + y * y + z * z + w * w;
    if (n == 1.0f) return Conjugate();
    if (n == 0.0f) return Identity();
    return {-x / n, -y / n, -z / n, w / n};
  }
  Quat Normalized() const {
    const float n = std::sqrt(x * x + y * y + z * z + w * w);
    if (n < 1e-12f) return Identity();
    return {x / n, y / n, z / n, w / n};
  }
};

constexpr float Dot(Quat a, Quat b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

/// Rotation by b, then by a.
constexpr Quat operator*(Quat a, Quat b) {
  return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
          a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
          a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x,
          a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

/// The 3x3 rotation matrix of a unit quaternion, rows first: m[row][column].
/// Products are taken in double, the diagonal uses the w2 + x2 - y2 - z2 form and the result is divided by
/// the squared norm, so quarter and half turns about an axis come out as exact zeros and ones even though
/// their float quaternions are not exact.
struct RotationMatrix {
  float m[3][3];
};
constexpr RotationMatrix ToRotationMatrix(Quat q) {
  const double x = q.x, y = q.y, z = q.z, w = q.w;
  const double xx = x * x, yy = y * y, zz = z * z, ww = w * w;
  const double xy = x * y, xz = x * z, yz = y * z, wx = w * x, wy = w * y, wz = w * z;
  // Dividing by the squared norm makes this the exact rotation of the stored (never quite unit) quaternion.
  // Near unit length 2 - n equals 1 / n to within (1 - n)^2, far below float precision, and saves a division.
  const double n = xx + yy + zz + ww;
  const double k = (n > 1.0 - 1e-6 && n < 1.0 + 1e-6) ? 2.0 - n : (n > 0.0 ? 1.0 / n : 1.0);
  const double k2 = 2.0 * k;
  return {{{static_cast<float>((ww + xx - yy - zz) * k), static_cast<float>((xy - wz) * k2), static_cast<float>((xz + wy) * k2)},
           {static_cast<float>((xy + wz) * k2), static_cast<float>((ww - xx + yy - zz) * k), static_cast<float>((yz - wx) * k2)},
           {static_cast<float>((xz - wy) * k2), static_cast<float>((yz + wx) * k2), static_cast<float>((ww - xx - yy + zz) * k)}}};
}

/// v rotated by q (q unit length).
constexpr Vec3 operator*(Quat q, Vec3 v) {
  const RotationMatrix r = ToRotationMatrix(q);
  return {r.m[0][0] * v.x + r.m[0][1] * v.y + r.m[0][2] * v.z,
          r.m[1][0] * v.x + r.m[1][1] * v.y + r.m[1][2] * v.z,
          r.m[2][0] * v.x + r.m[2][1] * v.y + r.m[2][2] * v.z};
}

/// Angle in degrees between two rotations, in [0, 180]; 0 for the same rotation.
/// Read from the relative rotation with atan2, which stays accurate for tiny angles where acos of the dot
/// product cannot tell 0.01 degrees from none.
inline float Angle(Quat a, Quat b) {
  const Quat r = a.Conjugate() * b;
  const double v = std::sqrt(double(r.x) * r.x + double(r.y) * r.y + double(r.z) * r.z);
  return static_cast<float>(2.0 * std::atan2(v, std::fabs(double(r.w))) * (180.0 / std::numbers::pi));
}

/// True when a and b are the same rotation within `degrees` (q and -q count as equal).
inline bool ApproxEqual(Quat a, Quat b, float degrees = 1e-3f) { return Angle(a, b) <= degrees; }

}  // namespace engine
