/*
 * Instantiates the hero's item template from the game's content under a stub hero and checks that
 * the detectors, their pop-up and the fire orbs work as assembled there. Both tests get the items
 * from Items(), switch an effect on through its own attach method and look at the resulting
 * objects after some frames. Both end by requiring a log without warnings or errors, so a problem
 * in the template that is merely logged fails them as well.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "core/combat/attack_colliders.h"
#include "core/projectiles/orbiting_projectile.h"
#include "core/register_core_types.h"
#include "economy/effects/fire_orbs.h"
#include "economy/effects/magnet_bracelet.h"
#include "economy/effects/treasure_detector.h"
#include "economy/effects/villager_detector.h"
#include "engine/core/data/instantiate.h"
#include "engine/render/animator.h"
#include "tests/economy/coin_world_fixture.h"

namespace game {
namespace {

using engine::SceneObject;

/// The shipped item effects the gameplay scene puts under the hero, loaded with every type the game
/// registers.
class QuibItemsTemplateTest : public test::CoinWorldTest {
protected:
  // Has to come before Items(), which instantiates a template made of these types.
  QuibItemsTemplateTest() { game::RegisterCoreTypes(m_engine.Service<engine::TypeRegistry>()); }

  // Uses EXPECT because gtest's ASSERT macros return without a value and compile only in void
  // functions. The step gives the new components a frame before a test uses them.
  SceneObject& Items() {
    auto items = engine::ResourceCache::Current()->LoadFile<engine::TemplateAsset>("templates/hero/quib_items.json");
    EXPECT_NE(items, nullptr);
    SceneObject& hero = SceneObject::Create("Quib");
    hero.AddComponent<test::HeroStub>();
    SceneObject* made = engine::Instantiate(engine::AssetRef<engine::TemplateAsset>(items), &hero);
    EXPECT_NE(made, nullptr);
    Step();
    return *made;
  }
};

TEST_F(QuibItemsTemplateTest, BothDetectorsGetTheirBalloonAndItShowsOnlyWhileItDetects) {
  SceneObject& items = Items();
  EXPECT_NE(items.GetComponent<MagnetBracelet>(), nullptr);
  DetectorItem* detectors[] = {items.GetComponentInChildren<TreasureDetector>(true),
                               items.GetComponentInChildren<VillagerDetector>(true)};
  for (DetectorItem* detector : detectors) {
    ASSERT_NE(detector, nullptr);
    SCOPED_TRACE(detector->Object().Name());
    EXPECT_TRUE(detector->m_detectorAudio);
    detector->AttachDetector();
    EXPECT_TRUE(detector->detectorActive());
    EXPECT_NE(detector->detectorAnimator(), nullptr);
  }

  // The pop-up on its own, where no detector sets "detect" every frame.
  auto popup =
      engine::ResourceCache::Current()->LoadFile<engine::TemplateAsset>("templates/hero/effects/detector_popup.json");
  // Made without a parent, so it stands apart from the hero and both detectors.
  SceneObject* shown = engine::Instantiate(engine::AssetRef<engine::TemplateAsset>(popup), nullptr);
  ASSERT_NE(shown, nullptr);
  auto* animator = shown->GetComponent<engine::Animator>();
  engine::Transform* balloon = shown->GetTransform().Find("Balloon");
  ASSERT_NE(animator, nullptr);
  ASSERT_NE(balloon, nullptr);
  // Starts with false to show that the balloon is hidden before any detection, then checks both
  // directions of the switch. One frame is enough for the animator to apply each change.
  for (bool detect : {false, true, false}) {
    // Uses the detector's own constant, so a parameter renamed on one side alone, in code or
    // template, fails here.
    animator->SetBool(DetectorItem::_detectorAnimatorParameterName, detect);
    Step();
    EXPECT_EQ(balloon->Object().ActiveSelf(), detect) << "detect " << detect;
  }
  EXPECT_EQ(m_log.Count(engine::LogLevel::Warning) + m_log.Count(engine::LogLevel::Error), 0);
}

TEST_F(QuibItemsTemplateTest, TheFireOrbsCircleTheHeroAndEachCarriesADamageVolume) {
  SceneObject& items = Items();
  auto* orbs = items.GetComponentInChildren<FireOrbs>(true);
  ASSERT_NE(orbs, nullptr);
  orbs->AttachFireOrbs();
  // The orbs are measured after a second of flight, so one that drifts off its path or vanishes is
  // noticed.
  StepGameSeconds(1.0f);
  ASSERT_EQ(orbs->GetTransform().ChildCount(), 5u) << "nothing here removes an orb";
  // The items object hangs under the hero, and its position serves as the circle's centre.
  const engine::Vec3 hero = items.GetTransform().Position();
  for (std::size_t i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    SceneObject& orb = orbs->GetTransform().Child(i).Object();
    EXPECT_NE(orb.GetComponent<OrbitingProjectile>(), nullptr);
    EXPECT_NE(orb.GetComponentInChildren<AnimationHitDetector>(true), nullptr);
    const engine::Vec3 at = orb.GetTransform().Position();
    // Distance in the x-y plane, z ignored: an orb offset by (0.9, 1.2) is at 1.5 and passes,
    // while one at 1.56 fails.
    EXPECT_NEAR(std::hypot(at.x - hero.x, at.y - hero.y), 1.5f, 0.05f) << "still on its circle";
  }
  EXPECT_EQ(m_log.Count(engine::LogLevel::Warning) + m_log.Count(engine::LogLevel::Error), 0);
}

}  // namespace
}  // namespace game
