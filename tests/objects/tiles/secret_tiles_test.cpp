// The tiles that hide things: two linked secret maps over an alcove (A over x 9.5 .. 13.5, B over
// 12.5 .. 16.5, both y 2.5 .. 5.5, overlapping by a column), and a wall layer that an id opens. The
// code-built hero is moved straight to where each case needs him.
#include <gtest/gtest.h>

#include "framework/events/event_bus.h"
#include "framework/events/id_event.h"
#include "objects/tiles/disappearing_tile_map.h"
#include "objects/tiles/hide_tile_layer_on_event.h"
#include "engine/physics/mesh_collider.h"
#include "engine/render/mesh_renderer.h"
#include "presentation/audio/audio_singleton.h"
#include "tests/objects/tiles/tiles_fixture.h"
#include "tests/support/log_capture.h"

namespace game {
namespace {

// The sound's key in the audio stub's `played` counts.
constexpr const char* REVEAL = "HiddenAreaReveal";

// The constructor lays out two secret maps that name each other as linked and a hero who starts
// away from them. HeroAt puts him at a point and steps once so the maps can notice him, after
// which the tests read whether each map is hidden, how opaque its material is and how often the
// reveal sound was played. The last test uses only a wall of its own and the event bus.
class SecretTilesTest : public test::TilesTest {
protected:
  SecretTilesTest() {
    FromTemplate<AudioSingleton>("templates/audio/audio_singleton.json", {});
    m_a = &Secret("A", 10.0f);
    m_b = &Secret("B", 13.0f);
    // Each map refers to the other, so both must exist before either can be linked. The link is
    // needed in both directions for either one to reveal its neighbour.
    m_a->m_linkedTileMaps.emplace_back(m_b);
    m_b->m_linkedTileMaps.emplace_back(m_a);
    MakeQuib(1, 3, -5.0f);
    Step(2);
  }
  // `left` is the middle of the first column, half a tile in from the edge: 10 with four columns
  // covers 9.5 to 13.5.
  DisappearingTileMap& Secret(const char* name, float left) {
    engine::TileMap& map = Map(name, {left, 3.0f}, {"####", "####", "####"});
    DisappearingTileMap& secret = map.Object().AddComponent<DisappearingTileMap>();
    secret.m_tileMap = engine::Ref<engine::TileMap>(&map);
    return secret;
  }
  // The default height of 3.5 lies within both maps, so x alone decides which of them he is in.
  void HeroAt(float x, float y = 3.5f) {
    HeroController().SetPosition({x, y});
    Step();
  }
  // Needs a map that already has its material. One without a tile map has none, as a later test
  // shows.
  static float Alpha(const DisappearingTileMap& m) { return m.tileMapMaterial()->color().a; }

