// The shipped levels read as the world expects them: every level row starts in a room of a scene the
// build list has, every room carries exactly one tile map where the room's area is measured from, rooms
// that meet touch without gap or overlap and with the floor at the same height on both sides, each
// room's placement list is the one its placements give, and a preloaded level's rooms wait inactive.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/register_all_types.h"
#include "engine/core/engine.h"
#include "engine/core/reflect/type_registry.h"
#include "engine/core/resources/resource_cache.h"
#include "engine/core/scene/scene.h"
#include "engine/core/scene/scene_manager.h"
#include "engine/core/scene/scene_object.h"
#include "engine/sprite/tile_map.h"
#include "framework/startup/app_startup.h"
#include "objects/placement/doodad_placement_manager.h"
#include "tests/support/log_capture.h"
#include "world/level/level_database.h"
#include "world/rooms/pixel_room.h"
#include "world/rooms/world.h"

namespace {

using engine::LogLevel;

constexpr int TERRAIN_LAYER = 10;

/// One room as loaded: where its area lies and the height of its floor at each of its two side columns
/// (the top of the topmost solid or slope tile counted from the bottom; -1 for an open column).
struct RoomView {
  game::PixelRoom* room = nullptr;
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  int leftFloor = -1, rightFloor = -1;
};

/// The top of the ground of one column: the first row from the bottom holding no terrain, where the
/// hero stands when he walks across that column.
int FloorTop(const engine::TileMap& map, int column) {
  int j = 0;
  while (j < map.height()) {
    const char c = map.GetTile(0, column, j);
    if (c != '#' && c != '/' && c != '\\') break;
    ++j;
  }
  return j == 0 ? -1 : j;
}

class LevelContentTest : public ::testing::Test {
protected:
  LevelContentTest() : m_cache(QUIB_CONTENT_DIR_DEFAULT) {
    m_engine.App().GetState().headless = true;
    m_engine.App().GetState().contentPath = QUIB_CONTENT_DIR_DEFAULT;
    engine::TypeRegistry& registry = m_engine.Service<engine::TypeRegistry>();
    engine::TypeRegistry::SetCurrent(&registry);
    app::RegisterAllTypes(registry);
    m_cache.SetRegistry(&registry);
    m_engine.Scenes().LoadBuildList(std::string(QUIB_CONTENT_DIR_DEFAULT) + "/build.json");
    // As in play: the level scene arrives after the start, so its universe does not send the game home.
    game::AppStartup::SetAppStarted(true);
  }
  ~LevelContentTest() override {
    game::AppStartup::SetAppStarted(false);
    engine::TypeRegistry::SetCurrent(nullptr);
  }

  /// Opens a level scene and gathers its rooms, inactive ones included, in tree order.
  std::vector<RoomView> OpenLevel(const std::string& scene) {
    std::vector<RoomView> rooms;
    if (!m_engine.Scenes().LoadScene(scene)) return rooms;
    m_engine.Scenes().ProcessEndOfFrame();
    for (engine::SceneObject* root : m_engine.Scenes().ActiveScene().Roots()) {
      for (game::PixelRoom* room : root->GetComponentsInChildren<game::PixelRoom>(true)) {
        RoomView v;
        v.room = room;
        const engine::Bounds b = room->ComputeBounds();
        v.x0 = b.Min().x;
        v.y0 = b.Min().y;
        v.x1 = b.Max().x;
        v.y1 = b.Max().y;
        if (const engine::TileMap* map = room->tilemap()) {
          v.leftFloor = FloorTop(*map, 0);
          v.rightFloor = FloorTop(*map, map->width() - 1);
        }
        rooms.push_back(v);
      }
    }
    return rooms;
  }

  std::vector<game::World*> Worlds() {
    std::vector<game::World*> worlds;
    for (engine::SceneObject* root : m_engine.Scenes().ActiveScene().Roots())
      root->GetComponentsInChildren(worlds, true);
    return worlds;
  }

