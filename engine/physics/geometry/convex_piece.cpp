/*
 * Builds convex pieces and the data derived from them. Each setter replaces the core vertices and
 * radius, then calls Finish, which recomputes edge normals and the bounding box; code that fills
 * vertices directly must call Finish itself. Normals pass through CleanNormal so near-exact
 * directions become exact.
 */
#include "engine/physics/geometry/convex_piece.h"

#include <cmath>

namespace engine {

namespace {

constexpr double SNAP_TOLERANCE = 1e-6;  // relative difference below which a normal is snapped
constexpr double HALF_SQRT2 = 0.70710678118654752440;

}  // namespace

DVec2 CleanNormal(DVec2 n) {
  const double ax = std::fabs(n.x);
  const double ay = std::fabs(n.y);
  const double big = std::max(ax, ay);
  // Without this a zero vector would pass the next test and come out as (-1, 0).
  if (big == 0.0) return {};
  if (ay <= SNAP_TOLERANCE * big) return {n.x > 0.0 ? 1.0 : -1.0, 0.0};
  if (ax <= SNAP_TOLERANCE * big) return {0.0, n.y > 0.0 ? 1.0 : -1.0};
  if (std::fabs(ax - ay) <= SNAP_TOLERANCE * big) {
    return {n.x > 0.0 ? HALF_SQRT2 : -HALF_SQRT2, n.y > 0.0 ? HALF_SQRT2 : -HALF_SQRT2};
  }
  return n;
}

DVec2 UnitNormal(DVec2 v) {
  const double len = v.Length();
  if (!(len > 0.0)) return {};
  return CleanNormal(v * (1.0 / len));
}

void ConvexPiece::SetPolygon(const DVec2* points, int count) {
  vertices.clear();
  double twiceArea = 0.0;
  for (int i = 0; i < count; ++i) {
    if (!vertices.empty() && vertices.back() == points[i]) continue;
    vertices.push_back(points[i]);
  }
  while (vertices.size() > 1 && vertices.front() == vertices.back()) vertices.pop_back();
  const int n = Count();
  for (int i = 0; i < n; ++i) twiceArea += Cross(vertices[i], vertices[(i + 1) % n]);
  // A negative sum means clockwise: (0,0), (0,1), (1,1) gives -1 and is reversed, since RightPerp
  // points outward only for counter-clockwise edges.
  if (twiceArea < 0.0) {
    // Mirrored transforms turn the winding around.
    for (int i = 0, j = n - 1; i < j; ++i, --j) std::swap(vertices[i], vertices[j]);
  }
  radius = 0.0;
  Finish();
}

void ConvexPiece::SetCircle(DVec2 centre, double r) {
  vertices.clear();
  vertices.push_back(centre);
  radius = r;
  Finish();
}

void ConvexPiece::SetCapsule(DVec2 a, DVec2 b, double r) {
  vertices.clear();
  vertices.push_back(a);
  if (!(b == a)) vertices.push_back(b);
  radius = r;
  Finish();
}

void ConvexPiece::Finish() {
  const int n = Count();
  normals.clear();
  if (n >= 2) {
    // A segment gets two opposite normals, one per direction, which gives a capsule both its flat
    // sides.
    for (int i = 0; i < n; ++i) normals.push_back(UnitNormal(RightPerp(vertices[(i + 1) % n] - vertices[i])));
  }
  box = DAabb{};
  for (const DVec2& v : vertices) box.Include(v);
  if (n > 0) box.Grow(radius);
}

}  // namespace engine
