/*
 * Drives a button facade and checks which input raises its click events, which state it ends in,
 * and how its text and colour reach a label. The fixture puts the facade beside a toolkit button,
 * and the tests feed it engine notifications through SendToComponents or call Click directly.
 * Clicks come out through two events, which a ClickCounter or a local listener records. The value
 * of trigger picks the one notification that clicks, while Click works for each trigger value
 * tested. The last test builds its own objects to show which label is chosen.
 */
#include "presentation/ui/ov_widget_btn.h"

#include <gtest/gtest.h>

#include "engine/core/scene/messages.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "framework/utils/framework_errors.h"
#include "presentation/ui/ov_widget_txt.h"
#include "tests/presentation/ui/ui_test_support.h"
#include "tests/support/engine_fixture.h"

namespace game {
namespace {

using engine::ui::Button;
using engine::ui::Label;
using test::ClickCounter;
using State = UIClickableControlState;

/// A toolkit button with an OvWidgetBtn beside it and a toolkit label on a child.
class OvWidgetBtnTest : public engine::test::EngineTest {
protected:
  void SetUp() override {
    engine::SceneObject& o = engine::SceneObject::Create("button");
    m_toolkit = &o.AddComponent<Button>();
    m_toolkit->SetDefaultColor(engine::Color::White());
    m_toolkit->SetDisabledColor(engine::Color::Gray());
    m_label = &engine::SceneObject::Create("label", &o).AddComponent<Label>();
    // Added last, so the toolkit button and the child label already exist when the facade is
    // created.
    m_button = &o.AddComponent<OvWidgetBtn>();
  }
  // R has to be named at the call because it cannot be deduced from the lambda; Fn is deduced.
  template <class R, class Fn>
  void Send(Fn fn) {
    engine::SendToComponents<R>(m_button->Object(), fn);
  }
  void Press(bool down) {
    Send<engine::ui::PressReceiver>([down](engine::ui::PressReceiver& r) { r.OnPress(down); });
  }

