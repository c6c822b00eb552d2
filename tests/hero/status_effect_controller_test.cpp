/*
 * Checks how StatusEffectController turns keyed contributions into speed, gravity and jump
 * modifiers and one extra velocity. The modifiers answer as soon as a key is set, whereas the
 * extra velocity eases toward the sum of its keys during Update, so those tests step the engine
 * one frame before each update. The fixture puts a GameplayManagerStub in the scene and starts the
 * game clock before a test body runs; the pause test drives that stub.
 */
#include "hero/status_effect_controller.h"

#include <gtest/gtest.h>

#include "core/base/game_time.h"
#include "engine/core/scene/scene_object.h"
#include "tests/core/base/clock_test_support.h"
#include "tests/support/engine_fixture.h"

namespace game {
namespace {

class StatusEffectControllerTest : public engine::test::EngineTest {
protected:
  StatusEffectControllerTest() {
    engine::SceneObject& o = m_engine.CreateObjectAsleep("GameplayManager");
    m_manager = &o.AddComponent<test::GameplayManagerStub>();
    m_engine.WakeTree(o);
    GameTime::gameTime();   // the clock starts at its first read; its first frame has no delta
    Step();
    GameTime::gameTime();
  }
  /// One frame, then the controller's step at walk speed `speed`.
  void Frame(StatusEffectController& effects, float speed) {
    Step();
    effects.Update(speed);
  }

  test::GameplayManagerStub* m_manager = nullptr;
};

TEST_F(StatusEffectControllerTest, ModifiersAreOnePlusTheSumOfTheirKeys) {
  struct Case {
    const char* name;
    // A list of pairs keeps order and repeated keys, which the last two rows depend on: 1 + 0 -
    // 0.25 = 0.75 once "Mud" is cleared, and 1 + 0.5 = 1.5 where the second "Mud" replaces the
    // first.
    std::vector<std::pair<const char*, float>> speed;   // applied in order
    float speedModifier;
  };
  const Case cases[] = {
      {"no keys", {}, 1.0f},
      {"mud and water", {{"Mud", -0.5f}, {"h2o", -0.25f}}, 0.25f},
      {"mud cleared", {{"Mud", -0.5f}, {"h2o", -0.25f}, {"Mud", 0.0f}}, 0.75f},
      {"a key replaced, not added", {{"Mud", -0.5f}, {"Mud", 0.5f}}, 1.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new controller for each row, so no key carries over from the row before.
    StatusEffectController effects;
    for (const auto& [key, value] : c.speed) effects.SetMovementSpeedModifier(key, value);
    EXPECT_FLOAT_EQ(effects.speedModifier(), c.speedModifier);
    EXPECT_FLOAT_EQ(effects.gravityModifier(), 1.0f);
    EXPECT_FLOAT_EQ(effects.jumpModifier(), 1.0f);
    EXPECT_EQ(effects.additionalVelocity(), engine::Vec2(0, 0));
  }
}

TEST_F(StatusEffectControllerTest, TheSameValueAgainRecomputesNothingButJumpIsReadFresh) {
  StatusEffectController effects;
  effects.SetGravityModifier("vertSV", 0.5f);
  effects.SetGravityModifier(3.0f);                 // a plain write over the sum
  effects.SetGravityModifier("vertSV", 0.5f);       // unchanged value: the plain write stands
  EXPECT_FLOAT_EQ(effects.gravityModifier(), 3.0f);
  // A changed value rebuilds the sum from the keys, 1 + 0.25 = 1.25, and the plain 3.0 is lost.
  effects.SetGravityModifier("vertSV", 0.25f);
  EXPECT_FLOAT_EQ(effects.gravityModifier(), 1.25f);

  effects.SetJumpSpeedModifier("Mud", -0.5f);
  effects.SetJumpSpeedModifier("h2o", -0.25f);
  EXPECT_FLOAT_EQ(effects.jumpModifier(), 0.25f);
  effects.SetJumpSpeedModifier("Mud", 0.0f);
  EXPECT_FLOAT_EQ(effects.jumpModifier(), 0.75f);
}

TEST_F(StatusEffectControllerTest, ACurrentEasesInAndIsFullyAppliedOnTheSixthFrame) {
  StatusEffectController effects;
  effects.SetAdditionalVelocity("right__horizontalSteamVent", {3.0f, 0.0f});
  const float perFrame = float(engine::test::FRAME) * 8.0f * 4.0f;   // 0.533 at walk speed 4
  for (int frame = 1; frame <= 5; ++frame) {
    Frame(effects, 4.0f);
    SCOPED_TRACE(frame);
    EXPECT_NEAR(effects.additionalVelocity().x, perFrame * float(frame), 1e-4f);
  }
  // Five frames reach 5 * 0.533 = 2.67; a sixth full step would give 3.2, so it is cut short to
  // land on 3 exactly.
  Frame(effects, 4.0f);
  EXPECT_EQ(effects.additionalVelocity(), engine::Vec2(3.0f, 0.0f));

  // Two keys add; switching one off eases back by the same rate.
  effects.SetAdditionalVelocity("upBubbleVents", {0.0f, 1.0f});
  effects.SetAdditionalVelocity("right__horizontalSteamVent", {0.0f, 0.0f});
  // The x part needs 3 / 0.533, so six frames; ten leave room to settle.
  for (int i = 0; i < 10; ++i) Frame(effects, 4.0f);
  EXPECT_EQ(effects.additionalVelocity(), engine::Vec2(0.0f, 1.0f));
}

TEST_F(StatusEffectControllerTest, WhilePausedTheExtraVelocityReadsZeroAndStandsStill) {
  StatusEffectController effects;
  effects.SetAdditionalVelocity("_airVentVeloForQuib", {3.0f, 0.0f});
  Frame(effects, 4.0f);
  const engine::Vec2 before = effects.additionalVelocity();
  // With a zero here the final comparison would hold even if pausing had wiped the velocity.
  ASSERT_GT(before.x, 0.0f);

  m_manager->Pause(true, false);
  for (int i = 0; i < 3; ++i) Frame(effects, 4.0f);
  EXPECT_EQ(effects.additionalVelocity(), engine::Vec2(0, 0));

  m_manager->Pause(false, false);
  EXPECT_EQ(effects.additionalVelocity(), before) << "the paused frames moved nothing";
}

}  // namespace
}  // namespace game