  engine::Engine m_engine;
  engine::ResourceCache m_cache;
};

TEST_F(LevelContentTest, EveryLevelStartsInARoomOfAScenedLevelAndItsRoomsFitTogether) {
  engine::AssetRef<game::LevelDatabase> table = m_cache.LoadFile<game::LevelDatabase>("assets/levels.json");
  ASSERT_TRUE(table);
  ASSERT_FALSE(table->m_levelData.empty());

  for (const game::LevelData& row : table->m_levelData) {
    SCOPED_TRACE(row.m_title);
    ASSERT_GE(m_engine.Scenes().BuildIndexOf(row.m_preloadedSceneName), 0)
        << row.m_preloadedSceneName << " is not in data/build.json";

    engine::test::LogCapture log;
    const std::vector<RoomView> rooms = OpenLevel(row.m_preloadedSceneName);
    ASSERT_FALSE(rooms.empty());
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << "the scene reads cleanly";

    // The start: inside a room, on the gameplay plane.
    const engine::Vec2 start = row.m_startPosition;
    int holding = 0;
    for (const RoomView& r : rooms)
      if (start.x >= r.x0 && start.x <= r.x1 && start.y >= r.y0 && start.y <= r.y1) ++holding;
    EXPECT_GE(holding, 1) << "start (" << start.x << ", " << start.y << ") is in no room";

    for (const RoomView& r : rooms) {
      const std::string name = r.room->ToString();
      SCOPED_TRACE(name);
      // Exactly one tile map, the one the area is measured from, at the room's own position on the
      // terrain layer.
      std::vector<engine::TileMap*> maps;
      r.room->Object().GetComponentsInChildren(maps, true);
      EXPECT_EQ(maps.size(), 1u);
      if (maps.size() != 1) continue;
      EXPECT_EQ(r.room->tilemap(), maps[0]);
      const engine::Vec3 local = maps[0]->GetTransform().LocalPosition();
      EXPECT_EQ(local.x, 0.0f);
      EXPECT_EQ(local.y, 0.0f);
      EXPECT_EQ(maps[0]->Object().Layer(), TERRAIN_LAYER);
      EXPECT_GT(r.x1 - r.x0, 0.0f);
      EXPECT_GT(r.y1 - r.y0, 0.0f);

      // The placement list is what the placements below the manager give, in order.
      auto* manager = r.room->Object().GetComponent<game::DoodadPlacementManager>();
      EXPECT_NE(manager, nullptr);
      if (manager == nullptr) continue;
      const std::vector<engine::Ref<game::DoodadPlacement>> authored = manager->m_childPlacements;
      manager->RefreshPlacementArray();
      EXPECT_EQ(authored.size(), manager->m_childPlacements.size());
      for (std::size_t i = 0; i < std::min(authored.size(), manager->m_childPlacements.size()); ++i) {
        EXPECT_NE(authored[i].Get(), nullptr) << "placement " << i;
        EXPECT_EQ(authored[i].Get(), manager->m_childPlacements[i].Get()) << "placement " << i;
      }
    }

    // Rooms side by side share their edge exactly, with the floor at one height across it; rooms whose
    // spans overlap sideways and vertically would both hold the hero.
    for (std::size_t a = 0; a < rooms.size(); ++a) {
      for (std::size_t b = 0; b < rooms.size(); ++b) {
        if (a == b) continue;
        const RoomView& left = rooms[a];
        const RoomView& right = rooms[b];
        if (left.x0 > right.x0) continue;
        const bool verticallyTogether = left.y0 < right.y1 && right.y0 < left.y1;
        if (!verticallyTogether) continue;
        SCOPED_TRACE(left.room->ToString() + " | " + right.room->ToString());
        EXPECT_LE(left.x1, right.x0) << "the rooms overlap";
        const bool meet = std::fabs(left.x1 - right.x0) < 1.0f;
        if (!meet) continue;
        EXPECT_EQ(left.x1, right.x0) << "a gap or overlap of less than a tile between the rooms";
        EXPECT_EQ(left.y0 + float(left.rightFloor), right.y0 + float(right.leftFloor))
            << "the floor steps at the shared edge";
      }
    }

    // A preloaded level keeps every room inactive until the world activates the hero's.
    for (game::World* world : Worlds()) {
      if (!world->m_preloadEntireLevel) continue;
      for (const RoomView& r : rooms) EXPECT_FALSE(r.room->Object().ActiveSelf()) << r.room->ToString();
    }
  }
}

}  // namespace
