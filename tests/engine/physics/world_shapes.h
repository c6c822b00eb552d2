#pragma once

#include <cmath>
#include <initializer_list>
#include <vector>

#include "engine/physics/collision_world.h"

namespace engine::test {

/// A collision world with helpers that add shapes straight in world space, for the tests of
/// the exact geometry below the components.
struct ShapeWorld {
  CollisionWorld world;

  int AddPolygon(std::initializer_list<DVec2> points, int layer = 0, bool trigger = false) {
    const std::vector<DVec2> p(points);
    const int id = world.Create(nullptr);
    WorldShape& s = world.EditShape(id);
    s.SetPieceCount(1);
    s.Piece(0).SetPolygon(p.data(), static_cast<int>(p.size()));
    return Finish(id, layer, trigger);
  }
  /// A box of half extents (hx, hy) centred on (cx, cy), turned by degrees about its centre.
  int AddBox(double cx, double cy, double hx, double hy, int layer = 0, bool trigger = false, double degrees = 0.0) {
    const int id = world.Create(nullptr);
    WorldShape& s = world.EditShape(id);
    s.SetPieceCount(1);
    SetBox(s.Piece(0), cx, cy, hx, hy, degrees);
    return Finish(id, layer, trigger);
  }
  int AddCircle(double cx, double cy, double r, int layer = 0, bool trigger = false) {
    const int id = world.Create(nullptr);
    WorldShape& s = world.EditShape(id);
    s.SetPieceCount(1);
    s.Piece(0).SetCircle({cx, cy}, r);
    return Finish(id, layer, trigger);
  }
  /// A stadium: the segment a-b grown by r.
  int AddCapsule(DVec2 a, DVec2 b, double r, int layer = 0) {
    const int id = world.Create(nullptr);
    WorldShape& s = world.EditShape(id);
    s.SetPieceCount(1);
    s.Piece(0).SetCapsule(a, b, r);
    return Finish(id, layer, false);
  }
  /// One solid made of several convex pieces, as a tile chunk is.
  int AddPieces(const std::vector<std::vector<DVec2>>& pieces, int layer = 0) {
    const int id = world.Create(nullptr);
    WorldShape& s = world.EditShape(id);
    s.SetPieceCount(static_cast<int>(pieces.size()));
    for (std::size_t i = 0; i < pieces.size(); ++i) {
      s.Piece(static_cast<int>(i)).SetPolygon(pieces[i].data(), static_cast<int>(pieces[i].size()));
    }
    return Finish(id, layer, false);
  }

  static void SetBox(ConvexPiece& piece, double cx, double cy, double hx, double hy, double degrees = 0.0) {
    const double r = degrees * 3.14159265358979323846 / 180.0;
    const double c = degrees == 0.0 ? 1.0 : std::cos(r);
    const double s = degrees == 0.0 ? 0.0 : std::sin(r);
    DVec2 corners[4] = {{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}};
    for (DVec2& p : corners) p = DVec2{cx + c * p.x - s * p.y, cy + s * p.x + c * p.y};
    piece.SetPolygon(corners, 4);
  }

 private:
  int Finish(int id, int layer, bool trigger) {
    world.SetLayer(id, layer);
    world.SetTrigger(id, trigger);
    world.SetQueryable(id, true);
    world.CommitShape(id);
    return id;
  }
};

}  // namespace engine::test
