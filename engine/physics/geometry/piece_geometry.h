#pragma once

#include <vector>

#include "engine/physics/geometry/convex_piece.h"

namespace engine {

/// Separation up to which two shapes count as touching (and touching counts as overlapping).
inline constexpr double TOUCH_TOLERANCE = 1e-6;

/// The range [tIn, tOut] over which the line o + t·d lies in the closed polygon p (radius 0,
/// three or more vertices); inEdge is the edge the line enters through. False when the line
/// misses it. d need not be unit length; t is in units of d.
bool LinePolygonInterval(const ConvexPiece& p, DVec2 o, DVec2 d, double& tIn, double& tOut, int& inEdge);
/// The same over a polygon given as `count` vertices and their edge normals.
bool LinePolygonInterval(const DVec2* vertices, const DVec2* normals, int count, DVec2 o, DVec2 d, double& tIn,
                         double& tOut, int& inEdge);

/// Where the ray o + t·d (d a unit vector), 0 <= t <= tMax, first meets the grown piece,
/// with the outward unit normal there. False when nothing is met, when the piece has no
/// area, and when the origin already lies in the closed shape (a ray never reports the
/// solid it starts in).
bool RayPieceEntry(const ConvexPiece& p, DVec2 o, DVec2 d, double tMax, double& t, DVec2& normal);

/// True when point q lies in the closed grown piece.
bool PieceContains(const ConvexPiece& p, DVec2 q);

/// The point of the grown piece nearest to q: q itself when inside.
DVec2 PieceClosestPoint(const ConvexPiece& p, DVec2 q);

/// Distance between the cores (radius ignored); 0 when they meet.
double CoreDistance(const ConvexPiece& a, const ConvexPiece& b);

/// True when the grown pieces meet or lie at most TOUCH_TOLERANCE apart.
bool PiecesOverlap(const ConvexPiece& a, const ConvexPiece& b);

/// For two grown pieces that do not overlap deeply: the point of b's surface nearest to a.
DVec2 SurfacePointTowards(const ConvexPiece& b, const ConvexPiece& a);

/// The convex hull of points (counter-clockwise, collinear points dropped) into hull.
void ConvexHull(std::vector<DVec2>& points, std::vector<DVec2>& hull);

/// The piece `target` grown by `moving` reflected about ref: the set of positions of ref at
/// which `moving` (placed with ref where it is now) meets `target`. Casting `moving` along d
/// is a ray from ref against this piece. scratch is reused between calls.
void MinkowskiDifference(const ConvexPiece& target, const ConvexPiece& moving, DVec2 ref,
                         std::vector<DVec2>& scratch, ConvexPiece& out);

}  // namespace engine
