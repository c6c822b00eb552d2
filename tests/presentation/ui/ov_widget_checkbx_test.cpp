/*
 * Checks that a checkbox facade flips its checked value and raises GotClicked once per click,
 * whether the click comes from code or from a press notification. The fixture places the facade
 * beside a toolkit toggle and subscribes one counter to it. As in the button tests, trigger
 * decides which notification counts.
 */
#include "presentation/ui/ov_widget_checkbx.h"

#include <gtest/gtest.h>

#include "engine/core/scene/messages.h"
#include "engine/ui/toggle.h"
#include "tests/support/engine_fixture.h"

namespace game {
namespace {

// Keeps the last sender too, so a test can check that events carry the toggle's identity.
struct GotClickedCounter final : Trackable {
  int count = 0;
  EventSender sender = nullptr;
  void Hit(EventSender s, const EventArgs&) {
    ++count;
    sender = s;
  }
};

class OvWidgetCheckbxTest : public engine::test::EngineTest {
protected:
  void SetUp() override {
    engine::SceneObject& o = engine::SceneObject::Create("checkbox");
    m_toggle = &o.AddComponent<engine::ui::Toggle>();
    m_checkbox = &o.AddComponent<OvWidgetCheckbx>();
    m_checkbox->GotClicked().Add(m_counter, &GotClickedCounter::Hit);
  }
  void Press(bool down) {
    engine::SendToComponents<engine::ui::PressReceiver>(m_checkbox->Object(),
                                                        [down](engine::ui::PressReceiver& r) { r.OnPress(down); });
  }

  engine::ui::Toggle* m_toggle = nullptr;
  OvWidgetCheckbx* m_checkbox = nullptr;
  GotClickedCounter m_counter;
};

TEST_F(OvWidgetCheckbxTest, ClickFromCodeFlipsOnceAndRaisesOnceForEveryTrigger) {
  for (int trigger : {0, 3, 4, 5}) {
    SCOPED_TRACE("trigger " + std::to_string(trigger));
    m_checkbox->trigger = trigger;
    // Read afresh on each pass, because the previous click left the box flipped.
    const bool before = m_checkbox->isChecked();
    m_counter.count = 0;
    m_checkbox->Click();
    EXPECT_EQ(m_checkbox->isChecked(), !before);
    EXPECT_EQ(m_counter.count, 1);
    EXPECT_EQ(m_counter.sender, SenderOf(*m_toggle));
    EXPECT_EQ(m_checkbox->controlState(), UIClickableControlState::NORMAL);
  }
}

TEST_F(OvWidgetCheckbxTest, NotificationsClickOnlyForTheirTriggerWhileEnabled) {
  struct Case {
    int trigger;
    int pressClicks, releaseClicks;
  };
  // The second check is a running total: trigger 3 gives 1 after the press and still 1 after the
  // release, while trigger 4 gives 0 and then 1.
  for (const Case& c : {Case{0, 0, 0}, Case{3, 1, 0}, Case{4, 0, 1}}) {
    SCOPED_TRACE("trigger " + std::to_string(c.trigger));
    m_checkbox->trigger = c.trigger;
    m_counter.count = 0;
    Press(true);
    EXPECT_EQ(m_counter.count, c.pressClicks);
    Press(false);
    EXPECT_EQ(m_counter.count, c.pressClicks + c.releaseClicks);
  }
  // With trigger 3 a press would click at once, so a count of zero here is due to the disabled
  // component.
  m_checkbox->trigger = 3;
  m_checkbox->SetEnabled(false);
  m_counter.count = 0;
  Press(true);
  EXPECT_EQ(m_counter.count, 0);
}

}  // namespace
}  // namespace game
