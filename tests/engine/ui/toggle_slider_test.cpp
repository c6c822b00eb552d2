/*
 * Checks toggles and sliders by driving them and reading back their values, change counts and
 * warnings. Toggles get clicks and presses sent straight to the receivers on their object, so no
 * pointer or frame is involved. Sliders are mostly set by value; one is dragged with the simulated
 * mouse, which takes effect only when a Step follows each mouse change. Change callbacks count
 * into locals of the test, so a missing or extra notification shows up as a wrong number.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "engine/core/scene/messages.h"
#include "engine/physics/box_collider.h"
#include "engine/ui/slider.h"
#include "engine/ui/sprite_widget.h"
#include "engine/ui/toggle.h"
#include "tests/engine/ui/ui_scene.h"

namespace engine::ui {
namespace {

using engine::test::LogCapture;

class ToggleSliderTest : public test::UiScene {
protected:
  // The mark is a separate Widget on a child object; its alpha, 1 when on and 0 when off, shows
  // the state drawn. The callback keeps the raw pointer to the counter, so the counter must
  // outlive the toggle's last change.
  Toggle& MakeToggle(const std::string& name, int group, int* changes) {
    Widget& w = MakeWidget(name, {0, 0}, 10, 0);
    SceneObject& check = m_engine.CreateObject(name + "Check", &w.Object());
    Widget& mark = check.AddComponent<Widget>();
    Toggle& t = w.Object().AddComponent<Toggle>();
    t.SetGroup(group);
    t.SetActiveSprite(&mark);
    t.onChange.Add(nullptr, "count", [changes] { ++*changes; });
    return t;
  }
  static void Click(Component& c) {
    SendToComponents<ClickReceiver>(c.Object(), [](ClickReceiver& r) { r.OnClick(); });
  }
  static void Press(Component& c, bool down) {
    SendToComponents<PressReceiver>(c.Object(), [down](PressReceiver& r) { r.OnPress(down); });
  }
};

TEST_F(ToggleSliderTest, TogglesFlipOnClickOnlyAndRadioGroupsKeepOneOn) {
  int a = 0, b = 0, solo = 0;
  Toggle& first = MakeToggle("First", 1, &a);
  Toggle& second = MakeToggle("Second", 1, &b);
  Toggle& checkbox = MakeToggle("Checkbox", 0, &solo);
  Press(checkbox, true);
  Press(checkbox, false);
  EXPECT_FALSE(checkbox.value());   // a press alone never flips it
  Click(checkbox);
  EXPECT_TRUE(checkbox.value());
  EXPECT_EQ(checkbox.activeSprite()->alpha(), 1.0f);
  Click(checkbox);
  EXPECT_EQ(checkbox.activeSprite()->alpha(), 0.0f);
  // Two clicks make two changes, on and then off; the press and release before them added none.
  EXPECT_EQ(solo, 2);

  Click(first);
  Click(second);
  EXPECT_FALSE(first.value());
  EXPECT_TRUE(second.value());
  Click(second);                    // the chosen radio button stays chosen
  EXPECT_TRUE(second.value());
  EXPECT_EQ(a, 2);                  // on, then off
  EXPECT_EQ(b, 1);
  second.SetValue(true);            // writing the same value raises nothing
  EXPECT_EQ(b, 1);
  second.SetEnabled(false);
  first.SetEnabled(false);
  // The first toggle is off at this point, so a click that got through would turn it on and be
  // noticed.
  Click(first);
  EXPECT_FALSE(first.value());      // a disabled toggle ignores clicks
}

TEST_F(ToggleSliderTest, SliderStepsClampAndIgnoresNonFiniteValues) {
  SceneObject& o = m_engine.CreateObject("Volume");
  Slider& slider = o.AddComponent<Slider>();
  int changes = 0;
  slider.onChange.Add(nullptr, "count", [&] { ++changes; });
  struct Case { const char* name; int steps; float write; float value; };
  // The step count divides 0..1 into equal parts: with 4, a write of 0.6 is 0.1 away from 0.5 and
  // 0.15 away from 0.75, so it becomes 0.5. The last case leaves the slider at 1.0, and the checks
  // after the loop rely on that.
  const Case cases[] = {
      {"continuous", 0, 0.337f, 0.337f},
      {"clamped above", 0, 1.7f, 1.0f},
      {"clamped below", 0, -3.0f, 0.0f},
      {"100 steps snap to hundredths", 100, 0.504f, 0.5f},
      {"4 steps: quarters", 4, 0.6f, 0.5f},
      {"4 steps: rounds to the nearest", 4, 0.9f, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    slider.SetNumberOfSteps(c.steps);
    slider.SetValue(c.write);
    EXPECT_NEAR(slider.value(), c.value, 1e-6f);
  }
  LogCapture log;
  const int before = changes;
  slider.SetValue(std::numeric_limits<float>::quiet_NaN());
  slider.SetValue(std::numeric_limits<float>::infinity());
  EXPECT_EQ(slider.value(), 1.0f);
  EXPECT_EQ(changes, before);
  // Two bad writes give one warning: the second is dropped silently.
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

TEST_F(ToggleSliderTest, SliderOnAZeroWidthColliderKeepsItsValue) {
  // A bar whose collider collapsed to nothing: the press would divide by zero.
  Widget& bar = MakeWidget("Bar", {0, 0}, 100, 0);
  BoxCollider& box = *bar.GetComponent<BoxCollider>();
  Slider& slider = bar.Object().AddComponent<Slider>();
  slider.SetValue(0.25f);
  // The bar spans -50 to 50, so x = 30 gives (30 + 50) / 100 = 0.8, and the later x = -40 gives
  // 0.1.
  MouseAt({30, 0}, true);
  Step();
  EXPECT_NEAR(slider.value(), 0.8f, 1e-5f);   // 30 units right of centre on a 100-unit bar
  MouseAt({-40, 0}, true);   // dragged while pressed: follows the pointer
  Step();
  EXPECT_NEAR(slider.value(), 0.1f, 1e-5f);
  // A drag to 30 would give 0.8 again; the 0.1 expected further down shows that the frame of the
  // release does not move the value.
  MouseAt({30, 0}, false);
  Step();
  LogCapture log;
  box.SetSize({0, 0, 0});
  slider.SetValueFromWorldPoint({10, 0, 0});
  EXPECT_NEAR(slider.value(), 0.1f, 1e-5f);
  EXPECT_TRUE(std::isfinite(slider.value()));
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

TEST_F(ToggleSliderTest, SliderForegroundAndFillAmounts) {
  SceneObject& o = m_engine.CreateObject("Health");
  SceneObject& fill = m_engine.CreateObject("Fill", &o);
  SpriteWidget& sprite = fill.AddComponent<SpriteWidget>();
  sprite.SetType(SpriteType::Filled);
  SceneObject& plain = m_engine.CreateObject("Plain", &o);
  Widget& stretch = plain.AddComponent<Widget>();
  // A plain widget shows the value as a share of its full width, so 0.25 of 200 becomes 50, while
  // a filled sprite takes it as its fill amount. The full width is set before the widget becomes
  // the foreground.
  stretch.SetWidth(200);
  Slider& filled = o.AddComponent<Slider>();
  filled.SetForegroundWidget(&sprite);
  Slider& widened = plain.AddComponent<Slider>();
  widened.SetForegroundWidget(&stretch);
  filled.SetValue(0.25f);
  widened.SetValue(0.25f);
  EXPECT_EQ(sprite.fillAmount(), 0.25f);
  EXPECT_EQ(stretch.width(), 50);

  LogCapture log;
  for (FillDirection d : {FillDirection::Horizontal, FillDirection::Radial360}) {
    sprite.SetFillDirection(d);
    sprite.SetFillAmount(0.4f);
    sprite.SetFillAmount(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(sprite.fillAmount(), 0.4f);
    sprite.SetFillAmount(2.0f);
    EXPECT_EQ(sprite.fillAmount(), 1.0f);
  }
  // NaN is written once for each direction, yet only the first write warns.
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

}  // namespace
}  // namespace engine::ui
