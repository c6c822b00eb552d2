#include <gtest/gtest.h>

#include "core/register_core_types.h"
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
  QuibItemsTemplateTest() { game::RegisterCoreTypes(m_engine.Service<engine::TypeRegistry>()); }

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
  SceneObject* shown = engine::Instantiate(engine::AssetRef<engine::TemplateAsset>(popup), nullptr);
  ASSERT_NE(shown, nullptr);
  auto* animator = shown->GetComponent<engine::Animator>();
  engine::Transform* balloon = shown->GetTransform().Find("Balloon");
  ASSERT_NE(animator, nullptr);
  ASSERT_NE(balloon, nullptr);
  for (bool detect : {false, true, false}) {
    animator->SetBool(DetectorItem::_detectorAnimatorParameterName, detect);
    Step();
    EXPECT_EQ(balloon->Object().ActiveSelf(), detect) << "detect " << detect;
  }
  EXPECT_EQ(m_log.Count(engine::LogLevel::Warning) + m_log.Count(engine::LogLevel::Error), 0);
}

}  // namespace
}  // namespace game
