// The shipped jump-through tile at (3, 2) (its top at y = 2.1875) over the hero's floor, with the
// shipped hero and his graph. Frames are one physics step long.
#include "objects/tiles/jump_through_tile.h"

#include <gtest/gtest.h>

#include "core/contracts/no_grab_or_slide.h"
#include "tests/objects/tiles/tiles_fixture.h"

namespace game {
namespace {

constexpr engine::Vec3 AT{3.0f, 2.0f, 0.0f};
// The tile's top is 0.1875 above its position. The hero's bottom is compared with this, not with
// the position.
constexpr float TILE_TOP = 2.1875f;
// Collision layers. The tile holds the hero or lets him through by changing its own layer, so
// reading the layer tells which it has chosen.
constexpr int PASSES = 8, BLOCKS = 28;

// Tile makes the shipped tile and lets it settle for one physics step. The tests then place a
// hero, hold buttons and step, and judge by the tile's layer or by the height of the hero's feet.
class JumpThroughTileTest : public test::TilesTest {
protected:
  JumpThroughTile& Tile() {
    JumpThroughTile* tile = FromTemplate<JumpThroughTile>("templates/objects/jump_through_tile.json", AT);
    EXPECT_NE(tile, nullptr);
    // The tile needs no placement parameters, so it is initialised with null.
    tile->OnInit(nullptr);
    Step(1, 0.02);
    return *tile;
  }
};

TEST_F(JumpThroughTileTest, ItHoldsTheHeroOnlyWhenHeIsWhollyAboveItAndNotDropping) {
  struct Case {
    const char* name;
    float x, bottom;
    bool dropping;
    int layer;
  };
  // Feet at 3.0 are clear of the top at 2.1875, and at 2.0 they are below it. Being above is not
  // enough: 1.5 to the side the tile still lets him pass.
  const Case cases[] = {
      {"wholly above it", AT.x, 3.0f, false, BLOCKS},
      {"above but beside it", AT.x + 1.5f, 3.0f, false, PASSES},
      {"beside it: he may come in from the side", AT.x - 1.2f, 2.0f, false, PASSES},
      {"under it", AT.x, 0.0f, false, PASSES},
      {"above it, dropping through", AT.x, 3.0f, true, PASSES},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    JumpThroughTile& tile = Tile();
    Quib& hero = Spawn(1, c.x, c.bottom);
    // Down is held for one step before the step that is checked, so the drop is already under way
    // when the tile chooses its layer.
    if (c.dropping) {
      Hold({ButtonCode::Down});
      Step(1, 0.02);
    }
    Step(1, 0.02);
    EXPECT_EQ(tile.Object().Layer(), c.layer);
    Hold({});
    engine::DestroyNow(hero.Object());
    engine::DestroyNow(tile.Object());
  }
}

TEST_F(JumpThroughTileTest, HeJumpsUpThroughItStandsOnItAndDownWithJumpDropsHimThrough) {
  JumpThroughTile& tile = Tile();
  EXPECT_NE(tile.GetComponent<NoGrabOrSlide>(), nullptr) << "never a wall or a ledge";
  Spawn(1, AT.x, 0.0f);
  Hold({ButtonCode::Jump});
  Step(25, 0.02);
  Hold({});
  Wait(1.5f);
  EXPECT_NEAR(Bottom(), TILE_TOP, 0.05f) << "up through it and onto it";
  EXPECT_TRUE(Movement().canJumpDown());
  Hold({ButtonCode::Down, ButtonCode::Jump});
  // The highest point is followed through all 30 steps, because a short hop would be over by the
  // time only the end was looked at.
  float highest = Bottom();
  for (int i = 0; i < 30; ++i) {
    Step(1, 0.02);
    highest = std::max(highest, Bottom());
  }
  Hold({});
  Wait(1.0f);
  EXPECT_LT(highest, TILE_TOP + 0.1f) << "Down with Jump is no jump on a jump-through tile";
  EXPECT_LT(Bottom(), 0.1f) << "he dropped through to the floor";
}

TEST_F(JumpThroughTileTest, DisabledItIsOutOfEveryonesWay) {
  JumpThroughTile& tile = Tile();
  tile.SetEnabled(false);
  // Layer 12 is neither PASSES nor BLOCKS, so a disabled tile does not stay in either of its
  // working states.
  EXPECT_EQ(tile.Object().Layer(), 12);
}

}  // namespace
}  // namespace game
