// The developer test components whose rules a mistake would hide: the 16:9 window and the measured speed.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "devtools/testcomponents/full_screen_windowed_test.h"
#include "devtools/testcomponents/loot_drop_test.h"
#include "devtools/testcomponents/measure_actual_velocity.h"
#include "engine/core/app/application.h"
#include "engine/core/app/development_build_override.h"
#include "engine/core/scene/ref.h"
#include "engine/core/scene/scene_object.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/log_capture.h"

namespace game {
namespace {

using Size = FullScreenWindowedTest::Size;

TEST(FullScreenWindowedTest, AResizedWindowIsPulledBackToSixteenByNine) {
  const struct {
    const char* what;
    Size got, expected;
  } cases[] = {
      {"width 1920", FullScreenWindowedTest::ForWidth(1920), {1920, 1080}},
      {"width 1000: 562.5 goes to the even 562", FullScreenWindowedTest::ForWidth(1000), {1000, 562}},
      {"width 1032: 580.5 goes to the even 580", FullScreenWindowedTest::ForWidth(1032), {1032, 580}},
      {"width 1016: 571.5 goes to the even 572", FullScreenWindowedTest::ForWidth(1016), {1016, 572}},
      {"height 720", FullScreenWindowedTest::ForHeight(720), {1280, 720}},
      {"height 500: 888.9 is floored", FullScreenWindowedTest::ForHeight(500), {888, 500}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.got.width, c.expected.width) << c.what;
    EXPECT_EQ(c.got.height, c.expected.height) << c.what;
  }
}

class TestComponentsTest : public engine::test::EngineTest {};

TEST_F(TestComponentsTest, MeasuredVelocityIsLoggedEveryPeriod) {
  engine::SceneObject& o = engine::SceneObject::Create("Quib");
  o.AddComponent<MeasureActualVelocity>();
  engine::test::LogCapture log;
  Step(1, 0.25);
  for (int i = 0; i < 4; ++i) {
    o.GetTransform().SetPosition(o.GetTransform().Position() + engine::Vec3{0.5f, -0.25f, 0.0f});
    Step(1, 0.25);
  }
  EXPECT_EQ(log.Texts(engine::LogLevel::Info),
            (std::vector<std::string>{"1.25 Quib's actual velocity: (2.000000000, -1.000000000, 0.000000000)"}));
}

TEST_F(TestComponentsTest, TheLootTestRemovesItselfOutsideADevelopmentBuild) {
  for (bool development : {true, false}) {
    engine::SetDevelopmentBuildOverride(development);
    engine::SceneObject& o = engine::SceneObject::Create("LootTest");
    o.AddComponent<LootDropTest>();
    const engine::Ref<engine::SceneObject> watched(o);
    Step();
    EXPECT_EQ(watched.Get() == nullptr, !development) << development;
  }
}

}  // namespace
}  // namespace game
