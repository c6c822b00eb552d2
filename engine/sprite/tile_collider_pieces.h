#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math/vec2.h"

namespace engine {

/// What one tile is for collision.
enum class TileShape : std::uint8_t {
  Empty,          // no collider
  Solid,          // the whole unit square
  SlopeUpRight,   // '/': rises to the right, the square's lower-right half
  SlopeUpLeft,    // '\': rises to the left, the square's lower-left half
};

/// A rectangle of tiles, columns [i0, i1) and rows [j0, j1), rows counted from the bottom.
struct TileRange {
  int i0 = 0, j0 = 0, i1 = 0, j1 = 0;
};

/// The collision shapes of a tile grid, `width` x `height`, row-major from the bottom row:
/// shapes[j * width + i] is column i, row j.
struct TileShapeGrid {
  int width = 0;
  int height = 0;
  std::vector<TileShape> shapes;

  TileShape At(int i, int j) const {
    return (i < 0 || j < 0 || i >= width || j >= height) ? TileShape::Empty : shapes[std::size_t(j) * width + i];
  }
};

/// The convex pieces of one chunk's terrain collider, in the map's own units: tile (i, j) is the unit
/// square centred on (i, j), so every corner lies on a half-unit coordinate and is exact in float.
/// Solid tiles merge into maximal rectangles (runs along each row, then runs of equal extent in
/// consecutive rows stacked into one), each slope tile gives one right triangle. Rectangles come first,
/// ordered by bottom row then left column, then the triangles in row order; every piece winds
/// counter-clockwise. `out` is cleared first.
void BuildTileColliderPieces(const TileShapeGrid& grid, const TileRange& range, std::vector<std::vector<Vec2>>& out);

}  // namespace engine
