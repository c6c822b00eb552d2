/*
 * Keeps a solid as convex polygons in local x, y and projects them into world polygons when a
 * shape is needed. Pieces come in through the reflected read or through SetPieces, and both test
 * them with IsValidPiece before storing them. The setters end in ShapeChanged, and BuildShape
 * later reads the stored pieces, either one by one or merged into a single hull, and adds a z
 * range from the depth.
 */
#include "engine/physics/mesh_collider.h"

#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/log/log.h"
#include "engine/core/reflect/field_context.h"
#include "engine/core/reflect/field_kinds.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/physics/collision_world.h"
#include "engine/physics/geometry/plane_map.h"

namespace engine {

bool FieldTraits<MeshPiece>::Read(const nlohmann::json& json, MeshPiece& value, FieldReadContext& ctx) {
  std::vector<Vec2> points;
  // Parsing goes into a local list, so value keeps its old content when parsing or the validity
  // test fails.
  if (!FieldTraits<std::vector<Vec2>>::Read(json, points, ctx)) return false;
  if (!MeshCollider::IsValidPiece(points)) {
    ctx.Fail("not a convex polygon of three or more vertices with an area; the piece is dropped");
    return false;
  }
  value.points = std::move(points);
  return true;
}

nlohmann::json FieldTraits<MeshPiece>::Write(const MeshPiece& value, FieldWriteContext& ctx) {
  return FieldTraits<std::vector<Vec2>>::Write(value.points, ctx);
}

void MeshCollider::Fields(FieldSink& f) {
  Collider::Fields(f);
  f.Add("convex", m_convex);
  f.Add("depth", m_depth);
  f.Add("pieces", m_pieces);
}

bool MeshCollider::IsValidPiece(const Piece& piece) {
  const std::size_t n = piece.size();
  if (n < 3) return false;
  double twiceArea = 0.0;
  int sign = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const Vec2 a = piece[i], b = piece[(i + 1) % n], c = piece[(i + 2) % n];
    // Testing a alone is enough, since each vertex takes the place of a once.
    if (!std::isfinite(a.x) || !std::isfinite(a.y)) return false;
    // Shoelace sum: the unit square (0,0), (1,0), (1,1), (0,1) adds 0, 1, 1, 0 and gives 2, twice
    // its area.
    twiceArea += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    const double turn = (static_cast<double>(b.x) - a.x) * (static_cast<double>(c.y) - b.y) -
                        (static_cast<double>(b.y) - a.y) * (static_cast<double>(c.x) - b.x);
    if (turn == 0.0) continue;  // collinear neighbours are harmless
    const int s = turn > 0.0 ? 1 : -1;
    // Either winding passes, but a left turn and a right turn in one outline mean a dent.
    if (sign != 0 && s != sign) return false;
    sign = s;
  }
  // Points all on one line skip every turn test above, so this is what rejects them.
  return std::fabs(twiceArea) > 1e-12;
}

int MeshCollider::SetPieces(std::vector<Piece> pieces, std::string_view source) {
  std::vector<MeshPiece> kept;
  kept.reserve(pieces.size());
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    if (IsValidPiece(pieces[i])) {
      kept.push_back(MeshPiece{std::move(pieces[i])});
      continue;
    }
    std::string where = source.empty() ? std::string("pieces") : std::string(source);
    Log::Error("MeshCollider: " + where + "[" + std::to_string(i) +
                   "] is not a convex polygon of three or more vertices with an area; dropped",
               &Object());
  }
  m_pieces = std::move(kept);
  ShapeChanged();
  return static_cast<int>(m_pieces.size());
}

void MeshCollider::SetConvex(bool convex) {
  m_convex = convex;
  ShapeChanged();
}

void MeshCollider::SetDepth(float depth) {
  m_depth = depth;
  ShapeChanged();
}

void MeshCollider::BuildShape(const Mat4& world, Vec3 /*lossyScale*/, WorldShape& out) const {
  const PlaneMap map(world);
  thread_local std::vector<DVec2> points;
  thread_local std::vector<DVec2> hull;
  if (m_convex) {
    points.clear();
    for (const MeshPiece& piece : m_pieces) {
      for (const Vec2& v : piece.points) points.push_back(map.Point(v.x, v.y));
    }
    ConvexHull(points, hull);
    out.SetPieceCount(hull.size() >= 3 ? 1 : 0);
    if (out.pieceCount == 1) out.Piece(0).SetPolygon(hull.data(), static_cast<int>(hull.size()));
  } else {
    int used = 0;
    // Pieces are counted first because the output needs its size before any slot is filled.
    for (const MeshPiece& piece : m_pieces) used += piece.points.size() >= 3 ? 1 : 0;
    out.SetPieceCount(used);
    int i = 0;
    for (const MeshPiece& piece : m_pieces) {
      if (piece.points.size() < 3) continue;
      points.clear();
      for (const Vec2& v : piece.points) points.push_back(map.Point(v.x, v.y));
      out.Piece(i++).SetPolygon(points.data(), static_cast<int>(points.size()));
    }
  }
  out.zCentre = map.PointZ(0.0, 0.0);
  const double halfDepth = 0.5 * std::fabs(static_cast<double>(m_depth));
  // Depth ignores the object's scale: centre 5 and depth 1 give 4.5 to 5.5.
  out.zMin = out.zCentre - halfDepth;
  out.zMax = out.zCentre + halfDepth;
}

}  // namespace engine
