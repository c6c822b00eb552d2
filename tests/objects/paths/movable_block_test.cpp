// A block riding the route (0, 0), (4, 0), (4, 3) on the real physics step, with no gameplay manager.
#include "objects/paths/movable_block.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/contracts/i_quib.h"
#include "engine/physics/collider.h"
#include "engine/sprite/tile_map.h"
#include "framework/events/event_bus.h"
#include "framework/events/game_events.h"
#include "framework/events/id_event.h"
#include "objects/platforms/moving_platform.h"
#include "tests/engine/physics/physics_scene.h"
#include "tests/support/log_capture.h"
#include "world/rooms/pixel_room.h"

namespace game {
namespace {

// The least a block needs to see a hero: a transform and a level. The level is simply the form the
// test sets, so weight can be tested without the real hero.
struct HeroStub final : engine::Component, IQuib {
  int form = 1;
  engine::Transform& quibTransform() const override { return GetTransform(); }
  int level() const override { return form; }
};

// Each case builds its own room, so no block, route or hero carries over. The helpers return the
// block before OnInit, leaving the test free to change its fields first.
struct BlockRoom {
  engine::test::PhysicsScene scene;

  /// The block at the route's start with one moving part (a 3 x 1 deck), not yet initialised.
  MovableBlock& Block(float cycle, bool pingPong = false, bool loop = false) {
    engine::SceneObject& o = scene.engine.CreateObject("Block A");
    MovableBlock& b = o.AddComponent<MovableBlock>();
    // The legs measure 4 and 3, so the route is 7 units long; the tests pick their cycle times
    // from that.
    for (const engine::Vec3 p : {engine::Vec3{0, 0, 0}, engine::Vec3{4, 0, 0}, engine::Vec3{4, 3, 0}})
      b.m_wayPoints.emplace_back(&scene.Object("waypoint", p));
    b.m_secondsForOneCycle = cycle;
    b.m_pingPong = pingPong;
    b.m_loop = loop;
    // The deck is a child of the block and carries the MovingPlatform, through which the tests
    // read each step's move by way of allMovingParts().
    scene.Box("deck", {0, 0, 0}, {3, 1, 1}, 10, false, &o).Object().AddComponent<MovingPlatform>();
    return b;
  }
  static engine::Vec3 At(MovableBlock& b) { return b.GetTransform().Position(); }

