/*
 * Builds the contact points between two solid shapes, one pair of convex pieces at a time.
 * Overlapping pairs go to Box2D's manifold routines first, in either order, because those routines
 * accept only certain type orders. When neither order yields points, one contact is made from the
 * pieces' nearest surface points. Vertices are already in world space, so each Box2D shape is
 * placed with the identity transform.
 */
#include "engine/physics/contact_manifold.h"

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_edge_shape.h>
#include <box2d/b2_polygon_shape.h>

#include <cmath>

#include "engine/physics/box2d_polygon.h"

namespace engine {

namespace {

b2Vec2 ToB2(DVec2 v) { return {static_cast<float>(v.x), static_cast<float>(v.y)}; }

enum class Kind { Polygon, Circle, Segment, Other };

Kind KindOf(const ConvexPiece& p) {
  // Rounded polygons and those above Box2D's vertex limit fall through to Other, so they end in
  // the nearest-points contact. The limit also guards the fixed array in Box2dManifold.
  if (p.radius == 0.0 && p.Count() >= 3 && p.Count() <= b2_maxPolygonVertices) return Kind::Polygon;
  if (p.Count() == 1) return Kind::Circle;
  if (p.Count() == 2) return Kind::Segment;
  return Kind::Other;
}

/// Box2D's manifold of two pieces with zero skin; false when Box2D cannot take this pair.
bool Box2dManifold(const ConvexPiece& a, const ConvexPiece& b, b2WorldManifold& world, int& count) {
  const Kind ka = KindOf(a);
  const Kind kb = KindOf(b);
  b2Transform identity;
  identity.SetIdentity();
  b2PolygonShape pa, pb;
  b2CircleShape ca, cb;
  b2EdgeShape ea;
  b2Manifold m;
  m.pointCount = 0;
  auto polygon = [](const ConvexPiece& p, b2PolygonShape& out) {
    b2Vec2 points[b2_maxPolygonVertices];
    for (int i = 0; i < p.Count(); ++i) points[i] = ToB2(p.vertices[i]);
    if (!MakeBox2dPolygon(points, p.Count(), out)) return false;
    // Box2D gives polygon shapes a small skin radius; clearing it measures separations from the
    // real outline, which matches the zero radius passed to Initialize.
    out.m_radius = 0.0f;
    return true;
  };
  auto circle = [](const ConvexPiece& p, b2CircleShape& out) {
    out.m_p = ToB2(p.vertices[0]);
    out.m_radius = static_cast<float>(p.radius);
  };
  float ra = 0.0f, rb = 0.0f;
  if (ka == Kind::Polygon && kb == Kind::Polygon) {
    if (!polygon(a, pa) || !polygon(b, pb)) return false;
    b2CollidePolygons(&m, &pa, identity, &pb, identity);
  } else if (ka == Kind::Polygon && kb == Kind::Circle) {
    if (!polygon(a, pa)) return false;
    circle(b, cb);
    rb = cb.m_radius;
    b2CollidePolygonAndCircle(&m, &pa, identity, &cb, identity);
  } else if (ka == Kind::Circle && kb == Kind::Circle) {
    circle(a, ca);
    circle(b, cb);
    ra = ca.m_radius;
    rb = cb.m_radius;
    b2CollideCircles(&m, &ca, identity, &cb, identity);
  } else if (ka == Kind::Segment && (kb == Kind::Circle || kb == Kind::Polygon)) {
    ea.SetTwoSided(ToB2(a.vertices[0]), ToB2(a.vertices[1]));
    ea.m_radius = static_cast<float>(a.radius);
    ra = ea.m_radius;
    if (kb == Kind::Circle) {
      circle(b, cb);
      rb = cb.m_radius;
      b2CollideEdgeAndCircle(&m, &ea, identity, &cb, identity);
    } else {
      if (!polygon(b, pb)) return false;
      b2CollideEdgeAndPolygon(&m, &ea, identity, &pb, identity);
    }
  } else {
    // Circle against polygon, and either of them against a segment, land here and can succeed once
    // the caller swaps the two; segment against segment fails both ways.
    return false;
  }
  if (m.pointCount == 0) return false;
  // Initialize needs the same radii the collide call used, since it derives the surface points and
  // separations from them.
  world.Initialize(&m, identity, ra, identity, rb);
  count = m.pointCount;
  return true;
}

/// One contact from the nearest points of the two pieces.
PairPoint NearestPointContact(const ConvexPiece& a, const ConvexPiece& b) {
  const DVec2 onB = SurfacePointTowards(b, a);
  const DVec2 onA = SurfacePointTowards(a, b);
  DVec2 n = UnitNormal(onB - onA);
  // The surface points coincide when the shapes just touch or their cores meet, which leaves no
  // direction. The line between box centres stands in, and straight up if the centres coincide
  // too.
  if (n == DVec2{}) {
    DAabb boxA = a.box, boxB = b.box;
    n = UnitNormal(0.5 * (boxB.min + boxB.max) - 0.5 * (boxA.min + boxA.max));
    if (n == DVec2{}) n = {0.0, 1.0};
  }
  PairPoint p;
  const DVec2 mid = 0.5 * (onA + onB);
  p.point = {static_cast<float>(mid.x), static_cast<float>(mid.y)};
  p.normal = {static_cast<float>(n.x), static_cast<float>(n.y)};
  p.separation = static_cast<float>(Dot(onB - onA, n));
  return p;
}

}  // namespace

int SolidContactPoints(const WorldShape& a, const WorldShape& b, std::vector<PairPoint>& out) {
  int added = 0;
  for (int i = 0; i < a.pieceCount; ++i) {
    const ConvexPiece& pa = a.Piece(i);
    for (int j = 0; j < b.pieceCount; ++j) {
      const ConvexPiece& pb = b.Piece(j);
      if (!PiecesOverlap(pa, pb)) continue;
      b2WorldManifold world;
      int count = 0;
      bool flipped = false;
      bool ok = Box2dManifold(pa, pb, world, count);
      if (!ok) {
        // With the pieces swapped the manifold's normal runs from pb to pa, so flipped records
        // that it must be negated.
        ok = Box2dManifold(pb, pa, world, count);
        flipped = ok;
      }
      if (!ok) {
        out.push_back(NearestPointContact(pa, pb));
        ++added;
        continue;
      }
      const float sign = flipped ? -1.0f : 1.0f;
      for (int k = 0; k < count; ++k) {
        PairPoint p;
        p.point = {world.points[k].x, world.points[k].y};
        p.normal = {sign * world.normal.x, sign * world.normal.y};
        p.separation = world.separations[k];
        out.push_back(p);
        ++added;
      }
    }
  }
  return added;
}

}  // namespace engine