  // Plain pointers to what SetUp made; the fixture does not delete them.
  Button* m_toolkit = nullptr;
  Label* m_label = nullptr;
  OvWidgetBtn* m_button = nullptr;
};

TEST_F(OvWidgetBtnTest, TriggerDecidesWhichNotificationClicksAndClickFromCodeClicksOnce) {
  // Unscoped, so std::to_string can take an action through its conversion to int. A failing row
  // then reads, for instance, "trigger 4 action 1" for RELEASE.
  enum Action { PRESS, RELEASE, CLICK_NOTE, DOUBLE_CLICK, CLICK_CALL };
  struct Case {
    int trigger;
    Action action;
    int clicks;
    State after;
  };
  // Each trigger clicks for one notification: 0 for the click, 3 for the press, 4 for the release,
  // 5 for the double click. The state does not depend on the trigger: a press leaves ACTIVE even
  // in row {3, PRESS}, where the click has already been raised.
  const Case cases[] = {
      {0, PRESS, 0, State::ACTIVE},  {0, RELEASE, 0, State::NORMAL}, {0, CLICK_NOTE, 1, State::NORMAL},
      {0, DOUBLE_CLICK, 0, State::NORMAL}, {0, CLICK_CALL, 1, State::NORMAL},
      {3, PRESS, 1, State::ACTIVE},  {3, RELEASE, 0, State::NORMAL}, {3, CLICK_NOTE, 0, State::NORMAL},
      {3, DOUBLE_CLICK, 0, State::NORMAL}, {3, CLICK_CALL, 1, State::NORMAL},
      {4, PRESS, 0, State::ACTIVE},  {4, RELEASE, 1, State::NORMAL}, {4, CLICK_NOTE, 0, State::NORMAL},
      {4, DOUBLE_CLICK, 0, State::NORMAL}, {4, CLICK_CALL, 1, State::NORMAL},
      {5, PRESS, 0, State::ACTIVE},  {5, RELEASE, 0, State::NORMAL}, {5, CLICK_NOTE, 0, State::NORMAL},
      {5, DOUBLE_CLICK, 1, State::NORMAL}, {5, CLICK_CALL, 1, State::NORMAL},
  };
  ClickCounter counter;
  counter.Watch(*m_button);
  for (const Case& c : cases) {
    SCOPED_TRACE("trigger " + std::to_string(c.trigger) + " action " + std::to_string(c.action));
    m_button->trigger = c.trigger;
    // A PRESS row leaves the button ACTIVE, so the state is set back to keep each row independent
    // of the one before it.
    m_button->widgetButton().SetControlState(State::NORMAL);
    // The counter watches once for the whole table, so its totals are cleared to count just this
    // row.
    counter.clicked = counter.gotClicked = 0;
    switch (c.action) {
      case PRESS: Press(true); break;
      case RELEASE: Press(false); break;
      case CLICK_NOTE: Send<engine::ui::ClickReceiver>([](engine::ui::ClickReceiver& r) { r.OnClick(); }); break;
      case DOUBLE_CLICK:
        Send<engine::ui::DoubleClickReceiver>([](engine::ui::DoubleClickReceiver& r) { r.OnDoubleClick(); });
        break;
      case CLICK_CALL: m_button->Click(); break;
    }
    EXPECT_EQ(counter.clicked, c.clicks);
    EXPECT_EQ(counter.gotClicked, c.clicks);
    EXPECT_EQ(m_button->controlState(), c.after);
  }
}

TEST_F(OvWidgetBtnTest, GotClickedComesFirstWithTheToolkitButtonAsSender) {
  std::vector<std::string> order;
  struct Listener final : Trackable {
    std::vector<std::string>* order;
    EventSender sender = nullptr;
    void Clicked() { order->push_back("Clicked"); }
    void GotClicked(EventSender s, const EventArgs&) {
      order->push_back("GotClicked");
      sender = s;
    }
  } listener;
  listener.order = &order;
  // Clicked is subscribed first, yet GotClicked must arrive first: the order comes from the button
  // and not from the order of subscription.
  m_button->Clicked().Add(listener, &Listener::Clicked);
  m_button->GotClicked().Add(listener, &Listener::GotClicked);
  m_button->Click();
  EXPECT_EQ(order, (std::vector<std::string>{"GotClicked", "Clicked"}));
  // Handlers are given the toolkit button's identity as sender, not the facade's.
  EXPECT_EQ(listener.sender, SenderOf(*m_toolkit));
}

TEST_F(OvWidgetBtnTest, ADisabledComponentIgnoresPressClickAndDoubleClick) {
  ClickCounter counter;
  counter.Watch(*m_button);
  // The counter is not cleared between triggers, so the single check for zero after the loop
  // covers all four of them.
  for (int trigger : {0, 3, 4, 5}) {
    m_button->trigger = trigger;
    m_button->SetEnabled(false);
    Press(true);
    Press(false);
    Send<engine::ui::ClickReceiver>([](engine::ui::ClickReceiver& r) { r.OnClick(); });
    Send<engine::ui::DoubleClickReceiver>([](engine::ui::DoubleClickReceiver& r) { r.OnDoubleClick(); });
  }
  EXPECT_EQ(counter.clicked, 0);
  EXPECT_EQ(m_button->controlState(), State::NORMAL);
}

TEST_F(OvWidgetBtnTest, ControlEnabledTintsTheLabelAndHoverKeepsADisabledState) {
  // Red is neither the toolkit's default white nor its disabled gray, so an unwanted tint would
  // show.
  m_label->SetColor(engine::Color::Red());
  m_button->SetControlEnabled(true);   // already enabled: the label keeps its colour
  EXPECT_EQ(m_label->color(), engine::Color::Red());

  m_button->SetControlEnabled(false);
  EXPECT_EQ(m_button->controlState(), State::DISABLED);
  EXPECT_EQ(m_label->color(), engine::Color::Gray());
  EXPECT_FALSE(m_toolkit->isEnabled());

  // Hover must not lift the button out of DISABLED; the same notification gives OVER once the
  // control is enabled again below.
  Send<engine::ui::HoverReceiver>([](engine::ui::HoverReceiver& r) { r.OnHover(true); });
  EXPECT_EQ(m_button->controlState(), State::DISABLED);

  // Enabling applies the toolkit's default colour. The red set at the start is not restored, so
  // the label ends up white.
  m_button->SetControlEnabled(true);
  EXPECT_EQ(m_button->controlState(), State::NORMAL);
  EXPECT_EQ(m_label->color(), engine::Color::White());
  Send<engine::ui::HoverReceiver>([](engine::ui::HoverReceiver& r) { r.OnHover(true); });
  EXPECT_EQ(m_button->controlState(), State::OVER);
}

TEST_F(OvWidgetBtnTest, TextGoesToTheLabelAndUnsupportedOperationsThrow) {
  m_button->SetText("Play");
  EXPECT_EQ(m_label->text(), "Play");
  EXPECT_EQ(m_button->text(), "Play");
  EXPECT_THROW(m_button->SetSize(1, 1), NotSupportedError);
  EXPECT_THROW(m_button->textWidth(), NotSupportedError);
  // Caught by hand because the message is checked as well as the type; ADD_FAILURE reports a call
  // that returns normally.
  try {
    m_button->Unclip();
    ADD_FAILURE() << "Unclip must throw";
  } catch (const NotSupportedError& e) {
    EXPECT_STREQ(e.what(), "Implement me if you want me");
  }
  EXPECT_EQ(m_button->bounds().Size(), (engine::Vec3{0, 0, 0}));   // no collider: a zero box
  m_button->Hide(true);
  EXPECT_TRUE(m_button->isHidden());
}

// The tree is second > plain > deeper. A bare label sits on the nearer child and the facade one
// level further down, so a search that stopped at the first label would write to the wrong one.
TEST_F(OvWidgetBtnTest, ALabelledTextFacadeAmongTheChildrenWinsOverAToolkitLabel) {
  engine::SceneObject& o = engine::SceneObject::Create("second");
  o.AddComponent<Button>();
  engine::SceneObject& plain = engine::SceneObject::Create("plain", &o);
  Label& toolkitLabel = plain.AddComponent<Label>();
  engine::SceneObject& deeper = engine::SceneObject::Create("deeper", &plain);
  deeper.AddComponent<Label>();
  OvWidgetTxt& facade = deeper.AddComponent<OvWidgetTxt>();
  OvWidgetBtn& button = o.AddComponent<OvWidgetBtn>();
  button.SetText("Go");
  EXPECT_EQ(facade.text(), "Go");
  EXPECT_EQ(toolkitLabel.text(), "");

  // Without any label the button still answers.
  OvWidgetBtn& bare = engine::SceneObject::Create("bare").AddComponent<OvWidgetBtn>();
  bare.SetText("ignored");
  EXPECT_EQ(bare.text(), "");
  EXPECT_NO_THROW(bare.SetControlEnabled(false));
}

}  // namespace
}  // namespace game
