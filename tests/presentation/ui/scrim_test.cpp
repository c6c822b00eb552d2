/*
 * Checks how a scrim fades its widget's alpha toward a target at a given rate, when it reports the
 * end, and how a clone mirrors another scrim. SetAlpha starts a fade that later frames carry out
 * and may take a callback, while SetAlphaNow writes the value at once. The fixture builds an
 * object with a widget and a scrim tied to it, so the tests steer only the scrim and the length of
 * the frames.
 */
#include "presentation/ui/scrim.h"

#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/scene/scene_object.h"
#include "engine/ui/widget.h"
#include "presentation/ui/scrim_clone.h"
#include "tests/support/engine_fixture.h"

namespace game {
namespace {

/// A widget that keeps its alpha in tenths, as a toolkit with a coarse colour format would.
class TenthsWidget final : public engine::ui::Widget {
public:
  // 0.0375 becomes round(0.375) / 10 = 0, and 0.75 becomes round(7.5) / 10 = 0.8, because
  // std::round takes halves away from zero.
  void SetColor(engine::Color c) override { Widget::SetColor(c.WithAlpha(std::round(c.a * 10.0f) / 10.0f)); }
};

class ScrimTest : public engine::test::EngineTest {
protected:
  // Gives the widget its alpha before the scrim is tied to it, so a fade starts from `alpha`. W
  // picks the widget type, which lets a test pass TenthsWidget.
  template <class W = engine::ui::Widget>
  Scrim& MakeScrim(const char* name, float alpha) {
    engine::SceneObject& o = engine::SceneObject::Create(name);
    W& widget = o.AddComponent<W>();
    widget.SetAlpha(alpha);
    Scrim& scrim = o.AddComponent<Scrim>();
    scrim.SetScrimSprite(&widget);
    return scrim;
  }
};

TEST_F(ScrimTest, FadesAtItsRateAndCallsBackTheFrameAfterArriving) {
  Scrim& scrim = MakeScrim("Scrim", 0.0f);
  int calls = 0;
  scrim.SetAlpha(1.0f, 2.0f, [&] { ++calls; });
  const float expected[] = {0.25f, 0.5f, 0.75f, 1.0f};   // frames of 0.125 s at 2 alpha per second
  for (float alpha : expected) {
    Step(1, 0.125);
    EXPECT_FLOAT_EQ(scrim.currentAlpha(), alpha);
    EXPECT_EQ(calls, 0);
  }
  Step(1, 0.125);
  EXPECT_EQ(calls, 1);
  // The scrim switches itself off once it has called back, and the three further frames must not
  // raise the count again.
  EXPECT_FALSE(scrim.IsEnabled());
  Step(3, 0.125);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(bool(scrim.m_finishedCallback));   // kept for a later look, never run again by itself
}

TEST_F(ScrimTest, TargetsAreClampedAndANewFadeDropsTheOldCallback) {
  struct Case {
    const char* name;
    float target;
    float lands;
  };
  const Case cases[] = {{"above one", 1.5f, 1.0f}, {"below zero", -0.5f, 0.0f}, {"inside", 0.4f, 0.4f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scrim& scrim = MakeScrim(c.name, 0.5f);
    int old = 0;
    scrim.SetAlpha(0.9f, 1.0f, [&] { ++old; });
    scrim.SetAlpha(c.target, 10.0f);
    // The longest way, 0.5, at 10 alpha per second and 1/60 s a frame takes three frames, so five
    // are enough for each case.
    Step(5);
    EXPECT_FLOAT_EQ(scrim.targetAlpha(), c.lands);
    EXPECT_FLOAT_EQ(scrim.currentAlpha(), c.lands);
    EXPECT_EQ(old, 0);
  }
}

TEST_F(ScrimTest, AWidgetThatRoundsItsAlphaStillLetsTheFadeEnd) {
  // Each step (0.0375) is lost in the widget's rounding; a scrim reading the widget back would never move.
  Scrim& scrim = MakeScrim<TenthsWidget>("Coarse", 0.0f);
  bool done = false;
  scrim.SetAlpha(0.75f, 0.3f, [&] { done = true; });
  // 0.75 in steps of 0.0375 takes 20 frames; the limit of 40 leaves room for the callback and
  // still ends the test if the fade never does.
  EXPECT_TRUE(StepUntil([&] { return done; }, 40, 0.125));
  EXPECT_FLOAT_EQ(scrim.currentAlpha(), 0.8f);   // what the widget makes of 0.75
}

TEST_F(ScrimTest, SetAlphaNowShowsAClampedValueAtOnceAndLeavesTheScrimAsItWas) {
  Scrim& scrim = MakeScrim("Now", 0.3f);
  // Switched off first, so the check below can tell that SetAlphaNow does not switch the scrim
  // back on.
  scrim.SetEnabled(false);
  scrim.SetAlphaNow(1.7f);
  EXPECT_FLOAT_EQ(scrim.currentAlpha(), 1.0f);
  EXPECT_FLOAT_EQ(scrim.targetAlpha(), 1.0f);
  EXPECT_FALSE(scrim.IsEnabled());
  scrim.SetAlphaNow(-2.0f);
  EXPECT_FLOAT_EQ(scrim.currentAlpha(), 0.0f);
}

TEST_F(ScrimTest, ACloneShowsWhatItsSourceShowsWithoutFadingByItself) {
  Scrim& source = MakeScrim("RoomScrim", 0.0f);
  engine::SceneObject& cloneObject = engine::SceneObject::Create("GamepadScrim");
  engine::ui::Widget& cloneWidget = cloneObject.AddComponent<engine::ui::Widget>();
  Scrim& attached = cloneObject.AddComponent<Scrim>();
  attached.SetScrimSprite(&cloneWidget);
  attached.SetAlpha(1.0f, 100.0f);   // would jump to 1 on its own
  ScrimClone& clone = cloneObject.AddComponent<ScrimClone>();
  // The source is given by name only; the clone has to resolve it to m_scrimToClone while the
  // frames run.
  clone.m_scrimObjectName = "RoomScrim";

  source.SetAlpha(1.0f, 2.0f);
  Step(1, 0.125);
  Step(1, 0.125);
  EXPECT_EQ(clone.m_scrimToClone.Get(), &source);
  EXPECT_FLOAT_EQ(cloneWidget.alpha(), source.currentAlpha());
  EXPECT_FLOAT_EQ(attached.targetAlpha(), source.currentAlpha());
  // Two frames of 0.125 s at 2 alpha per second bring the source to 0.5, so a clone already at 1
  // would have followed its own fade instead.
  EXPECT_LT(cloneWidget.alpha(), 1.0f);
}

}  // namespace
}  // namespace game
