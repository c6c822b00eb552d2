/*
 * Runs a position tweener through a transition in both directions, once to its natural end and
 * once cut short. The tweener moves its object's local x between 0 and 10 over one second, so x
 * alone tells which end was reached. It begins disabled; starting the transition has to enable it.
 */
#include "presentation/transitions/widget_tweener_transition.h"

#include <gtest/gtest.h>

#include "engine/ui/tweener_kinds.h"
#include "tests/presentation/transitions/transition_test_support.h"

namespace game {
namespace {

class WidgetTweenerTransitionTest : public test::TransitionTest {
protected:
  engine::ui::PositionTweener& Tweener() {
    engine::SceneObject& o = engine::SceneObject::Create("Panel");
    auto& tweener = o.AddComponent<engine::ui::PositionTweener>();
    tweener.from = {0, 0, 0};
    tweener.to = {10, 0, 0};
    tweener.SetDuration(1.0f);
    tweener.SetEnabled(false);
    return tweener;
  }
  static float X(engine::ui::Tweener& t) { return t.GetTransform().LocalPosition().x; }
};

TEST_F(WidgetTweenerTransitionTest, RunsFromTheBeginningAndCompletesWhenTheTweenerFinishes) {
  struct Case {
    bool forward;
    const char* name;
    float startX, endX;
  };
  // The name is the object's name plus a suffix for the direction. Reverse swaps the ends: it
  // starts at x 10 and finishes at 0.
  const Case cases[] = {{true, "Panel-tween-f", 0, 10}, {false, "Panel-tween-r", 10, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::ui::PositionTweener& tweener = Tweener();
    // Neither end of the tween, so the check after the start proves that the tweener was put at
    // its beginning.
    tweener.GetTransform().SetLocalPosition({5, 0, 0});
    auto t = std::make_shared<WidgetTweenerTransition>(&tweener, c.forward);
    EXPECT_EQ(t->transitionName(), c.name);
    t->StartTransition();
    EXPECT_TRUE(tweener.IsEnabled());
    EXPECT_FLOAT_EQ(X(tweener), c.startX);
    // Still running after 30 frames; at most 40 more may pass before it completes.
    Step(30);
    EXPECT_FALSE(t->isTransitionComplete());
    EXPECT_TRUE(StepUntil([&] { return t->isTransitionComplete(); }, 40));
    EXPECT_FLOAT_EQ(X(tweener), c.endX);
    EXPECT_EQ(tweener.onFinished.Count(), 0u) << "the transition stops listening when done";
  }
}

TEST_F(WidgetTweenerTransitionTest, CompletingEarlySamplesTheEndAndDisablesTheTweener) {
  struct Case {
    bool forward;
    float endX;
  };
  for (const Case c : {Case{true, 10}, Case{false, 0}}) {
    SCOPED_TRACE(c.forward ? "forward" : "reverse");
    engine::ui::PositionTweener& tweener = Tweener();
    auto t = std::make_shared<WidgetTweenerTransition>(&tweener, c.forward);
    t->StartTransition();
    Step(10);
    t->CompleteEarly();
    EXPECT_FLOAT_EQ(X(tweener), c.endX);
    EXPECT_FALSE(tweener.IsEnabled());
    // Two more frames prove that nothing goes on moving the panel after the early end.
    Step(2);
    EXPECT_FLOAT_EQ(X(tweener), c.endX);
  }
}

}  // namespace
}  // namespace game
