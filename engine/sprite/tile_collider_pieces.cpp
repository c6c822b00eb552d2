/*
 * Cuts a range of a tile grid into convex polygons for collision. One sweep from the bottom row up
 * merges solid runs into rectangles, which are sorted and written first; a second pass adds a
 * triangle per slope tile. Only tiles inside the range are read, so rectangles stop at its border.
 */
#include "engine/sprite/tile_collider_pieces.h"

#include <algorithm>

namespace engine {
namespace {

struct OpenRect {
  int i0, i1;   // columns [i0, i1)
  int j0, j1;   // rows [j0, j1)
};

std::vector<Vec2> RectPiece(const OpenRect& r) {
  const float x0 = float(r.i0) - 0.5f, x1 = float(r.i1) - 0.5f;
  const float y0 = float(r.j0) - 0.5f, y1 = float(r.j1) - 0.5f;
  return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

}  // namespace

void BuildTileColliderPieces(const TileShapeGrid& grid, const TileRange& range, std::vector<std::vector<Vec2>>& out) {
  out.clear();
  // `open` holds the rectangles that reach the row below j, `next` those that include row j, and
  // `done` those that can grow no more.
  std::vector<OpenRect> open, done, next;
  for (int j = range.j0; j < range.j1; ++j) {
    next.clear();
    int i = range.i0;
    while (i < range.i1) {
      if (grid.At(i, j) != TileShape::Solid) {
        ++i;
        continue;
      }
      const int start = i;
      while (i < range.i1 && grid.At(i, j) == TileShape::Solid) ++i;
      // A run exactly as wide as a rectangle ending on the row below continues that rectangle upward.
      auto same = std::find_if(open.begin(), open.end(), [&](const OpenRect& r) { return r.i0 == start && r.i1 == i; });
      if (same != open.end()) {
        // Copied before the erase destroys it; taking it out of `open` leaves there just the
        // rectangles that end here. Three solid columns on rows 0 and 1 give {0, 3, 0, 1}, then
        // {0, 3, 0, 2}.
        OpenRect grown = *same;
        grown.j1 = j + 1;
        open.erase(same);
        next.push_back(grown);
      } else {
        next.push_back({start, i, j, j + 1});
      }
    }
    done.insert(done.end(), open.begin(), open.end());   // not continued on this row: finished
    open.swap(next);
  }
  done.insert(done.end(), open.begin(), open.end());
  std::sort(done.begin(), done.end(), [](const OpenRect& a, const OpenRect& b) {
    return a.j0 != b.j0 ? a.j0 < b.j0 : a.i0 < b.i0;
  });
  for (const OpenRect& r : done) out.push_back(RectPiece(r));

  for (int j = range.j0; j < range.j1; ++j) {
    for (int i = range.i0; i < range.i1; ++i) {
      const float x0 = float(i) - 0.5f, x1 = float(i) + 0.5f, y0 = float(j) - 0.5f, y1 = float(j) + 0.5f;
      switch (grid.At(i, j)) {
        case TileShape::SlopeUpRight: out.push_back({{x0, y0}, {x1, y0}, {x1, y1}}); break;
        case TileShape::SlopeUpLeft: out.push_back({{x0, y0}, {x1, y0}, {x0, y1}}); break;
        default: break;
      }
    }
  }
}

}  // namespace engine
