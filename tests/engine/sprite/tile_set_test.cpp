#include "engine/sprite/tile_set.h"

#include <gtest/gtest.h>

#include "engine/core/resources/resources.h"
#include "tests/engine/sprite/sprite_test_support.h"
#include "tests/support/log_capture.h"

namespace engine {
namespace {

class TileSetTest : public test::SpriteTest {};

TEST_F(TileSetTest, CharactersMapToTilesWithShapes) {
  AssetRef<TileSet> set = Resources::Load<TileSet>("Tiles/terrain");
  ASSERT_NE(set, nullptr);
  struct Case { char c; bool known; TileShape shape; bool draws; };
  const Case cases[] = {
      {'#', true, TileShape::Solid, true},
      {'/', true, TileShape::SlopeUpRight, false},   // collision only
      {'\\', true, TileShape::SlopeUpLeft, false},
      {'.', true, TileShape::Empty, false},
      {'~', true, TileShape::Empty, true},           // drawn, not solid
      {'o', true, TileShape::Solid, true},           // a flat colour square
      {'z', false, TileShape::Empty, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(1, c.c));
    const TileDef* tile = set->Find(c.c);
    ASSERT_EQ(tile != nullptr, c.known);
    if (tile == nullptr) continue;
    EXPECT_EQ(tile->Shape(), c.shape);
    EXPECT_EQ(tile->Draws(), c.draws);
  }
  EXPECT_EQ(set->Find('~')->color.a, 0.5f);
  EXPECT_EQ(set->Find('#')->sprite->reference(), "resources/Sprites/tiles.json#rock");
}

TEST_F(TileSetTest, BadEntriesAreReportedWithFileAndKey) {
  test::LogCapture log;
  AssetRef<TileSet> set = Resources::Load<TileSet>("Tiles/broken");
  ASSERT_NE(set, nullptr);
  const char* expected[] = {"##: a tile key must be one ASCII character", "x.slope", "s.sprite", "q:", "e.edges.top"};
  for (const char* part : expected) {
    SCOPED_TRACE(part);
    EXPECT_TRUE(log.HasContaining(LogLevel::Error, std::string("data/resources/Tiles/broken.json: ") + part))
        << ::testing::PrintToString(log.Texts(LogLevel::Error));
  }
  EXPECT_TRUE(log.HasContaining(LogLevel::Warning, "data/resources/Tiles/broken.json: k.bouncy"));
  // A tile whose sprite is missing keeps its collision and draws a flat square in its place.
  ASSERT_NE(set->Find('s'), nullptr);
  EXPECT_EQ(set->Find('s')->Shape(), TileShape::Solid);
  EXPECT_TRUE(set->Find('s')->Draws());
  EXPECT_EQ(set->Find('x')->Shape(), TileShape::Empty);   // the bad slope is left at none
  // A missing edge picture leaves the tile itself whole; the edge is simply not drawn.
  ASSERT_NE(set->Find('e'), nullptr);
  EXPECT_NE(set->Find('e')->sprite, nullptr);
  EXPECT_EQ(set->Find('e')->edges.top, nullptr);
}

}  // namespace
}  // namespace engine
