/*
 * Checks how a grid of tile shapes becomes convex collider pieces. Each case draws a small map as
 * text, Grid turns it into shapes, and BuildTileColliderPieces fills a list that is compared
 * vertex by vertex. The comparison depends on order: rectangles come first, from the bottom row
 * up, then slope triangles, each listed counterclockwise from its lower left corner.
 */
#include "engine/sprite/tile_collider_pieces.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace engine {
namespace {

// Rows of '#' (solid), '/' and '\' (slopes) and '.', the first row the top one, as maps are written.
TileShapeGrid Grid(const std::vector<std::string>& rows) {
  // The first row sets the width for all, so the rows must be equally long.
  TileShapeGrid g;
  g.height = int(rows.size());
  g.width = rows.empty() ? 0 : int(rows[0].size());
  g.shapes.assign(std::size_t(g.width * g.height), TileShape::Empty);
  for (int r = 0; r < g.height; ++r) {
    // Text runs downwards but j counts upwards: in {"#.", "##"} the top row has r = 0 and j = 1,
    // so its '#' is stored at index 1 * 2 + 0 = 2.
    const int j = g.height - 1 - r;
    for (int i = 0; i < g.width; ++i) {
      const char c = rows[std::size_t(r)][std::size_t(i)];
      g.shapes[std::size_t(j * g.width + i)] = c == '#' ? TileShape::Solid
                                                : c == '/' ? TileShape::SlopeUpRight
                                                : c == '\\' ? TileShape::SlopeUpLeft
                                                            : TileShape::Empty;
    }
  }
  return g;
}

using Piece = std::vector<Vec2>;

struct PieceCase {
  const char* name;
  std::vector<std::string> rows;
  TileRange range;            // i1 = 0 means the whole grid
  std::vector<Piece> expected;
};

TEST(TileColliderPieces, MergedRectanglesAndSlopeTriangles) {
  // Tile (i, j) is centred on (i, j) and reaches half a unit each way. A range's upper ends are
  // exclusive: {2, 0, 4, 1} takes columns 2 and 3 of row 0, hence x from 1.5 to 3.5.
  const PieceCase cases[] = {
      {"one tile", {"#"}, {}, {{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}}},
      {"row run is one rectangle", {"###"}, {}, {{{-0.5f, -0.5f}, {2.5f, -0.5f}, {2.5f, 0.5f}, {-0.5f, 0.5f}}}},
      {"equal runs stack", {"##", "##", "##"}, {}, {{{-0.5f, -0.5f}, {1.5f, -0.5f}, {1.5f, 2.5f}, {-0.5f, 2.5f}}}},
      {"unequal runs stay apart",
       {"#.", "##"},
       {},
       {{{-0.5f, -0.5f}, {1.5f, -0.5f}, {1.5f, 0.5f}, {-0.5f, 0.5f}}, {{-0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 1.5f}, {-0.5f, 1.5f}}}},
      {"a gap splits a row",
       {"#.#"},
       {},
       {{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}, {{1.5f, -0.5f}, {2.5f, -0.5f}, {2.5f, 0.5f}, {1.5f, 0.5f}}}},
      {"a stack broken by a gap row restarts",
       {"#", ".", "#"},
       {},
       {{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}, {{-0.5f, 1.5f}, {0.5f, 1.5f}, {0.5f, 2.5f}, {-0.5f, 2.5f}}}},
      {"slopes are right triangles after the rectangles",
       {"/#\\"},
       {},
       {{{0.5f, -0.5f}, {1.5f, -0.5f}, {1.5f, 0.5f}, {0.5f, 0.5f}},
        {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}},
        {{1.5f, -0.5f}, {2.5f, -0.5f}, {1.5f, 0.5f}}}},
      {"a chunk cuts runs at its edge",
       {"####"},
       {2, 0, 4, 1},
       {{{1.5f, -0.5f}, {3.5f, -0.5f}, {3.5f, 0.5f}, {1.5f, 0.5f}}}},
      {"empty gives nothing", {"..", ".."}, {}, {}},
  };
  for (const PieceCase& c : cases) {
    SCOPED_TRACE(c.name);
    const TileShapeGrid grid = Grid(c.rows);
    const TileRange range = c.range.i1 == 0 ? TileRange{0, 0, grid.width, grid.height} : c.range;
    std::vector<Piece> pieces{{{9, 9}}};   // stale content must be cleared
    BuildTileColliderPieces(grid, range, pieces);
    // The sizes must match before the loops index both lists; a mismatch ends the test, including
    // the cases still to come.
    ASSERT_EQ(pieces.size(), c.expected.size());
    for (std::size_t p = 0; p < pieces.size(); ++p) {
      ASSERT_EQ(pieces[p].size(), c.expected[p].size()) << "piece " << p;
      for (std::size_t v = 0; v < pieces[p].size(); ++v) {
        EXPECT_EQ(pieces[p][v].x, c.expected[p][v].x) << "piece " << p << " vertex " << v;   // exact: half units
        EXPECT_EQ(pieces[p][v].y, c.expected[p][v].y) << "piece " << p << " vertex " << v;
      }
    }
  }
}

}  // namespace
}  // namespace engine
