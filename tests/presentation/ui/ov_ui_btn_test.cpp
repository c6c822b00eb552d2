/*
 * Checks the button facade, which passes calls on to a back end it obtains through a getter. The
 * stub facade counts how often that getter is read and records what reaches the back end. Events
 * take the other direction: the counter subscribes through the facade, yet the click is raised by
 * the back end.
 */
#include "presentation/ui/ov_ui_btn.h"

#include <gtest/gtest.h>

#include "tests/presentation/ui/ui_test_support.h"
#include "tests/support/engine_fixture.h"

namespace game {
namespace {

using test::ClickCounter;
using test::StubOvBtn;

class OvUIBtnTest : public engine::test::EngineTest {};

TEST_F(OvUIBtnTest, AnswersItsOwnTransformWhileTheWidgetSitsElsewhere) {
  engine::SceneObject& widget = engine::SceneObject::Create("widget");
  StubOvBtn& facade = engine::SceneObject::Create("facade").AddComponent<StubOvBtn>();
  // Two different objects are needed here: with the widget on the facade's own object, both
  // expectations would compare the same transform and prove nothing.
  facade.widget = &widget.GetTransform();
  EXPECT_EQ(&facade.transform(), &facade.GetTransform());
  EXPECT_EQ(&facade.backend().transform(), &widget.GetTransform());
}

TEST_F(OvUIBtnTest, ForwardsEveryCallAndSubscribesOnTheBackEndsEvents) {
  StubOvBtn& facade = engine::SceneObject::Create("facade").AddComponent<StubOvBtn>();
  ClickCounter counter;
  counter.Watch(facade);

  facade.SetText("Play");
  facade.SetControlEnabled(false);
  facade.Hide(true);
  facade.SetTintColor(engine::Color::Red());
  facade.Init();
  EXPECT_EQ(facade.backend().label, "Play");
  EXPECT_EQ(facade.controlState(), UIClickableControlState::DISABLED);
  EXPECT_TRUE(facade.isHidden());
  EXPECT_EQ(facade.tintColor(), engine::Color::Red());
  EXPECT_EQ(facade.backend().inits, 1);

  facade.backend().Fire();
  EXPECT_EQ(counter.clicked, 1);
  EXPECT_EQ(counter.gotClicked, 1);
  EXPECT_EQ(counter.lastSender, SenderOf(facade.backend()));   // the back-end's sender, not the facade

  // The getter is read on every call, not cached by the facade.
  const int before = facade.reads;
  // Two queries must add exactly 2 to the count; a facade that kept the back end after its first
  // read would add less.
  facade.text();
  facade.isHidden();
  EXPECT_EQ(facade.reads, before + 2);
}

}  // namespace
}  // namespace game
