// Steam and bubble columns on the real physics queries: growth to a blocker, the retreat once stopped,
// the start against a wall behind the spawn point, the water surface above bubbles, and the contact
// test against the hero's box, edges included.
#include <gtest/gtest.h>

#include "objects/vents/rotatable_steam.h"
#include "objects/vents/underwater_bubbles.h"
#include "objects/vents/vertical_steam.h"
#include "tests/objects/vents/vent_fixture.h"
#include "tests/support/log_capture.h"

namespace game {
namespace {

using test::VentTest;

TEST_F(VentTest, AColumnReachesACeilingTenUnitsAboveInOneSecondAndStays) {
  Wall({20, 10.5f}, {6, 1});   // bottom face at y = 10
  struct Case {
    const char* kind;
    BaseSteam* column;
  };
  const Case cases[] = {{"rotatable", &Column<RotatableSteam>({20, 0}, {0, 1})},
                        {"vertical", &Column<VerticalSteam>({21, 0}, {0, 1})}};
  for (const Case& c : cases) c.column->SetIsRunning(true);
  Wait(0.9f);
  for (const Case& c : cases) EXPECT_LT(c.column->bounds().Max().y, 10.0f) << c.kind;
  Wait(0.15f);
  for (const Case& c : cases) EXPECT_FLOAT_EQ(c.column->bounds().Max().y, 10.0f) << c.kind;
  Wait(1.0f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    EXPECT_FLOAT_EQ(c.column->bounds().Max().y, 10.0f) << "held against it";
    EXPECT_NEAR(c.column->bounds().Min().y, 0.0f, 1e-4f);
  }
}

TEST_F(VentTest, AColumnSwitchedOffAtSixUnitsRunsOutInSixTenthsOfASecondKeepingItsFarEnd) {
  struct Case {
    const char* name;
    engine::Vec2 direction;
    bool horizontal;
    float farEnd;   // where the far end stands once 6 units out from x 30 / y 0
  };
  const Case cases[] = {{"up", {0, 1}, false, 6},
                        {"down", {0, -1}, false, -6},
                        {"right", {1, 0}, true, 36},
                        {"left", {-1, 0}, true, 24}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RotatableSteam& column = Column<RotatableSteam>({30, 0}, c.direction);
    column.SetIsRunning(true);
    Wait(0.6f);
    ASSERT_NEAR(Length(column, c.horizontal), 6.0f, 0.01f);
    column.SetIsRunning(false);
    auto far = [&] {
      const engine::Bounds b = column.bounds();
      if (c.horizontal) return c.direction.x > 0 ? b.Max().x : b.Min().x;
      return c.direction.y > 0 ? b.Max().y : b.Min().y;
    };
    const float farEnd = far();
    EXPECT_NEAR(farEnd, c.farEnd, 0.01f);
    Wait(0.5f);
    EXPECT_GT(Length(column, c.horizontal), 0.5f);
    Wait(0.12f);
    EXPECT_FLOAT_EQ(Length(column, c.horizontal), 0.0f) << "run out";
    EXPECT_FLOAT_EQ(far(), farEnd) << "the far end never moved";
    Wait(0.5f);
    EXPECT_FLOAT_EQ(far(), farEnd) << "the empty box stays where it ran out";
    engine::DestroyNow(&column.Object());
  }
}

TEST_F(VentTest, AColumnWhoseSpawnPointIsWithinAUnitOfAWallStartsAtTheWall) {
  Wall({-1.5f, 5}, {2, 4});   // right face at x = -0.5, half a unit behind the spawn point
  RotatableSteam& near = Column<RotatableSteam>({0, 5}, {1, 0});
  EXPECT_NEAR(near.bounds().center.x, -0.5f, 1e-3f);
  Wall({28.5f, 5}, {2, 4});   // right face at x = 29.5, 1.5 units behind
  RotatableSteam& far = Column<RotatableSteam>({31, 5}, {1, 0});
  EXPECT_FLOAT_EQ(far.bounds().center.x, 31.0f) << "a wall beyond the unit is not looked for";
}

TEST_F(VentTest, BubblesNeverRiseAboveTheWaterWhateverTheCeiling) {
  PixelRoom& room = MakeRoom();
  RoomWater& water = MakeWater(3.0f, &room);
  room.m_water = engine::Ref<RoomWater>(water);
  engine::SceneObject& universe = m_engine.CreateObject("Universe");
  universe.AddComponent<test::UniverseStub>().room = engine::Ref<PixelRoom>(room);
  Wall({5, 12.5f}, {4, 1});   // a ceiling well above the surface

  UnderwaterBubbles& bubbles = Column<UnderwaterBubbles>({5, 0}, {0, 1});
  bubbles.SetIsRunning(true);
  float top = 0.0f;
  for (int i = 0; i < 120; ++i) {
    Step();
    top = std::max(top, bubbles.bounds().Max().y);
  }
  EXPECT_FLOAT_EQ(top, water.waterLevel());
  EXPECT_FLOAT_EQ(water.waterLevel(), 3.0f);

  // Without water in the active room they rise to the ceiling.
  room.m_water.Reset();
  Wait(1.0f);
  EXPECT_FLOAT_EQ(bubbles.bounds().Max().y, 12.0f);
}

TEST_F(VentTest, TheHeroTouchingAColumnsEdgeCountsAsTouchingIt) {
  MakeQuib(1, 3);
  const engine::Bounds hero = HeroController().bounds();
  // Stopped columns: zero-length boxes at their spawn points, one on his left edge, one a hair beyond it.
  RotatableSteam& onEdge = Column<RotatableSteam>({hero.Min().x, hero.center.y}, {1, 0});
  RotatableSteam& apart = Column<RotatableSteam>({hero.Min().x - 0.01f, hero.center.y}, {1, 0});
  Step();
  EXPECT_TRUE(onEdge.isTriggeringQuib());
  EXPECT_FALSE(apart.isTriggeringQuib());
  EXPECT_EQ(m_contacts, std::vector<bool>{true});

  onEdge.Object().SetActive(false);
  EXPECT_FALSE(onEdge.isTriggeringQuib()) << "a disabled column touches no one";
  EXPECT_EQ(m_contacts, (std::vector<bool>{true, false}));
}

TEST_F(VentTest, TheAxisIsTheNearestOfTheFourDirections) {
  struct Case {
    engine::Vec2 direction;
    RotatableSteam::Direction axis;
  };
  const Case cases[] = {{{1, 0}, RotatableSteam::Direction::Right},  {{-1, 0.5f}, RotatableSteam::Direction::Left},
                        {{0.2f, -1}, RotatableSteam::Direction::Down}, {{0, 1}, RotatableSteam::Direction::Up},
                        {{1, 1}, RotatableSteam::Direction::Up},      {{1, -1}, RotatableSteam::Direction::Down},
                        {{0, 0}, RotatableSteam::Direction::Up}};
  for (const Case& c : cases)
    EXPECT_EQ(RotatableSteam::DetermineAxisDirection(c.direction), c.axis) << c.direction.x << ", " << c.direction.y;
}

TEST_F(VentTest, AVerticalColumnGivenAnotherDirectionWarnsAndGoesUp) {
  engine::test::LogCapture log;
  VerticalSteam& column = Column<VerticalSteam>({40, 0}, {1, 0});
  EXPECT_TRUE(log.HasContaining(engine::LogLevel::Warning,
                                " VerticalSteam is expecting to move only up! Instead, got direction (1"));
  column.SetIsRunning(true);
  Wait(0.5f);
  EXPECT_NEAR(column.bounds().Max().y, 5.0f, 0.2f);
  EXPECT_FLOAT_EQ(column.bounds().Size().x, 2.0f);
}

}  // namespace
}  // namespace game
