/*
 * Answers distance, containment, ray and hull queries on convex pieces. Distance queries measure
 * the core (point, segment or polygon) first and apply the radius to the result. CoreClosest
 * underlies the piece-to-piece tests, and CoreClosestPoint the point tests. They rely on
 * counter-clockwise vertices and on normals that Finish has brought up to date.
 */
#include "engine/physics/geometry/piece_geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

constexpr double INF = std::numeric_limits<double>::infinity();

/// The point of segment [a, b] nearest to q.
DVec2 ClosestOnSegment(DVec2 q, DVec2 a, DVec2 b) {
  const DVec2 e = b - a;
  const double ee = Dot(e, e);
  if (ee <= 0.0) return a;
  const double s = std::clamp(Dot(q - a, e) / ee, 0.0, 1.0);
  return a + e * s;
}

/// Squared distance between segments [a0, a1] and [b0, b1] with the nearest points.
double SegmentSegment(DVec2 a0, DVec2 a1, DVec2 b0, DVec2 b1, DVec2& pa, DVec2& pb) {
  const double o1 = Cross(a1 - a0, b0 - a0);
  const double o2 = Cross(a1 - a0, b1 - a0);
  const double o3 = Cross(b1 - b0, a0 - b0);
  const double o4 = Cross(b1 - b0, a1 - b0);
  // Only strict sign changes count as a crossing; touching and collinear segments are left to the
  // endpoint tests below. For a from (0,0) to (2,0) and b from (1,-1) to (1,1), o3 is 2 and o4 is
  // -2, so s is 0.5 and they meet at (1,0).
  if (((o1 < 0.0 && o2 > 0.0) || (o1 > 0.0 && o2 < 0.0)) && ((o3 < 0.0 && o4 > 0.0) || (o3 > 0.0 && o4 < 0.0))) {
    // A proper crossing: where a meets b.
    const double s = o3 / (o3 - o4);
    pa = pb = a0 + (a1 - a0) * s;
    return 0.0;
  }
  double best = INF;
  const auto consider = [&](DVec2 p, DVec2 q) {
    const double d = (p - q).SqrLength();
    if (d < best) { best = d; pa = p; pb = q; }
  };
  // Segments that do not cross have a nearest pair that includes an endpoint, so these four tests
  // suffice.
  consider(a0, ClosestOnSegment(a0, b0, b1));
  consider(a1, ClosestOnSegment(a1, b0, b1));
  consider(ClosestOnSegment(b0, a0, a1), b0);
  consider(ClosestOnSegment(b1, a0, a1), b1);
  return best;
}

bool CorePolygonContains(const ConvexPiece& p, DVec2 q) {
  if (p.Count() < 3) return false;
  for (int i = 0; i < p.Count(); ++i) {
    if (Dot(p.normals[i], q - p.vertices[i]) > 0.0) return false;
  }
  return true;
}

/// Edge i of a piece as a segment: a point is one degenerate edge, a segment one edge.
int EdgeCount(const ConvexPiece& p) { return p.Count() >= 3 ? p.Count() : (p.Count() > 0 ? 1 : 0); }
void Edge(const ConvexPiece& p, int i, DVec2& a, DVec2& b) {
  a = p.vertices[i];
  b = p.vertices[(i + 1) % p.Count()];
}

/// The nearest points of the two cores; squared distance 0 when they meet.
double CoreClosest(const ConvexPiece& a, const ConvexPiece& b, DVec2& pa, DVec2& pb) {
  // A core wholly inside the other crosses none of its edges, so the edge loop alone would report
  // a positive distance. The vertex tests catch that case first.
  for (const DVec2& v : b.vertices) {
    if (CorePolygonContains(a, v)) { pa = pb = v; return 0.0; }
  }
  for (const DVec2& v : a.vertices) {
    if (CorePolygonContains(b, v)) { pa = pb = v; return 0.0; }
  }
  double best = INF;
  const int na = EdgeCount(a);
  const int nb = EdgeCount(b);
  for (int i = 0; i < na; ++i) {
    DVec2 a0, a1;
    Edge(a, i, a0, a1);
    for (int j = 0; j < nb; ++j) {
      DVec2 b0, b1, qa, qb;
      Edge(b, j, b0, b1);
      const double d = SegmentSegment(a0, a1, b0, b1, qa, qb);
      if (d < best) {
        best = d;
        pa = qa;
        pb = qb;
        if (d == 0.0) return 0.0;
      }
    }
  }
  return best;
}

