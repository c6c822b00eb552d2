/*
 * Describes a capsule as a segment with a radius, laid along the object's local x or y axis.
 * Direction is checked both when the object wakes and when code sets it, since BuildShape treats
 * whatever is not x as y.
 */
#include "engine/physics/capsule_collider.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/log/log.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/physics/collision_world.h"
#include "engine/physics/geometry/plane_map.h"

namespace engine {

void CapsuleCollider::Fields(FieldSink& f) {
  Collider::Fields(f);
  f.Add("center", m_center);
  f.Add("radius", m_radius);
  f.Add("height", m_height);
  f.Add("direction", m_direction);
}

// Corrects a bad direction before the base class wakes, so the base never sees it.
void CapsuleCollider::Awake() {
  if (m_direction != X_AXIS && m_direction != Y_AXIS) {
    Log::Error("CapsuleCollider: direction " + std::to_string(m_direction) +
                   " is not 0 (x) or 1 (y); using 1 (y)",
               &Object());
    m_direction = Y_AXIS;
  }
  Collider::Awake();
}

void CapsuleCollider::SetCenter(Vec3 center) {
  m_center = center;
  ShapeChanged();
}

void CapsuleCollider::SetRadius(float radius) {
  m_radius = radius;
  ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
  m_height = height;
  ShapeChanged();
}

// A bad direction leaves the current one in place and the shape is not rebuilt.
void CapsuleCollider::SetDirection(int direction) {
  if (direction != X_AXIS && direction != Y_AXIS) {
    Log::Error("CapsuleCollider: direction " + std::to_string(direction) +
                   " is not 0 (x) or 1 (y); keeping " + std::to_string(m_direction),
               &Object());
    return;
  }
  m_direction = direction;
  ShapeChanged();
}

void CapsuleCollider::BuildShape(const Mat4& world, Vec3 lossyScale, WorldShape& out) const {
  const PlaneMap map(world);
  const double sx = std::fabs(static_cast<double>(lossyScale.x));
  const double sy = std::fabs(static_cast<double>(lossyScale.y));
  const double sz = std::fabs(static_cast<double>(lossyScale.z));
  const bool alongX = m_direction == X_AXIS;
  const double along = alongX ? sx : sy;
  // The radius follows the larger scale of the two axes across the capsule, z included, so it
  // stays round under uneven scale.
  const double r = std::fabs(static_cast<double>(m_radius)) * std::max(alongX ? sy : sx, sz);
  // The height includes both round ends. When it is no more than twice the radius, the segment
  // shrinks to a point.
  const double halfSegment = std::max(0.5 * std::fabs(static_cast<double>(m_height)) * along - r, 0.0);
  // Divides the scale out again because map.Point applies it. Along y with radius 0.5, height 2
  // and scale (2, 3, 1), r is 1, halfSegment is 3 - 1 = 2 and localHalf is 2/3. A zero scale would
  // divide by zero, so it gives 0.
  const double localHalf = along > 0.0 ? halfSegment / along : 0.0;
  const double cx = m_center.x, cy = m_center.y, cz = m_center.z;
  const DVec2 a = alongX ? map.Point(cx - localHalf, cy, cz) : map.Point(cx, cy - localHalf, cz);
  const DVec2 b = alongX ? map.Point(cx + localHalf, cy, cz) : map.Point(cx, cy + localHalf, cz);
  out.SetPieceCount(1);
  out.Piece(0).SetCapsule(a, b, r);
  out.zCentre = map.PointZ(cx, cy, cz);
  out.zMin = out.zCentre - r;
  out.zMax = out.zCentre + r;
}

}  // namespace engine
