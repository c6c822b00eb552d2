/*
 * Checks how a clip transition starts, ends and reports completion, using a real clip animation.
 * The object under test carries a Dial whose clips ramp m_value from 0 to 10 in one second, so
 * DialOf reads back which pose was last applied. Tests start a transition, advance frames with
 * Step and then compare the clip state, the dial and the completion flag.
 */
#include "presentation/transitions/anim_transition.h"

#include <gtest/gtest.h>

#include "tests/presentation/transitions/transition_test_support.h"

namespace game {
namespace {

class AnimTransitionTest : public test::TransitionTest {
protected:
  engine::ClipAnimation& Anim(engine::SceneObject& o) { return *o.GetComponent<engine::ClipAnimation>(); }
  std::shared_ptr<AnimTransition> Make(engine::SceneObject& o, const char* clip, bool reverse) {
    return std::make_shared<AnimTransition>(&Anim(o), Anim(o).GetClip(clip), "in", reverse);
  }
};

TEST_F(AnimTransitionTest, PlaysToItsEndInEitherDirection) {
  struct Case {
    const char* name;
    bool reverse;
    float startTime, speed, endValue;
  };
  // Reverse play begins at the clip's end, time 1 with speed -1, and runs down the ramp, so the
  // dial finishes at 0 instead of 10.
  const Case cases[] = {
      {"forward from the first frame", false, 0.0f, 1.0f, 10.0f},
      {"reverse from the last frame", true, 1.0f, -1.0f, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets its own object, so no dial value or clip state carries over.
    engine::SceneObject& o = Animated(c.name, {"open"});
    std::shared_ptr<AnimTransition> t = Make(o, "open", c.reverse);
    t->StartTransition();
    const engine::ClipState* state = Anim(o).FindState("open");
    EXPECT_TRUE(state->enabled);
    EXPECT_FLOAT_EQ(state->time, c.startTime);
    EXPECT_FLOAT_EQ(state->speed, c.speed);
    Step(30);
    EXPECT_FALSE(t->isTransitionComplete()) << "half way";
    EXPECT_TRUE(StepUntil([&] { return t->isTransitionComplete(); }, 40));
    EXPECT_NEAR(DialOf(o), c.endValue, 1e-4f);
  }
}

TEST_F(AnimTransitionTest, CompletingEarlyShowsTheEndPoseAtOnce) {
  struct Case {
    const char* name;
    bool reverse, startFirst;
    float value;
  };
  // A dial starts at -1, which no point of the ramp yields. The 0 expected from the reverse case
  // that never started therefore shows that the first frame was really applied.
  const Case cases[] = {
      {"forward, running", false, true, 10.0f},
      {"forward, never started", false, false, 10.0f},
      {"reverse, running: the first frame", true, true, 0.0f},
      {"reverse, never started", true, false, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::SceneObject& o = Animated(c.name, {"open"});
    std::shared_ptr<AnimTransition> t = Make(o, "open", c.reverse);
    if (c.startFirst) {
      t->StartTransition();
      Step(20);
    }
    t->CompleteEarly();
    EXPECT_TRUE(t->isTransitionComplete());
    EXPECT_NEAR(DialOf(o), c.value, 1e-4f);
  }
}

TEST_F(AnimTransitionTest, AClipThatAnotherClipStopsCompletesAtTheNextUpdate) {
  engine::SceneObject& o = Animated("Panel", {"open", "idle"});
  std::shared_ptr<AnimTransition> t = Make(o, "open", false);
  t->StartTransition();
  Step(5);
  Anim(o).Play("idle");   // stops the other clips of the layer
  // Six steps in total are far short of the one-second clip, so completion here can only come from
  // the interruption.
  Step(1);
  EXPECT_TRUE(t->isTransitionComplete());
}

}  // namespace
}  // namespace game
