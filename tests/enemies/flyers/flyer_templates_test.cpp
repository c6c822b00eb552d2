// The shipped flyers from their templates, graphs and stat rows: they load cleanly and fly, the path
// pisky follows its placement's waypoints, and the bubble starts along its placement's diagonal.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "enemies/core/npc_parameters.h"
#include "enemies/flyers/flower_pisky_with_waypoints.h"
#include "tests/enemies/shipped_enemy_fixture.h"

namespace game {
namespace {

class FlyerTemplatesTest : public test::ShippedEnemyTest {};

TEST_F(FlyerTemplatesTest, EachFlyerLoadsCleanlyAndFliesWithoutFalling) {
  for (const char* id : {"FlowerPisky", "MustyBat", "NoxBubble"}) {
    SCOPED_TRACE(id);
    engine::test::LogCapture log;
    Npc& enemy = Place(id, {0, 4});
    Step(30);
    for (const std::string& line : log.Texts(engine::LogLevel::Error)) ADD_FAILURE() << line;
    for (const std::string& line : log.Texts(engine::LogLevel::Warning)) ADD_FAILURE() << line;
    EXPECT_GT(std::abs(At(enemy).x), 0.3f);   // it moved
    EXPECT_GT(At(enemy).y, 2.5f);             // and stayed in the air
    engine::Destroy(&enemy.Object());
    Step();
  }
}

TEST_F(FlyerTemplatesTest, ThePathPiskyFliesToEachOfItsWaypoints) {
  engine::test::LogCapture log;
  engine::SceneObject& placement = Point("PiskyPath", {0, 0});
  auto& path = placement.AddComponent<FlowerPiskyWithWaypointsParameters>();
  const engine::Vec2 points[] = {{-3, 3}, {3, 3}, {0, 6}};
  for (engine::Vec2 p : points) path.waypoints.emplace_back(&Point("waypoint", p, &placement));
  path.speed = 6;
  path.waypointWaitTime = 0.1f;
  std::vector<DoodadParameters*> parameters{&path};
  Npc& pisky = Place("FlowerPiskyPath", {0, 3}, &parameters);
  for (engine::Vec2 p : points) {
    // The flight ends within about a unit of the waypoint at this speed (the library's arrival test).
    EXPECT_TRUE(StepUntil([&] { return std::abs(At(pisky).x - p.x) < 1.0f && std::abs(At(pisky).y - p.y) < 1.0f; },
                          240));
  }
  for (const std::string& line : log.Texts(engine::LogLevel::Error)) ADD_FAILURE() << line;
  for (const std::string& line : log.Texts(engine::LogLevel::Warning)) ADD_FAILURE() << line;
}

TEST_F(FlyerTemplatesTest, TheBubbleStartsAlongItsPlacementsDiagonal) {
  engine::SceneObject& placement = Point("BubblePlacement", {0, 0});
  auto& diagonal = placement.AddComponent<DiagonalDirectionParameter>();
  diagonal.m_startingDirection = DiagonalDirection::topLeft;
  std::vector<DoodadParameters*> parameters{&diagonal};
  Npc& bubble = Place("NoxBubble", {0, 4}, &parameters);
  Step(2);
  EXPECT_LT(VelocityOf(bubble).x, 0.0f);
  EXPECT_GT(VelocityOf(bubble).y, 0.0f);
}

}  // namespace
}  // namespace game
