/*
 * Drives an options bar with simulated button presses and checks how far its fill moves. A press
 * travels from the held bits of a fake input source through ButtonInput to the key control, which
 * moves the bar only while the bar's key component is the selected object. The selection is
 * reached through static calls rather than through the bar, so each test sets or clears it before
 * it presses anything.
 */
#include "presentation/ui/prog_bar_button_key_control.h"

#include <cstdint>

#include <gtest/gtest.h>

#include "engine/ui/slider.h"
#include "input/buttons/button_input.h"
#include "presentation/ui/ov_ui_button_keys.h"
#include "presentation/ui/ov_widget_prog_bar.h"
#include "tests/support/engine_fixture.h"

namespace game {
namespace {

class HeldButtons final : public engine::Component, public IInputSource {
public:
  std::uint32_t held = 0;
  std::uint32_t GetButtons() override { return held; }
};

/// An options bar: the toolkit slider behind the bar facade, its key navigation and the key control.
class ProgBarKeysTest : public engine::test::EngineTest {
protected:
  void SetUp() override {
    engine::SceneObject& input = engine::SceneObject::Create("input");
    input.AddComponent<ButtonInput>();
    m_buttons = &input.AddComponent<HeldButtons>();
    ButtonInput::RegisterInputSource(*m_buttons);
    engine::SceneObject& o = engine::SceneObject::Create("MusicBar");
    o.AddComponent<engine::ui::Slider>();
    m_bar = &o.AddComponent<OvWidgetProgBar>();
    m_keys = &o.AddComponent<OvUIButtonKeys>();
    o.AddComponent<ProgBarButtonKeyControl>();
    // Runs one frame with nothing held, before a test sets a fill or presses a key.
    Step();
  }
  void Press(ButtonCode codes) {
    m_buttons->held = Bits(codes);
    Step();
    // The release needs a frame of its own: a test that presses Left five times in a row would
    // otherwise look like one long hold.
    m_buttons->held = 0;
    Step();
  }

  HeldButtons* m_buttons = nullptr;
  OvWidgetProgBar* m_bar = nullptr;
  OvUIButtonKeys* m_keys = nullptr;
};

TEST_F(ProgBarKeysTest, LeftAndRightMoveASelectedBarByAFifthWithinItsLimits) {
  struct Case {
    const char* name;
    float from;
    ButtonCode pressed;
    float to;
  };
  // A press is worth 0.2 of the bar, and the result is held between 0 and 1: 0.1 less 0.2 ends at
  // 0, and 0.9 plus 0.2 ends at 1. With both buttons down, 0.4 goes to 0.2 and back to 0.4.
  const Case cases[] = {
      {"one left from a half", 0.5f, ButtonCode::Left, 0.3f},
      {"one right from a half", 0.5f, ButtonCode::Right, 0.7f},
      {"both in one frame: left, then right", 0.4f, ButtonCode::Left | ButtonCode::Right, 0.4f},
      {"left at the bottom stays empty", 0.1f, ButtonCode::Left, 0.0f},
      {"right near the top stops full", 0.9f, ButtonCode::Right, 1.0f},
      {"other buttons do nothing", 0.6f, ButtonCode::Up | ButtonCode::Ok, 0.6f},
  };
  OvUIButtonKeys::SetSelectedObject(m_keys);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_bar->SetPctFull(c.from);
    Press(c.pressed);
    EXPECT_FLOAT_EQ(m_bar->pctFull(), c.to);
  }
}

TEST_F(ProgBarKeysTest, FiveLeftsEmptyAFullBarMarkByMark) {
  OvUIButtonKeys::SetSelectedObject(m_keys);
  m_bar->SetPctFull(1.0f);
  // Taking 0.2f away from 1.0f again and again gathers float rounding, so exact equality with
  // these literals asks for more than the tolerant comparison in the table test.
  for (float mark : {0.8f, 0.6f, 0.4f, 0.2f, 0.0f}) {
    Press(ButtonCode::Left);
    EXPECT_EQ(m_bar->pctFull(), mark);   // exact: listeners compare the fill with these marks
  }
}

TEST_F(ProgBarKeysTest, ABarThatIsNotSelectedIgnoresTheKeys) {
  OvUIButtonKeys::ClearSelection();
  m_bar->SetPctFull(0.5f);
  Press(ButtonCode::Left);
  EXPECT_FLOAT_EQ(m_bar->pctFull(), 0.5f);
}

}  // namespace
}  // namespace game