  DisappearingTileMap* m_a = nullptr;
  DisappearingTileMap* m_b = nullptr;
};

TEST_F(SecretTilesTest, TheyNeverBlockAndShareOneMaterialAMap) {
  engine::TileMap& map = *m_a->m_tileMap;
  ASSERT_FALSE(map.Colliders().empty());
  for (const engine::MeshCollider* c : map.Colliders()) {
    EXPECT_TRUE(c->IsTrigger());
    EXPECT_EQ(c->Object().Layer(), 12);
  }
  ASSERT_NE(m_a->tileMapMaterial(), nullptr);
  for (const engine::MeshRenderer* r : map.Renderers()) EXPECT_EQ(r->sharedMaterial(), m_a->tileMapMaterial());
  // The maps are linked but each has its own material, so fading one does not by itself change the
  // other.
  EXPECT_NE(m_a->tileMapMaterial(), m_b->tileMapMaterial());
}

TEST_F(SecretTilesTest, LinkedMapsOpenTogetherWithOneSoundAndCloseWhenHeLeavesBoth) {
  engine::test::LogCapture logs;
  HeroAt(11.0f);
  EXPECT_FALSE(m_a->isHidden());
  EXPECT_FALSE(m_b->isHidden()) << "revealed by its link";
  EXPECT_EQ(m_audio->played[REVEAL], 1);
  EXPECT_TRUE(logs.Has(engine::LogLevel::Info, "Hidden area revealed: A"));
  HeroAt(13.0f);   // in both
  // A no longer holds him, yet it stays open because its linked map still does.
  HeroAt(15.0f);   // in B alone
  EXPECT_FALSE(m_a->isHidden());
  EXPECT_EQ(m_audio->played[REVEAL], 1) << "moving on into the second map is no new secret";
  EXPECT_FALSE(logs.HasContaining(engine::LogLevel::Info, "Hidden area revealed: B"));
  // Past B's right edge at 16.5, so neither map holds him any more.
  HeroAt(20.0f);
  EXPECT_TRUE(m_a->isHidden());
  EXPECT_TRUE(m_b->isHidden());
  HeroAt(15.0f);
  EXPECT_EQ(m_audio->played[REVEAL], 2) << "found again";
}

TEST_F(SecretTilesTest, TheyFadeToTranslucentAndBackAtAFixedRateOfGameTime) {
  ASSERT_FLOAT_EQ(Alpha(*m_a), 1.0f);
  HeroAt(11.0f);
  Wait(0.1f);
  // A drop of 0.3 in 0.1 s is a rate of 3 a second. The tolerance takes in the extra frame that
  // HeroAt steps, worth 0.05 at 60 frames a second.
  EXPECT_NEAR(Alpha(*m_a), 0.7f, 0.06f);
  EXPECT_NEAR(Alpha(*m_b), 0.7f, 0.06f);
  m_manager->Pause(true);
  Step(20);
  EXPECT_NEAR(Alpha(*m_a), 0.7f, 0.06f) << "no fade while paused";
  m_manager->Pause(false);
  Wait(0.3f);
  // The wait is longer than the fade needs. The exact match shows that it stops at the limit
  // instead of running past it.
  EXPECT_FLOAT_EQ(Alpha(*m_a), DisappearingTileMap::REVEALED_ALPHA);
  HeroAt(-5.0f, 0.5f);
  Wait(0.25f);
  EXPECT_FLOAT_EQ(Alpha(*m_a), 1.0f);
  EXPECT_FLOAT_EQ(Alpha(*m_b), 1.0f);
}

TEST_F(SecretTilesTest, WithoutAHeroOrAMapNothingHappens) {
  engine::SceneObject& o = engine::SceneObject::Create("NoMap");
  // Its tile map reference stays unset, so the steps below also show that a secret without a map
  // is left alone and gets no material.
  DisappearingTileMap& empty = o.AddComponent<DisappearingTileMap>();
  engine::DestroyNow(m_quib->Object());
  Step(3);
  EXPECT_TRUE(m_a->isHidden());
  EXPECT_TRUE(empty.isHidden());
  EXPECT_EQ(empty.tileMapMaterial(), nullptr);
}

TEST_F(SecretTilesTest, AnIdHidesTheNamedLayerOnceAndForAll) {
  engine::TileMap& wall = Map("Wall", {30.0f, 1.0f}, {"##", "##"}, nullptr, "Cracks");
  // SetLayers takes the whole list, so the existing layers are copied and one is added. "Cracks"
  // stays at index 0 and "Ground" becomes index 1.
  std::vector<engine::TileMapLayer> layers = wall.layers();
  layers.push_back(Layer("Ground", {"##"}));
  wall.SetLayers(layers);
  HideTileLayerOnEvent& hide = wall.Object().AddComponent<HideTileLayerOnEvent>();
  hide.m_layerToHide = "Cracks";
  hide.m_eventId = "wall_open";
  Step();
  EventBus::instance().Raise(IdEvent("another_id"));
  EXPECT_FALSE(hide.changed());
  ASSERT_TRUE(wall.LayerObject(0)->ActiveSelf());
  EventBus::instance().Raise(IdEvent("wall_open"));
  EXPECT_TRUE(hide.changed());
  EXPECT_FALSE(wall.LayerObject(0)->ActiveSelf()) << "the cracks and their colliders go";
  EXPECT_TRUE(wall.LayerObject(1)->ActiveSelf());
  // The layer is switched back on by hand so that a second hiding would be seen. Without this the
  // repeated id would leave the same picture either way.
  wall.LayerObject(0)->SetActive(true);
  EventBus::instance().Raise(IdEvent("wall_open"));
  EXPECT_TRUE(wall.LayerObject(0)->ActiveSelf()) << "only the first id counts";

  // On an object without a tile map the first id is spent all the same.
  HideTileLayerOnEvent& bare = engine::SceneObject::Create("NoMap").AddComponent<HideTileLayerOnEvent>();
  bare.m_eventId = "wall_open";
  bare.m_layerToHide = "Cracks";
  EventBus::instance().Raise(IdEvent("wall_open"));
  EXPECT_TRUE(bare.changed());
}

}  // namespace
}  // namespace game
