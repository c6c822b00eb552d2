#pragma once

#include <vector>

#include "engine/physics/geometry/dvec2.h"

namespace engine {

/// One convex part of a collider's world shape: a polygon (three or more vertices), a
/// segment (two) or a point (one), grown by `radius`. Boxes and tile pieces are polygons
/// with radius 0, circles are a point with a radius, capsules a segment with a radius.
/// Pieces are rebuilt in place when their collider moves, so their buffers keep capacity.
struct ConvexPiece {
  std::vector<DVec2> vertices;  // counter-clockwise, no repeated neighbours
  std::vector<DVec2> normals;   // normals[i]: outward unit normal of the edge vertices[i] -> vertices[i + 1]
  double radius = 0.0;          // world units the core is grown by
  DAabb box;                    // bounds of the grown shape

  int Count() const { return static_cast<int>(vertices.size()); }
  /// True when the piece encloses area (a polygon, or anything with a radius).
  bool IsSolid() const { return radius > 0.0 || vertices.size() >= 3; }

  /// Sets a convex polygon (either winding; repeated neighbours dropped) with radius 0.
  void SetPolygon(const DVec2* points, int count);
  void SetCircle(DVec2 centre, double r);
  void SetCapsule(DVec2 a, DVec2 b, double r);
  /// Recomputes normals and the box from the vertices and radius (vertices counter-clockwise).
  void Finish();
};

/// Snaps a unit normal that is axis-aligned or at 45 degrees up to rounding onto the exact
/// value, so faces of boxes and tile slopes give (±1, 0), (0, ±1) and |x| == |y| bit for bit.
DVec2 CleanNormal(DVec2 unitNormal);

/// The unit vector of v, snapped as CleanNormal does; zero for a zero vector.
DVec2 UnitNormal(DVec2 v);

}  // namespace engine
