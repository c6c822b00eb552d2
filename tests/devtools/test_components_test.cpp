// The developer test components whose rules a mistake would hide: the 16:9 window, the measured speed and
// the particle steering.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "devtools/testcomponents/full_screen_windowed_test.h"
#include "devtools/testcomponents/loot_drop_test.h"
#include "devtools/testcomponents/measure_actual_velocity.h"
#include "devtools/testcomponents/particle_control_test.h"
#include "engine/core/app/application.h"
#include "engine/core/app/development_build_override.h"
#include "engine/core/scene/ref.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/time/time.h"
#include "engine/render/particle_system.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/log_capture.h"

namespace game {
namespace {

using Size = FullScreenWindowedTest::Size;

// The two directions round differently. A height is width * 9 / 16 with halves going to the even
// number: 1016 gives 571.5 and then 572, which cutting off would miss, while 1000 gives 562.5 and
// then 562, which rounding up would miss. A width is height * 16 / 9 with the fraction cut off.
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
  // The first frame gives the component its starting position, before the object has moved at all.
  Step(1, 0.25);
  for (int i = 0; i < 4; ++i) {
    // Moved before each step, so the frame already sees the new position. Four moves add up to (2,
    // -1, 0) in one second, which is the logged velocity.
    o.GetTransform().SetPosition(o.GetTransform().Position() + engine::Vec3{0.5f, -0.25f, 0.0f});
    Step(1, 0.25);
  }
  // Five frames produce a single line, at 1.25 s. The steps and offsets are exact binary
  // fractions, so all nine decimals can be compared.
  EXPECT_EQ(log.Texts(engine::LogLevel::Info),
            (std::vector<std::string>{"1.25 Quib's actual velocity: (2.000000000, -1.000000000, 0.000000000)"}));
}

TEST_F(TestComponentsTest, TheLootTestRemovesItselfOutsideADevelopmentBuild) {
  for (bool development : {true, false}) {
    engine::SetDevelopmentBuildOverride(development);
    engine::SceneObject& o = engine::SceneObject::Create("LootTest");
    o.AddComponent<LootDropTest>();
    // Keeps track of the object without holding a reference that its removal would leave dangling.
    const engine::Ref<engine::SceneObject> watched(o);
    Step();
    EXPECT_EQ(watched.Get() == nullptr, !development) << development;
  }
}

// The target gives the direction alone: its length of 5 never shows in the results, which keep the
// current length of 3. A quarter turn is about 1.571 radians, so a limit of 2.0 ends exactly on
// the target's direction and does not swing past it.
TEST(ParticleControlTest, AVelocityTurnsNoFurtherThanAllowedAndKeepsItsLength) {
  const struct {
    const char* what;
    engine::Vec3 current, target;
    float maxRadians;
    engine::Vec3 expected;
  } cases[] = {
      {"half a radian of a quarter turn", {3, 0, 0}, {0, 5, 0}, 0.5f, {3 * std::cos(0.5f), 3 * std::sin(0.5f), 0}},
      {"enough to get there", {3, 0, 0}, {0, 5, 0}, 2.0f, {0, 3, 0}},
      {"no turn allowed", {3, 0, 0}, {0, 5, 0}, 0.0f, {3, 0, 0}},
      {"straight away: no plane to turn in", {3, 0, 0}, {-1, 0, 0}, 1.0f, {3, 0, 0}},
      {"standing still stays still", {0, 0, 0}, {0, 5, 0}, 1.0f, {0, 0, 0}},
  };
  for (const auto& c : cases) {
    const engine::Vec3 got = ParticleControlTest::RotateTowards(c.current, c.target, c.maxRadians);
    EXPECT_NEAR(got.x, c.expected.x, 1e-5f) << c.what;
    EXPECT_NEAR(got.y, c.expected.y, 1e-5f) << c.what;
    EXPECT_NEAR(got.z, c.expected.z, 1e-5f) << c.what;
  }
}

// The steered system is another object's; the one whose gravity goes after 2.5 s is the steerer's own.
TEST_F(TestComponentsTest, ParticlesAreSteeredAtSpeed500AndTheSteerersOwnSystemLosesGravity) {
  engine::SceneObject& sparks = engine::SceneObject::Create("Sparks");
  engine::ParticleSystem& steered = sparks.AddComponent<engine::ParticleSystem>();
  // Without emission, the particle set below stays the only one in the system.
  steered.SetEmissionRate(0.0f);
  engine::SceneObject& goal = engine::SceneObject::Create("Goal");
  goal.GetTransform().SetPosition({1, 10, 0});
  engine::SceneObject& steerer = engine::SceneObject::Create("Steerer");
  steerer.GetTransform().SetPosition({1, 0, 0});
  engine::ParticleSystem& own = steerer.AddComponent<engine::ParticleSystem>();
  own.SetGravityModifier(1.0f);
  ParticleControlTest& control = steerer.AddComponent<ParticleControlTest>();
  // Filled in before the first step, since the steering reads these fields in that frame.
  control.test = &steered;
  control.target = &goal;
  control.angleModifier = 60.0f;   // a radian in a frame of 1/60 s
  engine::Particle spark;
  // The spark flies along x while the goal is straight up, a turn of about 1.571 radians, so the
  // limit of one radian is what decides the result.
  spark.velocity = {2, 0, 0};
  // A lifetime of 100 s is far longer than the test, so the spark does not expire during it.
  spark.remainingLifetime = spark.startLifetime = 100.0f;
  steered.SetParticles({spark});

  engine::test::LogCapture log;
  Step();
  std::vector<engine::Particle> now;
  ASSERT_EQ(steered.GetParticles(now), 1);
  // The goal lies straight up from the spark (it starts at the steerer's x): one radian of that turn.
  EXPECT_NEAR(now[0].velocity.x, 500 * std::cos(1.0f), 0.05f);
  // The velocity becomes about (270.2, 420.7): turned by one radian and set to a length of 500,
  // whatever its former speed of 2.
  EXPECT_NEAR(now[0].velocity.y, 500 * std::sin(1.0f), 0.05f);
  const std::vector<std::string> lines = log.Texts(engine::LogLevel::Info);
  // One frame with one particle logs one line. The particle's position is not compared, only the
  // text around it and the target's position.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("ParticleControlTest] particle.position: ("), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find(", target.position: (1.0, 10.0, 0.0), targetAngle: ("), std::string::npos) << lines[0];
  // The turning rate itself grows by the frame time, from 60 to about 60.0167 after one step.
  EXPECT_NEAR(control.angleModifier, 60.0f + engine::test::FRAME, 1e-4f);

  // Checking at 2.4 s and at 2.6 s leaves room on both sides, so the test does not depend on the
  // exact frame of the change.
  StepUntil([] { return engine::Time::time() > 2.4f; });
  EXPECT_EQ(own.gravityModifier(), 1.0f) << "not before 2.5 s";
  StepUntil([] { return engine::Time::time() > 2.6f; });
  EXPECT_EQ(own.gravityModifier(), 0.0f);
}

}  // namespace
}  // namespace game
