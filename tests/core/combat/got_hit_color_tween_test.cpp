/*
 * Follows a GotHitColorTween from Init, which gives its rig private material copies, through
 * IndicateGotHit, which starts a timed flash, to the point where the component disables itself.
 * Time is counted in game seconds, so pausing the manager freezes both the colour and the
 * countdown. The remaining tests cover a repeated Init and a flash with no rig.
 */
#include "core/combat/got_hit_color_tween.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "core/base/game_time.h"
#include "engine/bone/bone_rig.h"
#include "engine/core/scene/scene_object.h"
#include "tests/core/combat/material_tween_fixture.h"
#include "tests/support/log_capture.h"

namespace game {
namespace {

using engine::bone::BoneRig;

class GotHitColorTweenTest : public test::MaterialTweenTest {};

TEST_F(GotHitColorTweenTest, AFlashBlinksTenTimesAGameSecondOnPrivateMaterialsThenEndsAtNormalColours) {
  BoneRig& hero = Rig("Hero");
  BoneRig& enemy = Rig("Enemy");
  ASSERT_EQ(hero.materials()[0], enemy.materials()[0]);   // one shared default to begin with
  GotHitColorTween& flash = hero.Object().AddComponent<GotHitColorTween>();
  flash.Init(&hero);
  ASSERT_NE(hero.materials()[0], enemy.materials()[0]);
  EXPECT_EQ(flash.boneMaterials, hero.materials());
  Step();
  EXPECT_FALSE(flash.IsEnabled()) << "idle until a hit";

  flash.IndicateGotHit(1.0f);
  const float end = GameTime::gameTime() + 1.0f;
  int brightStarts = 0;
  bool bright = false;
  float lowest = 1.0f, highest = 0.0f;
  // Stops one frame short of the end, so every sample falls inside the flash. For one second at 60
  // frames that makes 59 steps; the 1e-4 absorbs float rounding that could let in one more.
  while (GameTime::gameTime() + float(engine::test::FRAME) < end - 1e-4f) {
    Step();
    const float w = Whiteness(hero);
    lowest = std::min(lowest, w);
    highest = std::max(highest, w);
    // Counts rises above 0.8, not bright frames. Ten blinks a second leave six frames for each.
    if (w > 0.8f && !bright) ++brightStarts;
    bright = w > 0.8f;
    ASSERT_EQ(Whiteness(enemy), 0.0f) << "the flash reaches only the hero's own copies";
  }
  EXPECT_EQ(brightStarts, 10);
  // The flash swings between 0.1 and 0.9 and stays off 0 while it runs, so the 0 checked at the
  // end can only mean that the colours were reset.
  EXPECT_GE(lowest, 0.1f - 1e-4f);
  EXPECT_LE(highest, 0.9f + 1e-4f);
  EXPECT_LT(lowest, 0.2f);
  EXPECT_GT(highest, 0.8f);
  EXPECT_TRUE(flash.IsEnabled());
  // The clock is now about one frame short of the end, so two steps are sure to cross it.
  Step(2);
  EXPECT_FALSE(flash.IsEnabled());
  EXPECT_EQ(Whiteness(hero), 0.0f);
}

TEST_F(GotHitColorTweenTest, APauseHoldsTheFlashAndItsEnd) {
  BoneRig& hero = Rig("Hero");
  GotHitColorTween& flash = hero.Object().AddComponent<GotHitColorTween>();
  flash.Init(&hero);
  Step();
  flash.IndicateGotHit(0.5f);
  Step(4);
  const float held = Whiteness(hero);
  m_manager->Pause(true);
  // Sixty frames would outlast the half-second flash twice over if paused time counted.
  Step(60);
  EXPECT_EQ(Whiteness(hero), held);
  EXPECT_TRUE(flash.IsEnabled()) << "paused game seconds do not count toward the end";
  m_manager->Pause(false);
  // Four frames ran before the pause, and these 30 bring the total to 34, past the 30 that half a
  // second takes.
  Step(30);
  EXPECT_FALSE(flash.IsEnabled());
  EXPECT_EQ(Whiteness(hero), 0.0f);
}

TEST_F(GotHitColorTweenTest, ASecondInitWarnsAndKeepsTheFirstRig) {
  BoneRig& first = Rig("Agile");
  BoneRig& second = Rig("Bruiser");
  GotHitColorTween& flash = first.Object().AddComponent<GotHitColorTween>();
  flash.Init(&first);
  const engine::MaterialRef bound = flash.boneMaterials[0];
  const engine::MaterialRef untouched = second.materials()[0];
  // Capturing starts after the first Init, so the single warning counted below belongs to the
  // second.
  engine::test::LogCapture log;
  flash.Init(&second);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
  EXPECT_TRUE(log.HasContaining(engine::LogLevel::Warning, " Init is being called twice!"));
  EXPECT_EQ(flash.boneAnim.Get(), &first);
  EXPECT_EQ(flash.boneMaterials[0], bound);
  EXPECT_EQ(second.materials()[0], untouched) << "no copies for a rig it is not bound to";
}

TEST_F(GotHitColorTweenTest, WithoutARigAFlashStillEnds) {
  GotHitColorTween& flash = engine::SceneObject::Create("Formless").AddComponent<GotHitColorTween>();
  flash.Init(nullptr);
  flash.IndicateGotHit(0.1f);
  // Ten frames are about 0.17 game seconds, enough to pass the 0.1 second end.
  Step(10);
  EXPECT_FALSE(flash.IsEnabled());
  EXPECT_TRUE(flash.boneMaterials.empty());
}

}  // namespace
}  // namespace game
