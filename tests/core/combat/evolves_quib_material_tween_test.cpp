/*
 * Steps a playing EvolvesQuibMaterialTween frame by frame and reads the whiteness its rig's first
 * material draws with. The fixture supplies the clock and rigs that start on one shared material,
 * so a second rig shows whether the glow leaks. The tests cover the pulse rate, the fade after
 * Stop and a component with no rig beside it.
 */
#include "core/combat/evolves_quib_material_tween.h"

#include <gtest/gtest.h>

#include "core/base/game_time.h"
#include "engine/bone/bone_rig.h"
#include "engine/core/scene/scene_object.h"
#include "tests/core/combat/material_tween_fixture.h"

namespace game {
namespace {

using engine::bone::BoneRig;

class EvolvesQuibMaterialTweenTest : public test::MaterialTweenTest {};

TEST_F(EvolvesQuibMaterialTweenTest, PlayingPulsesOncePerTwoGameSecondsOnTheEnemysOwnMaterials) {
  BoneRig& glowing = Rig("Slime");
  BoneRig& plain = Rig("OtherSlime");
  // The enemy base adds and plays it in one go, before its first frame.
  EvolvesQuibMaterialTween& glow = glowing.Object().AddComponent<EvolvesQuibMaterialTween>();
  glow.Play();
  Step();
  ASSERT_NE(glowing.materials()[0], plain.materials()[0]);
  EXPECT_EQ(glow.boneAnim.Get(), &glowing);
  // A peak counts only on the frame that rises above 0.95, so several bright frames in a row are
  // one peak. With 60 frames to a game second and a two-second pulse, 240 frames hold two.
  int peaks = 0;
  bool high = false;
  for (int frame = 0; frame < 240; ++frame) {   // four game seconds
    Step();
    const float w = Whiteness(glowing);
    ASSERT_EQ(w, glow.whiteness());
    ASSERT_GE(w, 0.0f);
    ASSERT_LE(w, 1.0f);
    if (w > 0.95f && !high) ++peaks;
    high = w > 0.95f;
    ASSERT_EQ(Whiteness(plain), 0.0f);
  }
  EXPECT_EQ(peaks, 2);
}

TEST_F(EvolvesQuibMaterialTweenTest, StoppingLetsThePulseFadeOutThenStaysAt0) {
  struct Case {
    const char* name;
    float stopAbove;   // stop once the pulse is above this (-1: as soon as it is below 0.05)
  };
  const Case cases[] = {{"stopped at its brightest", 0.95f}, {"stopped near its low point", -1.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BoneRig& rig = Rig("Slime");
    EvolvesQuibMaterialTween& glow = rig.Object().AddComponent<EvolvesQuibMaterialTween>();
    glow.Play();
    const auto ready = [&] {
      const float w = glow.whiteness();
      // The w > 0 test keeps the low case from stopping on a frame with no glow at all.
      return c.stopAbove >= 0.0f ? w > c.stopAbove : (w > 0.0f && w <= 0.05f);
    };
    ASSERT_TRUE(StepUntil(ready, 300));
    const float atStop = glow.whiteness();
    glow.Stop();
    Step();
    // Stop at the top lets the pulse run on, and it may still be climbing, hence the 0.05 of
    // slack. Stopped near the bottom, it must reach 0 on the very next frame.
    if (c.stopAbove >= 0.0f) {
      EXPECT_GT(glow.whiteness(), 0.5f) << "no snap back: the pulse goes on";
      EXPECT_LT(glow.whiteness(), atStop + 0.05f);
    } else {
      EXPECT_EQ(glow.whiteness(), 0.0f);
    }
    ASSERT_TRUE(StepUntil([&] { return glow.whiteness() == 0.0f; }, 90)) << "faded within a game second and a half";
    // These 180 frames are three game seconds, longer than one pulse, so a restarted glow would
    // show.
    for (int frame = 0; frame < 180; ++frame) {
      Step();
      ASSERT_EQ(Whiteness(rig), 0.0f) << "stays off";
    }
    engine::DestroyNow(&rig.Object());
  }
}

TEST_F(EvolvesQuibMaterialTweenTest, WithoutARigItPulsesNothing) {
  EvolvesQuibMaterialTween& glow = engine::SceneObject::Create("Bare").AddComponent<EvolvesQuibMaterialTween>();
  glow.Play();
  Step(30);
  EXPECT_TRUE(glow.boneMaterials.empty());
  EXPECT_GT(glow.whiteness(), 0.0f);
}

}  // namespace
}  // namespace game
