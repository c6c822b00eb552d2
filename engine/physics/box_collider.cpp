/*
 * Describes a box as one four-cornered polygon in the gameplay plane plus a z range. The setters
 * store the new value before calling ShapeChanged, so that a rebuild reads it.
 */
#include "engine/physics/box_collider.h"

#include <cmath>

#include "engine/core/reflect/field_sink.h"
#include "engine/physics/collision_world.h"
#include "engine/physics/geometry/plane_map.h"

namespace engine {

void BoxCollider::Fields(FieldSink& f) {
  Collider::Fields(f);
  f.Add("center", m_center);
  f.Add("size", m_size);
}

void BoxCollider::SetCenter(Vec3 center) {
  m_center = center;
  ShapeChanged();
}

void BoxCollider::SetSize(Vec3 size) {
  m_size = size;
  ShapeChanged();
}

void BoxCollider::BuildShape(const Mat4& world, Vec3 lossyScale, WorldShape& out) const {
  const PlaneMap map(world);
  const double cx = m_center.x, cy = m_center.y, cz = m_center.z;
  const double hx = 0.5 * static_cast<double>(m_size.x);
  const double hy = 0.5 * static_cast<double>(m_size.y);
  // Each corner is mapped on its own, so rotation, mirroring and scale all come from the world
  // matrix.
  const DVec2 corners[4] = {map.Point(cx - hx, cy - hy, cz), map.Point(cx + hx, cy - hy, cz),
                            map.Point(cx + hx, cy + hy, cz), map.Point(cx - hx, cy + hy, cz)};
  out.SetPieceCount(1);
  out.Piece(0).SetPolygon(corners, 4);
  out.zCentre = map.PointZ(cx, cy, cz);
  // The absolute value keeps zMin below zMax under mirroring: size z 2 with scale -3 gives a half
  // depth of 3.
  const double halfDepth = 0.5 * std::fabs(static_cast<double>(m_size.z) * lossyScale.z);
  out.zMin = out.zCentre - halfDepth;
  out.zMax = out.zCentre + halfDepth;
}

}  // namespace engine
