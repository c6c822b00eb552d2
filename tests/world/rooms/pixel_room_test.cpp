// A room's area from its one tile map, the lookup of that map, the terrain built at the first frame, and
// the universe of a level scene opened before the boot.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/contracts/i_universe.h"
#include "core/controllers/box.h"
#include "engine/core/scene/scene_manager.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/rigidbody.h"
#include "framework/startup/app_startup.h"
#include "tests/support/log_capture.h"
#include "tests/world/rooms/level_fixture.h"

namespace game::test {
namespace {

using engine::LogLevel;

// The smallest IMovingPlatform a room can collect. The tests only count these, so hits are ignored
// and the box keeps its default value.
struct PlatformStub final : engine::Component, IMovingPlatform {
  Box deck;
  void HandleHit(engine::SceneObject&) override {}
  const IBox& box() const override { return deck; }
};

// PixelRoom is added before either platform exists, so the count of 1 shows that adding the
// component doesn't fix the list. Init and Exit are called directly; neither a World nor a frame
// step is involved.
TEST(PixelRoomTest, EachActivationCollectsTheMovingPlatformsPresentThen) {
  LevelRig r;
  engine::SceneObject& o = engine::SceneObject::Create("Room");
  LevelRig::AddTileMap(o, "Tilemap", 32, 18);
  PixelRoom& room = o.AddComponent<PixelRoom>();
  engine::SceneObject::Create("first", &o).AddComponent<PlatformStub>();
  room.Init();
  ASSERT_EQ(room.movingPlatforms().size(), 1u);

  // A platform that appears while the room is inactive (a pooled block placed again) is found next time.
  engine::SceneObject::Create("second", &o).AddComponent<PlatformStub>();
  EXPECT_EQ(room.movingPlatforms().size(), 1u) << "collected once per activation";
  room.Exit();
  room.Init();
  // Re-entry rebuilds the list instead of appending to it: "first" is found again, yet the count
  // is 2, not 3.
  EXPECT_EQ(room.movingPlatforms().size(), 2u);
}

TEST(PixelRoomTest, TheAreaComesFromThePositionAndTheOneTileMap) {
  struct Case {
    const char* name;
    const char* holder;   // where the map sits: a child's name, or "" for the room itself
    engine::Vec2 at;
    int w, h;
    engine::Vec2 min, max;
  };
  const Case cases[] = {
      {"child Tilemap", "Tilemap", {0, 0}, 32, 18, {-0.5f, -0.5f}, {31.5f, 17.5f}},
      {"child TilemapScale", "TilemapScale", {32, 0}, 48, 18, {31.5f, -0.5f}, {79.5f, 17.5f}},
      {"on the room", "", {80, 0}, 32, 27, {79.5f, -0.5f}, {111.5f, 26.5f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::test::LogCapture log;
    LevelRig r;
    engine::SceneObject& o = engine::SceneObject::Create("Room");
    // The room stays inactive and no frame is stepped, so its bounds must be available before it
    // is ever entered.
    o.SetActive(false);
    o.GetTransform().SetPosition({c.at.x, c.at.y, 0.0f});
    if (*c.holder != '\0') {
      LevelRig::AddTileMap(o, c.holder, c.w, c.h).Object().SetActive(false);   // inactive maps count too
    } else {
      engine::TileMap& map = o.AddComponent<engine::TileMap>();
      engine::TileMapLayer layer;
      // One string per row, one character per column: the 32x27 case needs 27 strings of 32
      // characters, and swapping the two would turn the area on its side.
      layer.rows.assign(static_cast<std::size_t>(c.h), std::string(static_cast<std::size_t>(c.w), '.'));
      map.SetLayers({layer});
    }
    PixelRoom& room = o.AddComponent<PixelRoom>();
    const engine::Bounds b = room.ComputeBounds();
    EXPECT_EQ(b.Min(), (engine::Vec3{c.min.x, c.min.y, 0.0f}));
    EXPECT_EQ(b.Max(), (engine::Vec3{c.max.x, c.max.y, 0.0f}));
    struct Probe { engine::Vec2 p; float padding; bool inside; };
    // For the first case, x = -0.51 lies outside the edge at -0.5, but padding 0.02 moves that
    // edge to -0.52. In the last probe y = 18.0 stays outside, as padding 0.4 only lifts the top
    // from 17.5 to 17.9.
    const Probe probes[] = {
        {c.min, 0.0f, true},                              // edges count as inside
        {c.max, 0.0f, true},
        {{c.min.x - 0.01f, c.min.y}, 0.0f, false},
        {{c.min.x - 0.01f, c.min.y}, 0.02f, true},        // padding grows every side
        {{c.max.x, c.max.y + 0.5f}, 0.4f, false},
    };
    for (const Probe& p : probes) EXPECT_EQ(room.Contains(p.p, p.padding), p.inside) << p.p.x << ", " << p.p.y;
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
  }
}

TEST(PixelRoomTest, ARoomWithoutExactlyOneTileMapIsAnErrorAndWithoutOneIsNeverEntered) {
  for (const int maps : {0, 2}) {
    SCOPED_TRACE(maps);
    engine::test::LogCapture log;
    LevelRig r;
    r.Build();
    // A room that would hold the start position, with no map or two of them.
    engine::SceneObject& section = *engine::Engine::Current().Scenes().FindObject("Section1");
    engine::SceneObject& odd = engine::SceneObject::Create("Odd", &section);
    // Odd and Room1 both cover the start at (3, 2), so sibling order decides which one is entered.
    odd.GetTransform().SetSiblingIndex(0);   // searched first
    odd.SetActive(false);
    // The holder has the expected name but carries no map itself. With none below it, the name
    // alone must not pass for a map.
    engine::SceneObject& holder = engine::SceneObject::Create("Tilemap", &odd);
    // Both maps have the same size and place, so the area holds the start whichever one the room
    // picks.
    for (int i = 0; i < maps; ++i) LevelRig::AddTileMap(holder, i == 0 ? "A" : "B", 40, 18);
    odd.AddComponent<PixelRoom>();
    r.StartLevel();
    EXPECT_TRUE(log.HasContainingAll(LogLevel::Error, {"Room Forest/Section1/Odd", std::to_string(maps) + " tile maps"}));
    // Without a map the search passes over Odd and goes on to Room1; with two, the error is logged
    // but the room is still entered.
    EXPECT_EQ(r.ActiveName(), maps == 0 ? "Room1" : "Odd");
    EXPECT_EQ(log.Count(LogLevel::Error), 1);   // looked up once
  }
}

TEST(PixelRoomTest, TheFirstFrameBuildsTheTerrainBehindOnItsLayerWithAKinematicBody) {
  engine::test::LogCapture quiet;
  LevelRig r;
  engine::SceneObject& o = engine::SceneObject::Create("Room");
  engine::TileMap& map = LevelRig::AddTileMap(o, "Tilemap", 4, 3);
  // AddTileMap fills the grid with empty tiles, so these two give the terrain something to build
  // colliders from.
  map.SetTile(0, 0, 0, '#');
  map.SetTile(0, 1, 0, '#');
  // Starts at a depth other than the expected -1, so the check below can tell that the room moved
  // the map.
  map.GetTransform().SetLocalPosition({0.0f, 0.0f, 2.0f});
  PixelRoom& room = o.AddComponent<PixelRoom>();
  EXPECT_EQ(room.tilemap(), &map);
  // Init is never called here: the first frame of an active room is enough to build its terrain.
  r.Step();
  EXPECT_TRUE(map.IsBuilt());
  EXPECT_EQ(map.GetTransform().LocalPosition(), (engine::Vec3{0.0f, 0.0f, -1.0f}));
  const std::vector<engine::MeshCollider*> colliders = map.Colliders();
  ASSERT_FALSE(colliders.empty());
  for (engine::MeshCollider* c : colliders) EXPECT_EQ(c->Object().Layer(), 10);
  // The test adds no body itself, so finding one shows that it came with the terrain.
  engine::Rigidbody* body = map.Object().GetComponent<engine::Rigidbody>();
  ASSERT_NE(body, nullptr);
  EXPECT_TRUE(body->IsKinematic());
  EXPECT_TRUE(room.keyActionKeys().empty());
}

// The boot scene loads only when the level asks for it and the app has not started yet; either
// condition alone leaves the level in place.
TEST(UniverseTest, ALevelSceneOpenedBeforeTheBootLoadsTheBootScene) {
  struct Case { bool started; bool loadStartLevel; bool boots; };
  for (const Case c : {Case{false, true, true}, Case{true, true, false}, Case{false, false, false}}) {
    SCOPED_TRACE(std::to_string(c.started) + std::to_string(c.loadStartLevel));
    engine::test::LogCapture log;
    LevelRig r;
    std::vector<std::string> loaded;
    engine::Engine::Current().Scenes().SetBuildList({"init", "title"});
    // Stands in for real scene building and records each requested name, so the test can see which
    // scene was loaded.
    engine::Engine::Current().Scenes().SetBuilder([&loaded](engine::Scene&, const std::string& name, int) {
      loaded.push_back(name);
      return true;
    });
    AppStartup::SetAppStarted(c.started);
    engine::SceneObject& o = engine::SceneObject::Create("Level");
    // Kept inactive until m_loadStartLevel is set, because the universe reads the flag on
    // activation.
    o.SetActive(false);
    Universe& universe = o.AddComponent<Universe>();
    universe.m_loadStartLevel = c.loadStartLevel;
    o.SetActive(true);
    EXPECT_EQ(Universe::instance(), &universe);
    // Read before the step, since the boot scene then replaces the level and the reference would
    // no longer be valid. The request is cleared only when it is acted on; with the app already
    // started it stays true.
    EXPECT_EQ(universe.m_loadStartLevel, c.loadStartLevel && !c.boots);   // asked once only
    r.Step();   // the boot scene replaces the level
    EXPECT_EQ(loaded, c.boots ? std::vector<std::string>{"init"} : std::vector<std::string>{});
    EXPECT_EQ(log.Has(LogLevel::Info, "Universe determined we should normal start."), c.boots);
    // The started flag is static and outlives the rig, so it is reset for the next case and for
    // later tests.
    AppStartup::SetAppStarted(false);
  }
}

}  // namespace
}  // namespace game::test
