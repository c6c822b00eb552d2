#include "engine/core/math/quat.h"

#include <algorithm>

namespace engine {

namespace {

Quat FromRotationColumns(Vec3 right, Vec3 up, Vec3 forward) {
  // Matrix-to-quaternion on the largest diagonal term, which keeps the square root well away from zero.
  const float m00 = right.x, m01 = up.x, m02 = forward.x;
  const float m10 = right.y, m11 = up.y, m12 = forward.y;
  const float m20 = right.z, m21 = up.z, m22 = forward.z;
  const float trace = m00 + m11 + m22;
  Quat q;
  if (trace > 0.0f) {
    const float s = std::sqrt(trace + 1.0f) * 2.0f;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.Normalized();
}

float WrapDegrees(double degrees) {
  double d = std::fmod(degrees, 360.0);
  if (d < 0.0) d += 360.0;
  const float f = static_cast<float>(d);
  return f >= 360.0f ? 0.0f : f;
}

}  // namespace

Quat Quat::Euler(Vec3 e) {
  float sx, cx, sy, cy, sz, cz;
  SinCosDegrees(e.x * 0.5f, sx, cx);
  SinCosDegrees(e.y * 0.5f, sy, cy);
  SinCosDegrees(e.z * 0.5f, sz, cz);
  const Quat qx{sx, 0.0f, 0.0f, cx};
  const Quat qy{0.0f, sy, 0.0f, cy};
  const Quat qz{0.0f, 0.0f, sz, cz};
  return qy * (qx * qz);
}

Quat Quat::AngleAxis(float degrees, Vec3 axis) {
  const float len = axis.Length();
  if (len < 1e-12f) return Identity();
  float s, c;
  SinCosDegrees(degrees * 0.5f, s, c);
  const Vec3 a = axis / len;
  return {a.x * s, a.y * s, a.z * s, c};
}

Quat Quat::FromToRotation(Vec3 from, Vec3 to) {
  const float fromLen = from.Length();
  const float toLen = to.Length();
  if (fromLen < 1e-12f || toLen < 1e-12f) return Identity();
  const Vec3 f = from / fromLen;
  const Vec3 t = to / toLen;
  const float d = Dot(f, t);
  if (d >= 1.0f - 1e-7f) return Identity();
  if (d <= -1.0f + 1e-7f) {
    Vec3 axis = ProjectOnPlane(Vec3::Up(), f);
    if (axis.SqrLength() < 1e-6f) axis = ProjectOnPlane(Vec3::Forward(), f);
    axis = axis.Normalized();
    return {axis.x, axis.y, axis.z, 0.0f};
  }
  const Vec3 c = Cross(f, t);
  return Quat{c.x, c.y, c.z, 1.0f + d}.Normalized();
}

Quat Quat::LookRotation(Vec3 forward, Vec3 up) {
  const Vec3 f = forward.Normalized();
  if (f == Vec3{}) return Identity();
  const Vec3 r = Cross(up, f);
  if (r.SqrLength() < 1e-12f) return FromToRotation(Vec3::Forward(), f);
  const Vec3 right = r.Normalized();
  const Vec3 u = Cross(f, right);
  return FromRotationColumns(right, u, f);
}

Quat Quat::SlerpUnclamped(Quat a, Quat b, float t) {
  float d = Dot(a, b);
  if (d < 0.0f) {
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  float wa, wb;
  if (d > 0.9995f) {
    // Nearly the same rotation: the arc is a line, and sin(theta) would divide by almost zero.
    wa = 1.0f - t;
    wb = t;
  } else {
    const float theta = std::acos(d);
    const float sinTheta = std::sin(theta);
    wa = std::sin((1.0f - t) * theta) / sinTheta;
    wb = std::sin(t * theta) / sinTheta;
  }
  return Quat{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}.Normalized();
}

Quat Quat::Slerp(Quat a, Quat b, float t) {
  if (t <= 0.0f) return a;
  if (t >= 1.0f) return b;
  return SlerpUnclamped(a, b, t);
}

Quat Quat::Lerp(Quat a, Quat b, float t) {
  t = Clamp01(t);
  if (Dot(a, b) < 0.0f) b = {-b.x, -b.y, -b.z, -b.w};
  const float u = 1.0f - t;
  return Quat{a.x * u + b.x * t, a.y * u + b.y * t, a.z * u + b.z * t, a.w * u + b.w * t}.Normalized();
}

Vec3 Quat::EulerAngles() const {
  // Entries of the rotation matrix R = Ry * Rx * Rz, in double and divided by the squared norm, so the
  // angles come back clean from a float quaternion that is not quite unit length.
  const double qx = x, qy = y, qz = z, qw = w;
  const double n = qx * qx + qy * qy + qz * qz + qw * qw;
  if (n == 0.0) return {};
  const double k = 2.0 / n;
  const double r00 = 1.0 - k * (qy * qy + qz * qz);
  const double r02 = k * (qx * qz + qw * qy);
  const double r10 = k * (qx * qy + qw * qz);
  const double r11 = 1.0 - k * (qx * qx + qz * qz);
  const double r12 = k * (qy * qz - qw * qx);
  const double r20 = k * (qx * qz - qw * qy);
  const double r22 = 1.0 - k * (qx * qx + qy * qy);
  const double toDeg = 180.0 / std::numbers::pi;
  // Row 1 is (cos x sin z, cos x cos z, -sin x): atan2 keeps x accurate near +-90, where asin is not.
  const double cosX = std::hypot(r10, r11);
  const double ex = std::atan2(-r12, cosX) * toDeg;
  double ey, ez;
  if (cosX > 1e-5) {
    ey = std::atan2(r02, r22) * toDeg;
    ez = std::atan2(r10, r11) * toDeg;
  } else {
    // Looking straight up or down: y and z turn about the same axis, so put it all in y.
    ey = std::atan2(-r20, r00) * toDeg;
    ez = 0.0;
  }
  return {WrapDegrees(ex), WrapDegrees(ey), WrapDegrees(ez)};
}

void Quat::ToAngleAxis(float& degrees, Vec3& axis) const {
  Quat q = Normalized();
  if (q.w < 0.0f) q = {-q.x, -q.y, -q.z, -q.w};
  const float s = std::sqrt(std::fmax(0.0f, 1.0f - q.w * q.w));
  degrees = 2.0f * std::acos(std::fmin(q.w, 1.0f)) * RAD2DEG;
  axis = s < 1e-6f ? Vec3::Right() : Vec3{q.x / s, q.y / s, q.z / s};
}

}  // namespace engine