  /// A block of kind T inside a room whose terrain sits on layer 0: its tiles are a 3 x 1 map of solid
  /// tiles in a child authored on layer 0 too, so only the block's set-up can put them on the terrain layer.
  template <class T>
  T& TileBlock() {
    engine::SceneObject& roomObject = scene.engine.CreateObject("Room");
    room = &roomObject.AddComponent<PixelRoom>();
    engine::SceneObject& o = scene.engine.CreateObject("Block A", &roomObject);
    T& b = o.AddComponent<T>();
    engine::SceneObject& tiles = scene.engine.CreateObject("Tiles", &o);
    engine::TileMap& map = tiles.AddComponent<engine::TileMap>();
    engine::TileMapLayer layer;
    layer.name = "Ground";
    layer.rows = {"###"};
    map.SetLayers({layer});
    b.m_tilemap = engine::Ref<engine::TileMap>(&map);
    for (const engine::Vec3 p : {engine::Vec3{0, 0, 0}, engine::Vec3{4, 0, 0}})
      b.m_wayPoints.emplace_back(&scene.Object("waypoint", p));
    b.m_secondsForOneCycle = 4.0f;
    return b;
  }
  std::vector<engine::Collider*> TileColliders(MovableBlock& b) {
    return b.m_tilemap->Object().GetComponentsInChildren<engine::Collider>(true);
  }
  // Set only by TileBlock; it stays null in a room that was filled by Block.
  PixelRoom* room = nullptr;
};

// In a cycle of 7 seconds the route of 7 units gives speed 1. Ping-pong covers it twice, 14 / 7 =
// 2. The loop adds the way back from (4, 3) to (0, 0), which is 5 long, so 12 / 7.
TEST(MovableBlock, ItsSpeedRunsTheWholeRouteInOneCycle) {
  struct Case {
    const char* name;
    bool pingPong, loop;
    float speed;
  };
  const Case cases[] = {
      {"ping-pong: there and back", true, false, 2.0f},
      {"loop: round to the start", false, true, 12.0f / 7.0f},
      {"once", false, false, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BlockRoom room;
    MovableBlock& b = room.Block(7.0f, c.pingPong, c.loop);
    b.OnInit();
    EXPECT_FLOAT_EQ(b.idealSpeed(), c.speed);
  }
}

// Speed is distance over cycle time, so a cycle of zero has no usable speed. The block must warn
// with its name and the field's, keep speed 0 and stay exactly where it is.
TEST(MovableBlock, ACycleOfNoTimeIsRefusedAndTheBlockStaysPut) {
  engine::test::LogCapture log;
  BlockRoom room;
  MovableBlock& b = room.Block(0.0f, true);
  b.OnInit();
  room.scene.Steps(20);
  EXPECT_TRUE(log.HasContainingAll(engine::LogLevel::Warning, {"Block A", "m_secondsForOneCycle"}));
  EXPECT_EQ(b.idealSpeed(), 0.0f);
  EXPECT_EQ(BlockRoom::At(b), (engine::Vec3{0, 0, 0}));
  EXPECT_EQ(b.allMovingParts().front()->lastMove(), (engine::Vec2{0, 0})) << "it reports standing still";
}

TEST(MovableBlock, PassingAPointWithinAStepKeepsTheStepsWholeDistance) {
  BlockRoom room;
  MovableBlock& b = room.Block(7.0f / 15.0f);   // 15 units a second: 0.3 a step
  b.OnInit();
  room.scene.Steps(14);   // 4.2 units: round the corner at (4, 0) and 0.2 up
  EXPECT_NEAR(BlockRoom::At(b).x, 4.0f, 1e-4f);
  EXPECT_NEAR(BlockRoom::At(b).y, 0.2f, 1e-4f);
  // The 14th step starts at x = 3.9, so it moves 0.1 across and 0.2 up. The two parts are added
  // because the straight line between its ends would be shorter than the 0.3 travelled.
  EXPECT_NEAR(b.allMovingParts().front()->lastMove().x + b.allMovingParts().front()->lastMove().y, 0.3f, 1e-4f);
}

TEST(MovableBlock, ItRestsAtEachPointOnlyForStopsLongerThanAMoment) {
  // 7 units at 0.4 a step take 17.5 steps; a stop of 0.5 s is 25 steps at the start and at (4, 0).
  struct Case {
    float stopTime;
    int stepsToTheEnd;
  };
  // With stops: 25 steps of rest, 4 / 0.4 = 10 of travel, 25 of rest, then 3 / 0.4 = 7.5, rounded
  // up to 8. A stop of 0.05 s is ignored, which leaves 17.5 steps, rounded up to 18.
  for (const Case c : {Case{0.5f, 25 + 10 + 25 + 8}, Case{0.05f, 18}}) {
    SCOPED_TRACE(testing::Message() << "stop " << c.stopTime);
    BlockRoom room;
    MovableBlock& b = room.Block(7.0f / 20.0f);   // 20 units a second
    b.m_waypointStopTime = c.stopTime;
    b.OnInit();
    int steps = 0;
    // The limit of 200 steps ends the loop even if the block never arrives; arrival means within
    // 1e-4 units, here compared as a square.
    while (steps < 200 && (BlockRoom::At(b) - engine::Vec3{4, 3, 0}).SqrLength() > 1e-8f) {
      room.scene.Steps(1);
      ++steps;
    }
    EXPECT_NEAR(steps, c.stepsToTheEnd, 1);
    EXPECT_FALSE(b.IsEnabled()) << "a route run once ends at its last point";
  }
}

TEST(MovableBlock, AnOnOffBlockGoesToItsFirstPointOnItsStartIdAndToTheSecondOnItsOffId) {
  BlockRoom room;
  MovableBlock& b = room.Block(1.0f);
  b.m_onOffBlock = true;
  b.m_moveOnStart = false;
  b.m_moveOnEventId = "blockOn";
  b.m_offEventId = "blockOff";
  b.OnInit();
  EXPECT_FALSE(b.IsEnabled());
  EventBus::instance().Raise(IdEvent("blockOff"));
  // Sixty steps last longer than the one-second cycle, so a block that failed to stop at its
  // second point would have moved on towards (4, 3).
  room.scene.Steps(60);
  EXPECT_EQ(BlockRoom::At(b), (engine::Vec3{4, 0, 0}));
  EXPECT_FALSE(b.IsEnabled()) << "it stops there";
  EventBus::instance().Raise(IdEvent("blockOn"));
  room.scene.Steps(60);
  EXPECT_EQ(BlockRoom::At(b), (engine::Vec3{0, 0, 0}));
  EXPECT_FALSE(b.IsEnabled());
}

// Form 2 gives the square root of 15/16, about 0.968, and form 3 the square root of 3/4, about
// 0.866. Form 1 leaves the speed alone, and so does form 3 when it is not on the block.
TEST(MovableBlock, TheHeavierFormsSlowItOnlyWhileTheyRideIt) {
  struct Case {
    int form;
    bool rides;
    float modifier;
  };
  const Case cases[] = {{1, true, 1.0f}, {2, true, std::sqrt(1.0f - 1.0f / 16.0f)}, {3, true, std::sqrt(0.75f)},
                        {3, false, 1.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "form " << c.form << (c.rides ? " on it" : " off it"));
    BlockRoom room;
    engine::SceneObject& hero = room.scene.Object("Quib", {0, 1, 0}, 20);
    hero.AddComponent<HeroStub>().form = c.form;
    MovableBlock& b = room.Block(7.0f);
    b.m_slowOnHeavyQuib = true;
    b.OnInit();
    room.scene.Steps(1);
    // The hit tells the moving part who is riding it. The level event is raised in every case, so
    // the last one shows that a change of form alone does not slow the block.
    if (c.rides) b.allMovingParts().front()->HandleHit(hero);
    EventBus::instance().Raise(QuibLevelChangeEvent(c.form));
    EXPECT_NEAR(b.speedModifier(), c.modifier, 1e-5f);
  }
}

TEST(MovableBlock, ItsTilesBecomeTerrainPlatformsOnceAndTheRoomFindsThemAtOnce) {
  engine::test::LogCapture quiet;   // the map has no tile set, and says so
  BlockRoom r;
  MovableBlock& b = r.TileBlock<MovableBlock>();
  EXPECT_TRUE(r.room->movingPlatforms().empty()) << "collected before the block is set up, as in play";
  b.OnInit();
  b.OnInit();   // a pooled or reloaded block is set up again
  const std::vector<engine::Collider*> colliders = r.TileColliders(b);
  ASSERT_FALSE(colliders.empty());
  for (const engine::Collider* c : colliders) {
    EXPECT_EQ(c->Object().Layer(), 10) << c->Object().Name();
    EXPECT_TRUE(c->IsEnabled()) << c->Object().Name();
    // Exactly one, although OnInit ran twice: setting the block up again must find the platform it
    // added before.
    EXPECT_EQ(c->Object().GetComponents<MovingPlatform>().size(), 1u) << c->Object().Name();
  }
  EXPECT_EQ(b.allMovingParts().size(), colliders.size());
  EXPECT_EQ(r.room->movingPlatforms().size(), colliders.size()) << "the room collects the new platforms";
}

// The counterpart to the test above: the map still builds its colliders, but the block switches
// them off and adds no platforms, so it has no moving parts.
TEST(MovableBlock, ABlockWithoutTileCollidersLeavesNoneOnAndAddsNoPlatform) {
  engine::test::LogCapture quiet;
  BlockRoom r;
  MovableBlockNoTilemapCollider& b = r.TileBlock<MovableBlockNoTilemapCollider>();
  b.OnInit();
  const std::vector<engine::Collider*> colliders = r.TileColliders(b);
  ASSERT_FALSE(colliders.empty()) << "the map is built";
  for (const engine::Collider* c : colliders) {
    EXPECT_FALSE(c->IsEnabled()) << c->Object().Name();
    EXPECT_EQ(c->Object().GetComponent<MovingPlatform>(), nullptr) << c->Object().Name();
  }
  EXPECT_TRUE(b.allMovingParts().empty());
}

}  // namespace
}  // namespace game
