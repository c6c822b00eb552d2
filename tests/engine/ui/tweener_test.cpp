/*
 * Checks the tween curves as plain functions, then runs tweeners on scene objects and reads back
 * the transform, colour or alpha they write. Time moves only through Step, at 60 frames to the
 * second, so each frame count below is a duration: 15 frames are a quarter second. A tweener's
 * factor runs from 0 to 1, the curve bends it, and the result blends from and to. Most tests
 * either build a disabled position tweener with Mover and play it, or call Begin, which starts at
 * once from the object's current value. The last test fills tweeners from JSON instead.
 */
#include "engine/ui/tweener_kinds.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/reflect/json_field_reader.h"
#include "engine/core/time/time.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/panel.h"
#include "engine/ui/widget.h"
#include "tests/engine/ui/ui_test_support.h"

namespace engine::ui {
namespace {

class TweenerTest : public test::UiTest {
protected:
  /// A position tweener on a fresh object, disabled (as authored ones wait to be played).
  PositionTweener& Mover(float duration, TweenStyle style = TweenStyle::Once) {
    SceneObject& o = m_engine.CreateObject("Mover");
    PositionTweener& t = o.AddComponent<PositionTweener>();
    t.SetEnabled(false);
    t.from = {0, 0, 0};
    t.to = {10, 0, 0};
    t.SetDuration(duration);
    t.SetStyle(style);
    return t;
  }
  static float X(const Component& c) { return c.GetTransform().LocalPosition().x; }
};

// The plain eases follow a sine and the steeper ones a cube. At 0.25, ease in is 1 - cos(pi / 8),
// while steeper ease in is 0.25 cubed, 0.015625, and steeper ease out is 1 - 0.75 cubed. Bounce in
// rises fast, to 0.765625 at half way; bounce out is its mirror, 1 - f(1 - t), which gives
// 0.234375 there.
TEST(TweenMethod, CurvesAtQuarterPoints) {
  const float r = std::sqrt(0.5f);
  const float s8 = std::sin(3.14159265f / 8.0f), c8 = std::cos(3.14159265f / 8.0f);
  auto bounce = [](float t) { return 7.5625f * t * t; };
  struct Case { const char* name; TweenMethod method; bool steeper; float at[4]; };   // t = 0, .25, .5, 1
  const Case cases[] = {
      {"linear", TweenMethod::Linear, false, {0, 0.25f, 0.5f, 1}},
      {"ease in", TweenMethod::EaseIn, false, {0, 1 - c8, 1 - r, 1}},
      {"ease out", TweenMethod::EaseOut, false, {0, s8, r, 1}},
      {"ease in-out", TweenMethod::EaseInOut, false, {0, (1 - r) / 2, 0.5f, 1}},
      {"steeper ease in", TweenMethod::EaseIn, true, {0, 0.015625f, 0.125f, 1}},
      {"steeper ease out", TweenMethod::EaseOut, true, {0, 1 - 0.421875f, 0.875f, 1}},
      {"steeper ease in-out", TweenMethod::EaseInOut, true, {0, 0.0625f, 0.5f, 1}},
      {"bounce in", TweenMethod::BounceIn, false,
       {0, bounce(0.25f), 7.5625f * std::pow(0.5f - 1.5f / 2.75f, 2.0f) + 0.75f, 1}},
      {"bounce out", TweenMethod::BounceOut, false,
       {0, 1 - (7.5625f * std::pow(0.75f - 2.25f / 2.75f, 2.0f) + 0.9375f),
        1 - (7.5625f * std::pow(0.5f - 1.5f / 2.75f, 2.0f) + 0.75f), 1}},
  };
  const float ts[4] = {0, 0.25f, 0.5f, 1};
  for (const Case& c : cases)
    for (int i = 0; i < 4; ++i) {
      SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(ts[i]));
      EXPECT_NEAR(EvaluateTweenMethod(c.method, c.steeper, ts[i]), c.at[i], 1e-5f);
    }
  // Bounce in touches 1 before it settles there: its bounces are against the top.
  float highest = 0;
  // The first contact with 1 is at t = 1 / 2.75, about 0.364, which falls between two samples. The
  // lower bound is therefore 0.99 and not 1.
  for (float t = 0; t < 1; t += 0.01f) highest = std::max(highest, EvaluateTweenMethod(TweenMethod::BounceIn, false, t));
  EXPECT_LE(highest, 1.0f + 1e-6f);
  EXPECT_GT(highest, 0.99f);
}

TEST_F(TweenerTest, OnceFinishesDisabledLoopAndPingPongNever) {
  PositionTweener& once = Mover(0.5f);
  PositionTweener& loop = Mover(0.5f, TweenStyle::Loop);
  PositionTweener& pingPong = Mover(0.5f, TweenStyle::PingPong);
  std::vector<std::string> finished;
  // The callback records the state it sees while it runs: the tweener must already be disabled and
  // resting on its end value. A handler can then start it again without the finish switching it
  // off afterwards.
  once.onFinished.Add(&once, "log", [&] {
    finished.push_back(once.IsEnabled() ? "enabled" : "disabled");
    finished.push_back(std::to_string(int(X(once))));
  });
  loop.onFinished.Add(&loop, "log", [&] { finished.push_back("loop"); });
  pingPong.onFinished.Add(&pingPong, "log", [&] { finished.push_back("ping-pong"); });
  for (Tweener* t : std::initializer_list<Tweener*>{&once, &loop, &pingPong}) t->PlayForward();
  Step(15);   // a quarter second
  EXPECT_NEAR(X(once), 5.0f, 0.01f);
  Step(30);   // 0.75 s
  EXPECT_EQ(finished, (std::vector<std::string>{"disabled", "10"}));   // end sampled before the call
  EXPECT_FALSE(once.IsEnabled());
  // At 0.75 s both have done one and a half passes of 0.5 s. The loop is half way up its second
  // pass and the ping-pong half way back, so both read 5 and only the direction tells them apart.
  EXPECT_NEAR(X(loop), 5.0f, 0.01f);
  EXPECT_NEAR(X(pingPong), 5.0f, 0.01f);
  EXPECT_EQ(pingPong.direction(), TweenDirection::Reverse);
  // Five more seconds are ten more passes for the two repeating tweeners. The list keeps its two
  // entries, both written by the single finish of the first one.
  Step(300);
  EXPECT_EQ(finished.size(), 2u);
  EXPECT_TRUE(loop.IsEnabled());
  EXPECT_TRUE(pingPong.IsEnabled());
}

TEST_F(TweenerTest, ReverseResetAndToggle) {
  PositionTweener& t = Mover(1.0f);
  t.SetTweenFactor(1.0f);
  t.PlayReverse();
  Step(30);
  EXPECT_NEAR(X(t), 5.0f, 0.01f);
  t.ResetToBeginning();   // the start of the reverse run is factor 1
  EXPECT_EQ(t.tweenFactor(), 1.0f);
  // No Step has run since the reset, so the reset itself writes the value as well as the factor.
  EXPECT_EQ(X(t), 10.0f);
  t.Toggle();             // forward from 1: done next frame
  int finishes = 0;
  // Adding the listener after Toggle is early enough, because the finish is raised during the next
  // Step and not inside Toggle.
  t.onFinished.Add(nullptr, "count", [&] { ++finishes; });
  Step(1);
  EXPECT_EQ(finishes, 1);
  EXPECT_FALSE(t.IsEnabled());
}

TEST_F(TweenerTest, ZeroDurationJumpsAndFinishesInItsFirstFrame) {
  PositionTweener& t = Mover(0.0f);
  int finishes = 0;
  t.onFinished.Add(nullptr, "count", [&] { ++finishes; });
  t.PlayForward();
  Step(1);
  EXPECT_EQ(X(t), 10.0f);
  EXPECT_EQ(finishes, 1);
  EXPECT_FALSE(t.IsEnabled());
}

TEST_F(TweenerTest, AMovingTargetStillFinishesAtTheDurationOnce) {
  PositionTweener& t = Mover(1.0f);
  int finishes = 0;
  t.onFinished.Add(nullptr, "count", [&] { ++finishes; });
  t.PlayForward();
  int frames = 0;
  // The cap of 600 frames ends the loop if the tweener never finishes. Writing a new target must
  // not restart the clock: one second still takes 60 frames, and the last target written, with
  // frames at 59, has x = 69.
  while (t.IsEnabled() && frames < 600) {
    t.to = {10.0f + float(frames), 3, 0};   // followed every frame, as a camera follows its target
    Step(1);
    ++frames;
  }
  EXPECT_EQ(frames, 60);
  EXPECT_EQ(finishes, 1);
  EXPECT_EQ(t.GetTransform().LocalPosition(), t.to);   // it lands on the last target written
  Step(60);
  EXPECT_EQ(finishes, 1);
}

TEST_F(TweenerTest, SampleNeverRaisesFinishedAndStartDelayWaits) {
  PositionTweener& t = Mover(0.5f);
  int finishes = 0;
  t.onFinished.Add(nullptr, "count", [&] { ++finishes; });
  // Sampling at the end with the finished flag set writes the end value and nothing more; the
  // event belongs to playing.
  t.Sample(1.0f, true);
  EXPECT_EQ(X(t), 10.0f);
  EXPECT_EQ(finishes, 0);
  t.SetStartDelay(0.5f);
  t.SetTweenFactor(0.0f);
  t.PlayForward();
  // The delay of 0.5 s is 30 frames: 29 here and one more below. The 15 frames after it are half
  // of the 0.5 s duration. One frame is worth about 0.033 of the factor, so the tolerance of 0.01
  // catches a start that is one frame early or late.
  Step(29);
  EXPECT_EQ(t.tweenFactor(), 0.0f);
  Step(1);
  Step(15);
  EXPECT_NEAR(t.tweenFactor(), 0.5f, 0.01f);
}

TEST_F(TweenerTest, BeginReusesTheTweenerAndStartsFromTheCurrentValue) {
  SceneObject& o = m_engine.CreateObject("Heart");
  o.GetTransform().SetLocalScale({2, 2, 2});
  ScaleTweener& first = Tweener::Begin<ScaleTweener>(o, 0.5f, Vec3{0, 0, 0});
  first.SetMethod(TweenMethod::BounceIn);
  Step(15);
  // A copy is taken before the second Begin, which rewrites the same component. That call must
  // carry on from the half-shrunk scale; starting from the original 2 would make the object jump.
  const Vec3 midway = o.GetTransform().LocalScale();
  ScaleTweener& second = Tweener::Begin<ScaleTweener>(o, 1.0f, Vec3{4, 4, 4});
  EXPECT_EQ(&first, &second);
  EXPECT_EQ(o.GetComponents<ScaleTweener>().size(), 1u);
  EXPECT_EQ(second.from, midway);
  EXPECT_EQ(second.tweenFactor(), 0.0f);
  EXPECT_EQ(second.direction(), TweenDirection::Forward);
  // One second is 60 frames, with one frame to spare.
  Step(61);
  EXPECT_EQ(o.GetTransform().LocalScale(), (Vec3{4, 4, 4}));
  EXPECT_FALSE(second.IsEnabled());
}

TEST_F(TweenerTest, AlphaFindsTheWidgetThePanelOrTheSpriteRenderer) {
  SceneObject& widgetObject = m_engine.CreateObject("Scrim");
  Widget& widget = widgetObject.AddComponent<Widget>();
  SceneObject& panelObject = m_engine.CreateObject("Slot");
  Panel& panel = panelObject.AddComponent<Panel>();
  SceneObject& orb = m_engine.CreateObject("Orb");
  SpriteRenderer& sprite = orb.AddComponent<SpriteRenderer>();
  sprite.SetColor({1, 0, 0, 1});
  // Written exactly, outside 0..1 included: a fade that ends on equality with 1.5 must see 1.5.
  Tweener::Begin<AlphaTweener>(widgetObject, 0.25f, 1.5f);
  Tweener::Begin<AlphaTweener>(panelObject, 0.25f, 0.0f);
  Tweener::Begin<AlphaTweener>(orb, 0.25f, 0.0f);
  // Two tweeners now write the same sprite colour. The alpha one stops after 15 frames and the
  // colour one after 30, so the second half belongs to the colour tween alone and the result is
  // full white.
  ColorTweener& toWhite = Tweener::Begin<ColorTweener>(orb, 0.5f, Color::White());
  Step(31);
  EXPECT_EQ(widget.alpha(), 1.5f);
  EXPECT_EQ(panel.alpha(), 0.0f);
  EXPECT_FALSE(toWhite.IsEnabled());
  EXPECT_EQ(sprite.color(), Color::White());   // the later colour tween wrote the whole colour last
  Tweener::Begin<AlphaTweener>(orb, 0.25f, 0.0f);
  Step(16);
  // The alpha tween changes only the alpha channel and leaves the white it found.
  EXPECT_EQ(sprite.color(), (Color{1, 1, 1, 0}));
}

TEST_F(TweenerTest, ColourOfAPlainRendererGoesToItsOwnMaterial) {
  SceneObject& rock = m_engine.CreateObject("Rock");
  MeshRenderer& renderer = rock.AddComponent<MeshRenderer>();
  MaterialRef shared = Material::Create(nullptr, "Rock");
  shared->SetColor(Color::White());
  renderer.SetSharedMaterial(shared);
  // A shared material can be used by several renderers, so tinting it would recolour all of them.
  // The tween of 0.1 s takes 6 of the 7 frames stepped.
  Tweener::Begin<ColorTweener>(rock, 0.1f, Color::Red());
  Step(7);
  EXPECT_EQ(renderer.material()->color(), Color::Red());
  EXPECT_EQ(shared->color(), Color::White());   // the shared material is left alone
}

TEST_F(TweenerTest, EveryKindIsFoundThroughTheBase) {
  SceneObject& o = m_engine.CreateObject("Coin");
  o.AddComponent<PositionTweener>();
  o.AddComponent<ScaleTweener>();
  o.AddComponent<ColorTweener>();
  EXPECT_EQ(o.GetComponents<Tweener>().size(), 3u);
}

TEST_F(TweenerTest, RangeTweenersReadFromAndToAndRestOnTheirOwnValue) {
  // A file names only what it changes; the other end stays at that tweener's resting value.
  SceneObject& o = m_engine.CreateObject("Badge");
  PositionTweener& position = o.AddComponent<PositionTweener>();
  ScaleTweener& scale = o.AddComponent<ScaleTweener>();
  AlphaTweener& alpha = o.AddComponent<AlphaTweener>();
  ColorTweener& colour = o.AddComponent<ColorTweener>();
  // Lookup by the base type reaches all four kinds in one loop.
  for (Tweener* t : o.GetComponents<Tweener>()) t->SetEnabled(false);
  engine::test::LogCapture log;
  ASSERT_TRUE(ReadRecordJson(R"({"to": [1, 2, 3], "worldSpace": true, "duration": 2})", position, "position"));
  ASSERT_TRUE(ReadRecordJson(R"({"from": [0, 0, 0]})", scale, "scale"));
  ASSERT_TRUE(ReadRecordJson(R"({"to": 0})", alpha, "alpha"));
  ASSERT_TRUE(ReadRecordJson(R"({"from": [1, 0, 0, 1]})", colour, "colour"));
  EXPECT_EQ(log.Count(LogLevel::Error) + log.Count(LogLevel::Warning), 0);

  EXPECT_EQ(position.from, Vec3(0, 0, 0));
  EXPECT_EQ(position.to, Vec3(1, 2, 3));
  EXPECT_TRUE(position.worldSpace);
  EXPECT_FLOAT_EQ(position.duration(), 2.0f);
  EXPECT_EQ(scale.from, Vec3(0, 0, 0));
  // The unnamed end is the neutral value of its kind: full scale, full alpha, white, or the zero
  // position. A scale tween given only a from of zero therefore grows to normal size, and an alpha
  // tween given only a to of zero fades out.
  EXPECT_EQ(scale.to, Vec3::One());
  EXPECT_FLOAT_EQ(alpha.from, 1.0f);
  EXPECT_FLOAT_EQ(alpha.to, 0.0f);
  EXPECT_EQ(colour.from, Color(1, 0, 0, 1));
  EXPECT_EQ(colour.to, Color::White());
}

}  // namespace
}  // namespace engine::ui
