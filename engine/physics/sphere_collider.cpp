/*
 * Turns a local centre and radius into a one-circle world shape with a depth range. Each setter
 * stores its value first and then calls ShapeChanged.
 */
#include "engine/physics/sphere_collider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/reflect/field_sink.h"
#include "engine/physics/collision_world.h"
#include "engine/physics/geometry/plane_map.h"

namespace engine {

void SphereCollider::Fields(FieldSink& f) {
  Collider::Fields(f);
  f.Add("center", m_center);
  f.Add("radius", m_radius);
}

void SphereCollider::SetCenter(Vec3 center) {
  m_center = center;
  ShapeChanged();
}

void SphereCollider::SetRadius(float radius) {
  m_radius = radius;
  ShapeChanged();
}

void SphereCollider::BuildShape(const Mat4& world, Vec3 lossyScale, WorldShape& out) const {
  const PlaneMap map(world);
  // Absolute values keep a mirrored scale from giving a negative radius: radius 0.5 at scale (-3,
  // 2, 9) gives r = 1.5, and the 9 plays no part.
  const double scale = std::max(std::fabs(static_cast<double>(lossyScale.x)), std::fabs(static_cast<double>(lossyScale.y)));
  const double r = std::fabs(static_cast<double>(m_radius)) * scale;
  out.SetPieceCount(1);
  out.Piece(0).SetCircle(map.Point(m_center.x, m_center.y, m_center.z), r);
  out.zCentre = map.PointZ(m_center.x, m_center.y, m_center.z);
  out.zMin = out.zCentre - r;
  out.zMax = out.zCentre + r;
}

}  // namespace engine
