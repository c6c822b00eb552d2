// The shipped lava, water ball and vent templates over the code-built hero: each loads and wires up
// without an error, a pool tiles its textures over its size and shows its hardened look while hard,
// the ball quivers as it falls, splashes on the floor and goes back to its pool, and each vent blows
// its column.
#include <string>

#include <gtest/gtest.h>

#include "core/base/pool/template_pool.h"
#include "engine/core/app/application.h"
#include "engine/core/data/instantiate.h"
#include "engine/core/resources/resource_cache.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "objects/liquids/lava.h"
#include "objects/liquids/water_ball.h"
#include "objects/vents/base_steam.h"
#include "objects/vents/base_vent.h"
#include "objects/vents/steam_vent.h"
#include "presentation/anim/ov_anim.h"
#include "tests/objects/liquids/lava_fixture.h"
#include "tests/presentation/content_types.h"
#include "tests/support/log_capture.h"

namespace game {
namespace {

// Loads object templates from the content folder, instantiates them in the fixture's scene and
// drives them through OnInit and real frames. Place does the loading but not the initialising, so
// a test can set fields first and then call OnInit itself. The tests look at the parts a template
// must supply, such as art, materials, clips and effects, and each ends by requiring that no error
// was logged.
class ShippedLavaTest : public test::LavaTest {
protected:
  ShippedLavaTest() {
    // Set before a test body runs, because Place loads its templates by paths relative to the
    // content folder.
    m_engine.App().GetState().contentPath = QUIB_CONTENT_DIR_DEFAULT;
  }

  // The checks here do not stop the test; they add the path to the failure message, so a template
  // that fails to load can be told from the others.
  engine::SceneObject& Place(const std::string& path, engine::Vec2 at) {
    const auto asset = engine::ResourceCache::Current()->LoadFile<engine::TemplateAsset>(path);
    EXPECT_TRUE(asset) << path;
    engine::SceneObject* object = engine::Instantiate(asset.Get(), engine::Vec3{at.x, at.y, 0}, engine::Quat{});
    EXPECT_NE(object, nullptr) << path;
    return *object;
  }

