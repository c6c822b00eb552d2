// The Bruiser's shallow-water zone with the hero of the recording graph in his third form.
#include "world/water/bruiser_quib_water.h"

#include <gtest/gtest.h>

#include "engine/physics/box_collider.h"
#include "hero/quib_movement_controller.h"
#include "hero/status_effect_controller.h"
#include "tests/world/water/water_fixture.h"

namespace game {
namespace {

class BruiserQuibWaterTest : public test::WaterTest {
protected:
  /// The zone as a box over x -3 .. 3, y -1 .. 3, under its own object.
  BruiserQuibWater& MakeZone() {
    engine::SceneObject& o = m_engine.CreateObjectAsleep("Shallows");
    o.GetTransform().SetPosition({0, 1, 0});
    engine::BoxCollider& box = o.AddComponent<engine::BoxCollider>();
    box.SetSize({6, 4, 1});
    box.SetIsTrigger(true);
    BruiserQuibWater& zone = o.AddComponent<BruiserQuibWater>();
    m_engine.WakeTree(o);
    return zone;
  }
  StatusEffectController& Effects() { return *m_quib->statusEffectController(); }
  void Out() { HeroController().SetPosition({0.0f, 9.0f}); }
  void In() { HeroController().SetPosition({0.0f, 1.0225f}); }
};

TEST_F(BruiserQuibWaterTest, TheBruiserIsSlowedWhileInsideAndFreedOnLeaving) {
  MakeQuib(3);
  Out();
  MakeZone();
  Wait(1.1f);
  In();
  Step();
  EXPECT_FLOAT_EQ(Effects().gravityModifier(), 0.6f);
  EXPECT_FLOAT_EQ(Effects().speedModifier(), 0.75f);
  EXPECT_FLOAT_EQ(Effects().jumpModifier(), 0.5f);
  EXPECT_EQ(SplashSounds(), 1);

  // His fall is capped at 6 every frame; his sideways speed is kept.
  m_quib->quibMovementController()->baseVelocity = {2.0f, -20.0f};
  Step();
  EXPECT_FLOAT_EQ(m_quib->quibMovementController()->baseVelocity.y, -6.0f);
  EXPECT_FLOAT_EQ(m_quib->quibMovementController()->baseVelocity.x, 2.0f);

  Out();
  Step();
  EXPECT_FLOAT_EQ(Effects().gravityModifier(), 1.0f);
  EXPECT_FLOAT_EQ(Effects().speedModifier(), 1.0f);
  EXPECT_FLOAT_EQ(Effects().jumpModifier(), 1.0f);

  // Back in within the second: slowed again, but no second splash sound.
  In();
  Step();
  EXPECT_FLOAT_EQ(Effects().gravityModifier(), 0.6f);
  EXPECT_EQ(SplashSounds(), 1);
}

TEST_F(BruiserQuibWaterTest, OnlyTheBruiserIsSlowed) {
  MakeQuib(2);
  MakeZone();
  Step(3);
  EXPECT_FLOAT_EQ(Effects().gravityModifier(), 1.0f);
  EXPECT_FLOAT_EQ(Effects().speedModifier(), 1.0f);
}

TEST_F(BruiserQuibWaterTest, AZoneSwitchedOffWithTheBruiserInsideFreesHim) {
  MakeQuib(3);
  BruiserQuibWater& zone = MakeZone();
  Step(2);
  ASSERT_TRUE(zone.isTriggering());
  ASSERT_FLOAT_EQ(Effects().gravityModifier(), 0.6f);
  zone.Object().SetActive(false);   // its room deactivated
  EXPECT_FLOAT_EQ(Effects().gravityModifier(), 1.0f);
  EXPECT_FLOAT_EQ(Effects().speedModifier(), 1.0f);
  EXPECT_FLOAT_EQ(Effects().jumpModifier(), 1.0f);
  EXPECT_FALSE(zone.isTriggering());
  zone.Object().SetActive(true);
  Step();
  EXPECT_FLOAT_EQ(Effects().gravityModifier(), 0.6f) << "back on, the zone slows him again";
}

}  // namespace
}  // namespace game
