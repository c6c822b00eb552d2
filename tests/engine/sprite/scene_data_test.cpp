// Sprites and tile maps as scene files write them: the registered names and field keys data authors use.

#include <gtest/gtest.h>

#include "engine/core/data/scene_file_reader.h"
#include "engine/core/scene/scene.h"
#include "engine/core/scene/scene_manager.h"
#include "engine/core/scene/scene_object.h"
#include "engine/physics/mesh_collider.h"
#include "engine/sprite/frame_sprite.h"
#include "engine/sprite/sprite_animator.h"
#include "engine/sprite/tile_map.h"
#include "tests/engine/sprite/sprite_test_support.h"
#include "tests/support/log_capture.h"

namespace engine {
namespace {

class SceneDataTest : public test::SpriteTest {};

TEST_F(SceneDataTest, RoomSceneBuildsItsTerrainAndPlaysItsHero) {
  test::LogCapture log;
  Scene& scene = m_engine.Scenes().NewScene("room", -1);
  ASSERT_TRUE(ReadSceneFile(m_engine, scene, std::string(QUIB_TEST_FIXTURES) + "/scenes/room.json", "data/scenes/room.json"));
  m_engine.WakeTrees(scene.Roots());
  Step();

  SceneObject* tilemap = scene.Roots()[0]->FindChild("Tilemap");
  ASSERT_NE(tilemap, nullptr);
  TileMap* map = tilemap->GetComponent<TileMap>();
  ASSERT_NE(map, nullptr);
  EXPECT_TRUE(map->IsBuilt());
  ASSERT_NE(tilemap->FindChild("Ground/Collider 0_0"), nullptr);
  EXPECT_EQ(tilemap->FindChild("Ground/Collider 0_0")->Layer(), 10);   // chunks start on the map's layer
  EXPECT_EQ(tilemap->FindChild("Deco/Collider 0_0"), nullptr);

  // The one bad character is named with the scene file and the key path of its layer.
  ASSERT_EQ(log.Count(LogLevel::Error), 1) << ::testing::PrintToString(log.Texts(LogLevel::Error));
  EXPECT_TRUE(log.HasContaining(LogLevel::Error,
                                "data/scenes/room.json: objects[0].children[0].components[0].fields.m_layers[0]: "
                                "layer \"Ground\" row 1 column 1: unknown tile character '?'"))
      << log.Texts(LogLevel::Error)[0];

  SceneObject* hero = scene.Roots()[1];
  const SpriteAnimator* animator = hero->GetComponent<SpriteAnimator>();
  ASSERT_NE(animator, nullptr);
  EXPECT_TRUE(animator->IsPlaying("run"));
  EXPECT_EQ(hero->GetComponent<FrameSprite>()->frame(), "run_0");
}

}  // namespace
}  // namespace engine
