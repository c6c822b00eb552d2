#pragma once

#include "engine/core/math/vec3.h"

namespace engine {

/// An axis-aligned box stored as centre and extents (half the size). Collider bounds, camera bounds and
/// on-screen tests use it; Contains and Intersects count the boundary as inside, so touching boxes meet.
struct Bounds {
  Vec3 center;   // world units
  Vec3 extents;  // half the size on each axis, never negative when built through SetMinMax

  constexpr Bounds() = default;
  /// A box of the given full size around center.
  constexpr Bounds(Vec3 center_, Vec3 size) : center(center_), extents(size * 0.5f) {}
  static constexpr Bounds FromMinMax(Vec3 min, Vec3 max) {
    Bounds b;
    b.SetMinMax(min, max);
    return b;
  }

  constexpr Vec3 Size() const { return extents * 2.0f; }
  constexpr Vec3 Min() const { return center - extents; }
  constexpr Vec3 Max() const { return center + extents; }
  constexpr void SetSize(Vec3 size) { extents = size * 0.5f; }
  constexpr void SetMinMax(Vec3 min, Vec3 max) {
    extents = (max - min) * 0.5f;
    center = min + extents;
  }

  /// True when p lies inside or on the boundary.
  constexpr bool Contains(Vec3 p) const {
    const Vec3 lo = Min(), hi = Max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
  }
  /// True when the boxes overlap or touch.
  constexpr bool Intersects(const Bounds& o) const {
    const Vec3 lo = Min(), hi = Max(), olo = o.Min(), ohi = o.Max();
    return lo.x <= ohi.x && hi.x >= olo.x && lo.y <= ohi.y && hi.y >= olo.y && lo.z <= ohi.z && hi.z >= olo.z;
  }
  /// Grows the box just enough to hold p.
  constexpr void Encapsulate(Vec3 p) { SetMinMax(engine::Min(Min(), p), engine::Max(Max(), p)); }
  /// Grows the box just enough to hold b.
  constexpr void Encapsulate(const Bounds& b) {
    SetMinMax(engine::Min(Min(), b.Min()), engine::Max(Max(), b.Max()));
  }
  /// Grows (or, negative, shrinks) the full size by amount on every axis.
  constexpr void Expand(float amount) { extents += Vec3{amount, amount, amount} * 0.5f; }
  /// The point of the box nearest to p (p itself when inside).
  constexpr Vec3 ClosestPoint(Vec3 p) const { return engine::Min(engine::Max(p, Min()), Max()); }

  constexpr bool operator==(const Bounds&) const = default;
};

}  // namespace engine