/// The point of the core nearest to q (q itself when inside a polygon core).
DVec2 CoreClosestPoint(const ConvexPiece& p, DVec2 q) {
  if (CorePolygonContains(p, q)) return q;
  // Reads the first vertex, so callers must rule out an empty piece.
  DVec2 best = p.vertices[0];
  double bestSq = INF;
  for (int i = 0; i < EdgeCount(p); ++i) {
    DVec2 a, b;
    Edge(p, i, a, b);
    const DVec2 c = ClosestOnSegment(q, a, b);
    const double d = (c - q).SqrLength();
    if (d < bestSq) { bestSq = d; best = c; }
  }
  return best;
}

}  // namespace

bool LinePolygonInterval(const ConvexPiece& p, DVec2 o, DVec2 d, double& tIn, double& tOut, int& inEdge) {
  return LinePolygonInterval(p.vertices.data(), p.normals.data(), p.Count(), o, d, tIn, tOut, inEdge);
}

// Clips the line against each edge's half-plane: edges facing it raise tIn, edges facing away
// lower tOut. From (-1,0.5) along (1,0), the square from (0,0) to (1,1) gives tIn 1 and tOut 2.
// Both values may be negative, as this treats a whole line and not a ray.
bool LinePolygonInterval(const DVec2* vertices, const DVec2* normals, int count, DVec2 o, DVec2 d, double& tIn,
                         double& tOut, int& inEdge) {
  tIn = -INF;
  tOut = INF;
  inEdge = -1;
  for (int i = 0; i < count; ++i) {
    const DVec2 n = normals[i];
    const double num = Dot(n, vertices[i] - o);
    const double den = Dot(n, d);
    if (den == 0.0) {
      if (num < 0.0) return false;  // parallel to this edge and outside it
      continue;
    }
    const double t = num / den;
    if (den < 0.0) {
      if (t > tIn) { tIn = t; inEdge = i; }
    } else if (t < tOut) {
      tOut = t;
    }
    if (tIn > tOut) return false;
  }
  return inEdge >= 0;
}

bool RayPieceEntry(const ConvexPiece& p, DVec2 o, DVec2 d, double tMax, double& t, DVec2& normal) {
  if (!p.IsSolid()) return false;
  if (p.radius == 0.0) {
    double tIn, tOut;
    int edge;
    if (!LinePolygonInterval(p, o, d, tIn, tOut, edge)) return false;
    // tIn <= 0 means the origin is inside (or the polygon lies behind it).
    if (tIn <= 0.0 || tIn > tMax) return false;
    t = tIn;
    normal = p.normals[edge];
    return true;
  }
  if (PieceContains(p, o)) return false;
  const double r = p.radius;
  const int n = p.Count();
  double best = INF;
  DVec2 bestNormal;
  if (n >= 2) {
    // The flat sides: each edge pushed out by the radius.
    for (int i = 0; i < n; ++i) {
      const DVec2 nrm = p.normals[i];
      const double den = Dot(nrm, d);
      if (den >= 0.0) continue;
      const DVec2 a = p.vertices[i];
      const DVec2 b = p.vertices[(i + 1) % n];
      const double tt = (Dot(nrm, a - o) + r) / den;
      if (tt < 0.0 || tt >= best) continue;
      // Moves the hit back onto the core edge; if it falls outside the edge's ends, the corner
      // circles below decide.
      const DVec2 q = o + d * tt - nrm * r;
      const DVec2 e = b - a;
      const double s = Dot(q - a, e) / Dot(e, e);
      if (s < 0.0 || s > 1.0) continue;
      best = tt;
      bestNormal = nrm;
    }
  }
  // The rounded corners; a flat side wins a tie, its normal being exact.
  for (const DVec2& v : p.vertices) {
    const DVec2 m = o - v;
    const double b = Dot(m, d);
    const double c = Dot(m, m) - r * r;
    // This is the discriminant only for a unit-length d. From (-3,0) along (1,0) to a unit circle
    // at the origin, b is -3 and c is 8, so the entry is at 3 - 1 = 2.
    const double disc = b * b - c;
    if (disc < 0.0) continue;
    const double tt = -b - std::sqrt(disc);
    if (tt < 0.0 || tt >= best) continue;
    best = tt;
    bestNormal = UnitNormal(o + d * tt - v);
  }
  if (!(best <= tMax)) return false;
  t = best;
  normal = bestNormal;
  return true;
}

