/*
 * Checks a button facade that works from a box collider instead of a toolkit button. Press
 * notifications sent to the object drive its state and clicks, the collider is the sender of its
 * events, and the collider's size is what it reports as width and height. Writing text and reading
 * or setting a tint throw.
 */
#include "presentation/ui/ov_widget_no_widget_btn.h"

#include <gtest/gtest.h>

#include "engine/core/scene/messages.h"
#include "engine/physics/box_collider.h"
#include "framework/utils/framework_errors.h"
#include "tests/presentation/ui/ui_test_support.h"
#include "tests/support/engine_fixture.h"

namespace game {
namespace {

class OvWidgetNoWidgetBtnTest : public engine::test::EngineTest {};

TEST_F(OvWidgetNoWidgetBtnTest, ACollidersNotificationsClickWithTheColliderAsSender) {
  engine::SceneObject& o = engine::SceneObject::Create("hotspot");
  engine::BoxCollider& collider = o.AddComponent<engine::BoxCollider>();
  collider.SetSize({2, 4, 0});
  OvWidgetNoWidgetBtn& button = o.AddComponent<OvWidgetNoWidgetBtn>();
  // With trigger 4 the press only turns the state ACTIVE; the click follows on release.
  button.trigger = 4;
  test::ClickCounter counter;
  counter.Watch(button);

  engine::SendToComponents<engine::ui::PressReceiver>(o, [](engine::ui::PressReceiver& r) { r.OnPress(true); });
  EXPECT_EQ(counter.clicked, 0);
  EXPECT_EQ(button.controlState(), UIClickableControlState::ACTIVE);
  engine::SendToComponents<engine::ui::PressReceiver>(o, [](engine::ui::PressReceiver& r) { r.OnPress(false); });
  EXPECT_EQ(counter.clicked, 1);
  EXPECT_EQ(counter.lastSender, SenderOf(collider));

  button.Click();   // raised directly: no press notifications, so one more click, not two
  EXPECT_EQ(counter.clicked, 2);
  EXPECT_EQ(counter.gotClicked, 2);

  // Turning the control off disables the collider, but its 2 x 4 size can still be read.
  button.SetControlEnabled(false);
  EXPECT_FALSE(collider.IsEnabled());
  EXPECT_FLOAT_EQ(button.width(), 2.0f);
  EXPECT_FLOAT_EQ(button.height(), 4.0f);
  EXPECT_EQ(button.text(), "");
}

TEST_F(OvWidgetNoWidgetBtnTest, TextWritesAndTintsAreConfigurationErrors) {
  engine::SceneObject& o = engine::SceneObject::Create("hotspot");
  o.AddComponent<engine::BoxCollider>();
  OvWidgetNoWidgetBtn& button = o.AddComponent<OvWidgetNoWidgetBtn>();
  // Returns the error text of a call, or "no error" if it returns normally, so a missing throw
  // shows up as a text mismatch. Other exception types pass through.
  const auto message = [](auto&& call) {
    try {
      call();
    } catch (const NotSupportedError& e) {
      return std::string(e.what());
    }
    return std::string("no error");
  };
  EXPECT_EQ(message([&] { button.SetText("x"); }), "Implement me if you want me");
  EXPECT_EQ(message([&] { button.tintColor(); }), "No tint on a collider.");
  EXPECT_EQ(message([&] { button.SetTintColor(engine::Color::Red()); }), "No tint on a collider.");
}

}  // namespace
}  // namespace game
