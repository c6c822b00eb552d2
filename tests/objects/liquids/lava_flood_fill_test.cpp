// The joining of lava boxes a water ball hardens together: which boxes count as joined, and that a
// large joined field is walked whole.
#include "objects/liquids/lava_flood_fill.h"

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

namespace game {
namespace {

// Feeds lists of rectangles and a start index to ConnectedLava and checks the indices that come
// back. A table covers overlaps, bare edge and corner contact, nesting, separate lakes and the
// long rows built by Chain; a second test covers a start index with no rectangle behind it.
std::vector<LavaRect> Chain(int count) {
  // Each pool 4 wide, overlapping the next by one unit.
  std::vector<LavaRect> rects;
  // Pool 0 ends at x = 4 and pool 2 starts at x = 6, so a pool meets only its direct neighbours
  // and the far end is reached only through all the pools between.
  for (int i = 0; i < count; ++i) rects.push_back({3.0f * static_cast<float>(i), 0.0f, 4.0f, 2.0f});
  return rects;
}

TEST(LavaFloodFill, JoinsOnlyBoxesThatShareArea) {
  struct Case {
    const char* name;
    std::vector<LavaRect> rects;
    std::size_t start;
    std::size_t joined;
  };
  const Case cases[] = {
      {"three overlapping pools", {{0, 0, 4, 2}, {3, 0, 4, 2}, {6, 0, 4, 2}}, 1, 3},
      {"pools meeting only at an edge", {{0, 0, 4, 2}, {4, 0, 4, 2}}, 0, 1},
      {"pools meeting only at a corner", {{0, 0, 4, 2}, {4, 2, 4, 2}}, 0, 1},
      {"a pool stacked on another's top edge", {{0, 0, 4, 2}, {0, 2, 4, 2}}, 1, 1},
      {"a pool inside another", {{0, 0, 10, 10}, {2, 2, 1, 1}}, 1, 2},
      {"two lakes, struck in the second", {{0, 0, 4, 2}, {3, 0, 4, 2}, {20, 0, 4, 2}, {23, 0, 4, 2}}, 3, 2},
      {"a chain of 150 pools, struck at one end", Chain(150), 0, 150},
      {"a chain of 150 pools, struck in the middle", Chain(150), 75, 150},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<std::size_t> joined = ConnectedLava(c.rects, c.start);
    EXPECT_EQ(joined.size(), c.joined);
    ASSERT_FALSE(joined.empty());
    EXPECT_EQ(joined.front(), c.start);
    std::vector<std::size_t> sorted = joined;
    // adjacent_find sees only equal neighbours, so the indices are sorted before the search for
    // duplicates.
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end()) << "each pool once";
  }
}

TEST(LavaFloodFill, AStartOutsideTheListJoinsNothing) {
  const std::vector<LavaRect> rects{{0, 0, 4, 2}};
  EXPECT_TRUE(ConnectedLava(rects, 1).empty());
  EXPECT_TRUE(ConnectedLava({}, 0).empty());
}

}  // namespace
}  // namespace game
