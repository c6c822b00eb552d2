#pragma once

#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/math/vec2.h"
#include "engine/core/reflect/field_kind.h"
#include "engine/physics/collider.h"

namespace engine {

class FieldSink;

/// One convex piece of a mesh collider: its vertices in local x, y, either winding. Files write it
/// as a list of [x, y]; a piece that is not convex, has fewer than three vertices or no area is
/// reported with the file and key and left empty (dropped).
struct MeshPiece {
  std::vector<Vec2> points;
};

template <>
struct FieldTraits<MeshPiece> {
  static bool Read(const nlohmann::json& json, MeshPiece& value, FieldReadContext& ctx);
  static nlohmann::json Write(const MeshPiece& value, FieldWriteContext& ctx);
  static void Copy(const MeshPiece& from, MeshPiece& to, FieldCopyContext&) { to = from; }
};

/// A solid made of convex pieces in the object's local x, y: tile chunks (merged rectangles and
/// slope triangles), quads, water surfaces. The pieces form one solid, so edges two pieces share
/// never produce hits. With `convex` set the shape is the convex hull of all the pieces.
class MeshCollider final : public Collider {
public:
  using Piece = std::vector<Vec2>;

  void Fields(FieldSink& f);

  bool Convex() const { return m_convex; }
  void SetConvex(bool convex);
  /// Depth of the bounds in z, centred on the object (default 1).
  float Depth() const { return m_depth; }
  void SetDepth(float depth);

  const std::vector<MeshPiece>& Pieces() const { return m_pieces; }
  /// Replaces the pieces. A piece that is not convex, has fewer than three vertices or no area is
  /// logged (naming `source`, e.g. the file and key) and dropped. Returns the pieces kept.
  int SetPieces(std::vector<Piece> pieces, std::string_view source = {});

  /// True when the piece is a convex polygon with at least three vertices and some area.
  static bool IsValidPiece(const Piece& piece);

protected:
  void BuildShape(const Mat4& world, Vec3 lossyScale, WorldShape& out) const override;

private:
  std::vector<MeshPiece> m_pieces;  // local units; empty pieces (dropped when read) are skipped
  bool m_convex = false;
  float m_depth = 1.0f;         // world units of bounds depth
};

}  // namespace engine
