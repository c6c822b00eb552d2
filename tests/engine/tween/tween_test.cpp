/*
 * Runs tweens on scene objects through whole engine frames and checks where the object stands,
 * whether the tween still runs and how often its completion callback fired. A frame lasts 1/60 s,
 * so Step(30) is half a second, and checks at an end usually step a frame past it to absorb
 * rounding in the summed time. Callbacks capture test locals by reference, so those locals have to
 * outlive the frames that may fire them.
 */
#include "engine/tween/tween.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/data/instantiate.h"
#include "engine/core/reflect/type_registry.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/time/time.h"
#include "engine/core/util/random.h"
#include "engine/tween/easing.h"
#include "engine/tween/register_tween_types.h"
#include "tests/support/log_capture.h"
#include "tests/support/engine_fixture.h"

namespace engine::tween {
namespace {

using test::EngineTest;

class TweenTest : public EngineTest {
protected:
  SceneObject& Box() { return m_engine.CreateObject("Box"); }
};

// The expected values are the closed form of each curve worked out at a quarter and a half.
// EaseOutBounce at 0.5, for example, falls in its second arc: 0.5 - 1.5 / 2.75 is about -0.04545,
// its square times 7.5625 is 0.015625, and adding 0.75 gives 0.765625.
TEST(Easing, EndsAndMidpoints) {
  struct Case { Easing easing; float quarter; float half; };
  const Case cases[] = {
      {Easing::Linear, 0.25f, 0.5f},
      {Easing::EaseInSine, 1.0f - std::cos(0.125f * 3.14159265f), 1.0f - std::sqrt(0.5f)},
      {Easing::EaseOutSine, std::sin(0.125f * 3.14159265f), std::sqrt(0.5f)},
      {Easing::EaseInOutSine, (1.0f - std::sqrt(0.5f)) / 2.0f, 0.5f},
      {Easing::EaseInQuad, 0.0625f, 0.25f},
      {Easing::EaseOutQuad, 0.4375f, 0.75f},
      {Easing::EaseInOutQuad, 0.125f, 0.5f},
      {Easing::EaseInCubic, 0.015625f, 0.125f},
      {Easing::EaseOutCubic, 1.0f - 0.421875f, 0.875f},
      {Easing::EaseInOutCubic, 0.0625f, 0.5f},
      {Easing::EaseInExpo, std::pow(2.0f, -7.5f), std::pow(2.0f, -5.0f)},
      {Easing::EaseOutExpo, 1.0f - std::pow(2.0f, -2.5f), 1.0f - std::pow(2.0f, -5.0f)},
      {Easing::EaseInOutExpo, std::pow(2.0f, -5.0f) / 2.0f, 0.5f},
      {Easing::EaseOutBounce, 7.5625f * 0.0625f, 7.5625f * std::pow(0.5f - 1.5f / 2.75f, 2.0f) + 0.75f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.easing));
    // The ends are compared exactly, since a tween has to begin at its start and land on its
    // target. The exponential curves need this most: 2^(10(t - 1)) at t = 0 gives about 0.001, not
    // 0.
    EXPECT_EQ(Ease(c.easing, 0.0f), 0.0f);
    EXPECT_EQ(Ease(c.easing, 1.0f), 1.0f);
    EXPECT_NEAR(Ease(c.easing, 0.25f), c.quarter, 1e-5f);
    EXPECT_NEAR(Ease(c.easing, 0.5f), c.half, 1e-5f);
  }
}

TEST_F(TweenTest, MoveInRealTimeIgnoresATimeScaleOfZero) {
  SceneObject& box = Box();
  SceneObject& scaled = Box();
  int completed = 0;
  Time::SetTimeScale(0.0f);
  MoveTo(box, {.position = {0, 10, 0}, .time = 1, .ignoreTimeScale = true, .onComplete = [&] { ++completed; }});
  MoveTo(scaled, {.position = {0, 10, 0}, .time = 1});
  Step(30);
  EXPECT_NEAR(box.GetTransform().Position().y, 5.0f, 1e-3f);   // ease in-out is half way at half time
  EXPECT_TRUE(IsRunning(box, TweenKind::Move));
  // One frame more than the half second left, so the move is over even if 60 summed frames fall
  // just short of 1.
  Step(31);
  EXPECT_EQ(box.GetTransform().Position(), (Vec3{0, 10, 0}));
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(IsRunning(box, TweenKind::Move));
  EXPECT_EQ(scaled.GetTransform().Position(), Vec3{});   // scaled time stood still
  Step(60);
  EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, ASecondMoveReplacesTheFirstFromWhereTheObjectIs) {
  SceneObject& box = Box();
  std::vector<int> completed;
  MoveTo(box, {.position = {10, 0, 0}, .time = 1, .easing = Easing::Linear, .onComplete = [&] { completed.push_back(1); }});
  Step(30);
  const float halfway = box.GetTransform().Position().x;
  EXPECT_NEAR(halfway, 5.0f, 0.2f);
  // The new target keeps x at the halfway value, so x should not change during the second move.
  // Had it started again from x = 0, the next frame would pull x back towards 0. The replaced
  // move's callback is dropped, hence the lone 2 in the list.
  MoveTo(box, {.position = {halfway, 4, 0}, .time = 0.5f, .easing = Easing::Linear,
               .onComplete = [&] { completed.push_back(2); }});
  Step(1);
  EXPECT_FLOAT_EQ(box.GetTransform().Position().x, halfway);   // no jump back to the first move's start
  Step(60);
  EXPECT_EQ(box.GetTransform().Position(), (Vec3{halfway, 4, 0}));
  EXPECT_EQ(completed, std::vector<int>{2});
}

TEST_F(TweenTest, LocalMoveDelayAndZeroTime) {
  SceneObject& parent = Box();
  parent.GetTransform().SetPosition({100, 0, 0});
  SceneObject& child = m_engine.CreateObject("Child", &parent);
  // The parent at x = 100 tells the spaces apart: a world position of (1, 2, 0) would read as
  // local x = -99. The delay is 30 frames, so nothing has moved after 29, and with zero time the
  // move lands as soon as the delay is over.
  MoveTo(child, {.position = {1, 2, 0}, .time = 0, .delay = 0.5f, .space = Space::Local});
  Step(29);
  EXPECT_EQ(child.GetTransform().LocalPosition(), Vec3{});
  Step(2);
  EXPECT_EQ(child.GetTransform().LocalPosition(), (Vec3{1, 2, 0}));
  EXPECT_FALSE(IsRunning(child, TweenKind::Move));
}

TEST_F(TweenTest, PingPongMoveComesBackAndNeverCompletes) {
  SceneObject& box = Box();
  bool completed = false;
  MoveTo(box, {.position = {6, 0, 0}, .time = 0.5f, .easing = Easing::Linear, .loop = LoopType::PingPong,
               .onComplete = [&] { completed = true; }});
  Step(45);   // 0.75 s: a quarter of the way back
  EXPECT_NEAR(box.GetTransform().Position().x, 3.0f, 0.05f);
  // Ten more rounds of 0.5 s out and 0.5 s back, so a loop that took a turn for a completion would
  // show up here.
  Step(600);
  EXPECT_FALSE(completed);
  EXPECT_TRUE(IsRunning(box, TweenKind::Move));
}

TEST_F(TweenTest, ShakeStaysInsideItsAmountAndRestoresTheStart) {
  SceneObject& box = Box();
  box.GetTransform().SetLocalPosition({3, 4, 0});
  int completed = 0;
  Vec3 atCompletion;
  ShakePosition(box, {.amount = {0.5f, 0.25f, 0}, .time = 1, .onComplete = [&] {
                        ++completed;
                        // Read inside the callback to pin the order: the start is restored first
                        // and completion reported after, so a handler sees the object at rest.
                        atCompletion = box.GetTransform().LocalPosition();
                      }});
  bool moved = false;
  // 59 frames stop one short of the shake's full second, so the samples are taken while it runs.
  for (int i = 0; i < 59; ++i) {
    Step();
    const Vec3 p = box.GetTransform().LocalPosition();
    moved = moved || p != Vec3{3, 4, 0};
    ASSERT_LE(std::fabs(p.x - 3.0f), 0.5f);
    ASSERT_LE(std::fabs(p.y - 4.0f), 0.25f);
    ASSERT_EQ(p.z, 0.0f);
  }
  EXPECT_TRUE(moved);
  Step(2);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(atCompletion, (Vec3{3, 4, 0}));
  EXPECT_EQ(box.GetTransform().LocalPosition(), (Vec3{3, 4, 0}));
}

TEST_F(TweenTest, ANewShakeRestoresBeforeReplacing) {
  SceneObject& box = Box();
  box.GetTransform().SetLocalEulerAngles({0, 0, 30});
  const Quat start = box.GetTransform().LocalRotation();
  ShakeRotation(box, {.amount = {0, 0, 20}, .time = 1});
  Step(10);
  // The object is turned by the first shake at this moment. The new shake must end on the rotation
  // from before the first one, otherwise it would restore a shaken angle instead of 30 degrees.
  ShakeRotation(box, {.amount = {0, 0, 5}, .time = 0.5f});
  Step(40);
  EXPECT_EQ(box.GetTransform().LocalRotation(), start);
}

TEST_F(TweenTest, StopEndsWithoutCompletionAndPutsShakesBack) {
  SceneObject& box = Box();
  int completed = 0;
  MoveTo(box, {.position = {10, 0, 0}, .onComplete = [&] { ++completed; }});
  // The move changes x alone while the shake changes x and y, so y shows the shake's offset by
  // itself.
  ShakePosition(box, {.amount = {1, 1, 0}, .onComplete = [&] { ++completed; }});
  Step(20);
  Stop(box, TweenKind::ShakePosition);
  EXPECT_FALSE(IsRunning(box, TweenKind::ShakePosition));
  EXPECT_TRUE(IsRunning(box, TweenKind::Move));
  const float y = box.GetTransform().Position().y;
  EXPECT_EQ(y, 0.0f);   // the shake's offset is gone, the move's progress kept
  // Without a kind this ends the move too, which stays where it got to instead of going back as a
  // shake does.
  Stop(box);
  const Vec3 stopped = box.GetTransform().Position();
  Step(120);
  EXPECT_EQ(completed, 0);
  EXPECT_EQ(box.GetTransform().Position(), stopped);
}

TEST_F(TweenTest, ALoopingShakeRestartsFromItsCompletion) {
  SceneObject& box = Box();
  int rounds = 0;
  std::function<void()> again = [&] {
    ++rounds;
    ShakePosition(box, {.amount = {1, 0, 0}, .time = 0.25f, .onComplete = again});
  };
  ShakePosition(box, {.amount = {1, 0, 0}, .time = 0.25f, .onComplete = again});
  // 0.25 s is 15 frames, so four rounds take 60 and the fifth is running at frame 61. Were a frame
  // lost at each restart, rounds would end at 15, 31, 47 and 63, and only three would be counted.
  Step(61);
  EXPECT_EQ(rounds, 4);
  EXPECT_TRUE(IsRunning(box, TweenKind::ShakePosition));
}

TEST_F(TweenTest, PausesWhileInactiveAndDiesWithItsObject) {
  SceneObject& box = Box();
  int completed = 0;
  MoveTo(box, {.position = {10, 0, 0}, .time = 1, .easing = Easing::Linear, .onComplete = [&] { ++completed; }});
  Step(30);
  box.SetActive(false);
  const Vec3 paused = box.GetTransform().Position();
  Step(60);
  EXPECT_EQ(box.GetTransform().Position(), paused);
  box.SetActive(true);
  Step(10);
  EXPECT_GT(box.GetTransform().Position().x, paused.x);
  // 40 of the move's 60 frames have run by now, so a runner that outlived its object would
  // complete within the 120 that follow.
  Destroy(box);
  Step(120);   // the runner went with the object: nothing touches it, nothing completes
  EXPECT_EQ(completed, 0);
}

TEST_F(TweenTest, ACopyOfAMovingObjectStandsStill) {
  TypeRegistry registry;
  RegisterTweenTypes(registry);
  // The registry is a local of this test, so the current pointer is set back to null before it
  // goes out of scope.
  TypeRegistry::SetCurrent(&registry);
  test::LogCapture log;
  SceneObject& box = Box();
  MoveTo(box, {.position = {10, 0, 0}, .time = 1});
  Step(10);
  SceneObject* copy = Instantiate(&box);
  ASSERT_NE(copy, nullptr);
  const Vec3 at = copy->GetTransform().Position();
  Step(30);
  EXPECT_EQ(copy->GetTransform().Position(), at);
  EXPECT_FALSE(IsRunning(*copy, TweenKind::Move));
  EXPECT_TRUE(IsRunning(box, TweenKind::Move));
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
  TypeRegistry::SetCurrent(nullptr);
}

TEST_F(TweenTest, ShakesRepeatFromTheSameSeed) {
  auto run = [&] {
    // Reseeding inside the lambda gives both runs the same starting point, so it doesn't matter
    // which of the two calls below is evaluated first.
    m_engine.Service<Random>().SetSeed(7);
    SceneObject& box = Box();
    ShakePosition(box, {.amount = {1, 1, 1}, .time = 1});
    std::vector<float> xs;
    for (int i = 0; i < 10; ++i) {
      Step();
      xs.push_back(box.GetTransform().LocalPosition().x);
    }
    Stop(box);   // leave the random source to the next run alone
    return xs;
  };
  EXPECT_EQ(run(), run());
}

}  // namespace
}  // namespace engine::tween