  // Captures from the fixture's construction onwards, so errors raised while a template loads or
  // wakes count as well as those raised in play.
  engine::test::LogCapture m_log;
};

TEST_F(ShippedLavaTest, APoolTilesItsTexturesOverItsSizeAndShowsItsHardenedLookWhileHard) {
  engine::SceneObject& o = Place("templates/objects/lava_pool.json", {20, -2});
  Lava& lava = *o.GetComponent<Lava>();
  // The size has to be in place before OnInit, which applies it to the art: the scale becomes (6,
  // 2, 1) and the texture repeats 6 by 2 times, one tile per unit.
  lava.width = 6;
  lava.height = 2;
  lava.OnInit(nullptr);
  ASSERT_NE(lava.liquidSurface(), nullptr);
  engine::SceneObject& art = *lava.art.Get();
  EXPECT_EQ(art.GetTransform().LocalScale(), (engine::Vec3{6, 2, 1}));
  auto* renderer = art.GetComponent<engine::MeshRenderer>();
  ASSERT_NE(art.GetComponent<engine::MeshFilter>()->mesh(), nullptr) << "a quad to draw";
  EXPECT_EQ(renderer->material()->GetTextureScale("_lava"), (engine::Vec2{6, 2}));
  EXPECT_NE(renderer->material()->GetTexture("_lava"), nullptr) << renderer->material()->shader()->name();
  engine::Transform* stoneTransform = art.GetTransform().Find("Stone");
  // Find may return null, so the pointer is tested before use and a missing child fails the
  // assertion below instead of crashing.
  engine::SceneObject* stone = stoneTransform != nullptr ? &stoneTransform->Object() : nullptr;
  ASSERT_NE(stone, nullptr);
  Step(2);
  EXPECT_FALSE(stone->IsActiveInHierarchy());

  lava.Solidify();
  Step(2);
  EXPECT_TRUE(stone->IsActiveInHierarchy()) << "the hardened look";
  // 5.2 seconds is just past the five-second hold.
  Wait(5.2f);
  EXPECT_FALSE(lava.isSolid());
  EXPECT_FALSE(stone->IsActiveInHierarchy()) << "and back to the liquid one";
  EXPECT_EQ(m_log.Count(engine::LogLevel::Error), 0) << ::testing::PrintToString(m_log.Texts(engine::LogLevel::Error));
}

TEST_F(ShippedLavaTest, AWaterBallSplashesOnTheFloorAndGoesBackToItsPool) {
  engine::SceneObject& holder = m_engine.CreateObject("Templates");
  // The inactive holder keeps the prototype itself out of play, while the copy taken from the pool
  // is live.
  holder.SetActive(false);
  engine::SceneObject& prototype = Place("templates/objects/water_ball.json", {0, 0});
  prototype.GetTransform().SetParent(&holder.GetTransform(), false);
  auto* ball = static_cast<WaterBall*>(TemplatePool::Get(prototype.GetComponent<WaterBall>(), {5, 4, 0}));
  ball->OnInit(nullptr);
  ASSERT_NE(ball->anim.Get(), nullptr);
  EXPECT_EQ(ball->anim->currentClip(), std::optional<std::string>("waterBall")) << "it quivers as it falls";
  // One counter serves both loops: up to 120 frames for the fall, and about 300 in all by the time
  // the splash must have ended. A ball that gets stuck fails an assertion instead of hanging the
  // test.
  int frames = 0;
  while (!ball->isExploding() && frames++ < 120) Step();
  ASSERT_TRUE(ball->isExploding()) << "it reached the floor";
  // The floor top is at y = 0 and the ball started at 4, so a height below 1 shows that it burst
  // near the floor and not on the way down.
  EXPECT_LT(ball->GetTransform().Position().y, 1.0f);
  while (ball->Object().IsActiveInHierarchy() && frames++ < 300) Step();
  EXPECT_FALSE(ball->Object().IsActiveInHierarchy()) << "back in the pool once the splash ended";
  EXPECT_EQ(m_log.Count(engine::LogLevel::Error), 0) << ::testing::PrintToString(m_log.Texts(engine::LogLevel::Error));
}

TEST_F(ShippedLavaTest, EachVentBlowsItsColumn) {
  struct Case {
    const char* path;
    engine::Vec2 at;
    bool horizontal;
  };
  // The vents stand 5 units apart or more, since those placed earlier stay in the scene while the
  // next is checked.
  const Case cases[] = {{"templates/objects/horizontal_steam_vent.json", {-30, 5}, true},
                        {"templates/objects/vertical_steam_vent.json", {-20, 5}, false},
                        {"templates/objects/underwater_bubble_vent.json", {-25, 5}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    BaseVent& vent = *Place(c.path, c.at).GetComponent<BaseVent>();
    vent.OnInit(nullptr);
    Wait(0.5f);
    ASSERT_NE(vent.steam(), nullptr);
    EXPECT_TRUE(vent.isOn());
    const engine::Vec3 size = vent.steam()->bounds().Size();
    // The column is measured along its blowing direction, x for a horizontal vent and y for the
    // others, and must be 5 units long to within 0.2.
    EXPECT_NEAR(c.horizontal ? size.x : size.y, 5.0f, 0.2f);
    EXPECT_TRUE(vent.m_steamEffect.Get()->isPlaying());
  }
  // This vent is a SteamVent, fetched by its own type and asked through steamIsOn, so it is
  // checked outside the table.
  SteamVent& steam = *Place("templates/objects/steam_vent.json", {-35, 5}).GetComponent<SteamVent>();
  steam.OnInit(nullptr);
  Step(3);
  EXPECT_TRUE(steam.steamIsOn());
  EXPECT_EQ(m_log.Count(engine::LogLevel::Error), 0) << ::testing::PrintToString(m_log.Texts(engine::LogLevel::Error));
}

}  // namespace
}  // namespace game