bool PieceContains(const ConvexPiece& p, DVec2 q) {
  if (p.Count() == 0) return false;
  if (CorePolygonContains(p, q)) return true;
  if (p.radius <= 0.0) return false;
  return (CoreClosestPoint(p, q) - q).SqrLength() <= p.radius * p.radius;
}

DVec2 PieceClosestPoint(const ConvexPiece& p, DVec2 q) {
  if (p.Count() == 0) return q;
  const DVec2 c = CoreClosestPoint(p, q);
  const DVec2 away = q - c;
  const double len = away.Length();
  // Returning here also covers q lying on the core, so the division below has a nonzero len.
  if (len <= p.radius) return q;
  if (p.radius <= 0.0) return c;
  return c + away * (p.radius / len);
}

double CoreDistance(const ConvexPiece& a, const ConvexPiece& b) {
  if (a.Count() == 0 || b.Count() == 0) return INF;
  DVec2 pa, pb;
  return std::sqrt(CoreClosest(a, b, pa, pb));
}

bool PiecesOverlap(const ConvexPiece& a, const ConvexPiece& b) {
  if (a.Count() == 0 || b.Count() == 0) return false;
  // The boxes already include the radii, so with the same tolerance this rejects no pair that the
  // exact test would accept.
  if (!a.box.Overlaps(b.box, TOUCH_TOLERANCE)) return false;
  return CoreDistance(a, b) <= a.radius + b.radius + TOUCH_TOLERANCE;
}

DVec2 SurfacePointTowards(const ConvexPiece& b, const ConvexPiece& a) {
  DVec2 pa, pb;
  CoreClosest(a, b, pa, pb);
  const DVec2 away = pa - pb;
  const double len = away.Length();
  // Meeting cores give no direction to push along, so the shared core point is returned.
  if (b.radius <= 0.0 || len <= 0.0) return pb;
  return pb + away * (b.radius / len);
}

void ConvexHull(std::vector<DVec2>& points, std::vector<DVec2>& hull) {
  hull.clear();
  // Reorders the caller's points in place; the chain below needs them sorted and without repeats.
  std::sort(points.begin(), points.end(), [](DVec2 a, DVec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  points.erase(std::unique(points.begin(), points.end()), points.end());
  const int n = static_cast<int>(points.size());
  if (n <= 2) {
    hull.assign(points.begin(), points.end());
    return;
  }
  // Andrew's monotone chain: lower hull then upper hull, dropping collinear points.
  hull.resize(2 * n);
  int k = 0;
  for (int i = 0; i < n; ++i) {
    while (k >= 2 && Cross(hull[k - 1] - hull[k - 2], points[i] - hull[k - 2]) <= 0.0) --k;
    hull[k++] = points[i];
  }
  // The lower bound keeps the upper pass from popping the end of the lower hull.
  for (int i = n - 2, lower = k + 1; i >= 0; --i) {
    while (k >= lower && Cross(hull[k - 1] - hull[k - 2], points[i] - hull[k - 2]) <= 0.0) --k;
    hull[k++] = points[i];
  }
  // The upper pass ends on the first point again, so the last entry is dropped.
  hull.resize(k - 1);
}

void MinkowskiDifference(const ConvexPiece& target, const ConvexPiece& moving, DVec2 ref,
                         std::vector<DVec2>& scratch, ConvexPiece& out) {
  scratch.clear();
  for (const DVec2& t : target.vertices) {
    // Each result is where ref must be for m to land on t: with t at x = 5, m at 1 and ref at 0,
    // ref goes to 4. Contact between the two pieces thus becomes a point query for ref against one
    // grown piece.
    for (const DVec2& m : moving.vertices) scratch.push_back(t - (m - ref));
  }
  ConvexHull(scratch, out.vertices);
  out.radius = target.radius + moving.radius;
  out.Finish();
}

}  // namespace engine
