/*
 * Feeds mouse frames to a button in a UI scene and checks the state it reports, the colour it
 * gives its widget and the clicks it counts. The fixture puts one button on one widget and gives
 * hover, pressed and disabled their own colours, so the colour tells which state set it. Tests
 * place the mouse and then step the engine, because input takes effect in a frame.
 */
#include "engine/ui/button.h"

#include <gtest/gtest.h>

#include "engine/core/scene/messages.h"
#include "engine/physics/box_collider.h"
#include "engine/ui/button_scale.h"
#include "tests/engine/ui/ui_scene.h"

namespace engine::ui {
namespace {

constexpr Color WHITE = Color::White();
constexpr Color HOVER{1, 1, 0, 1};
constexpr Color PRESSED{1, 0, 0, 1};
constexpr Color DISABLED{0.5f, 0.5f, 0.5f, 1};

class ButtonTest : public test::UiScene {
protected:
  ButtonTest() : m_widget(MakeWidget("Ok", {0, 0}, 40, 0)), m_button(m_widget.Object().AddComponent<Button>()) {
    m_button.SetHoverColor(HOVER);
    m_button.SetPressedColor(PRESSED);
    m_button.SetDisabledColor(DISABLED);
    m_button.onClick.Add(nullptr, "count", [this] { ++m_clicks; });
  }
  void MouseFrame(Vec2 ui, bool down, int frames = 1) {
    MouseAt(ui, down);
    Step(frames);
  }
  // Has to stay before m_button: members are initialised in declaration order, and the button is
  // added to this widget's object.
  Widget& m_widget;
  Button& m_button;
  int m_clicks = 0;
};

TEST_F(ButtonTest, StatesFadeToTheirColoursInRealTime) {
  Time::SetTimeScale(0.0f);   // a paused game still fades its menus
  struct Case { const char* name; Vec2 at; bool down; ButtonState state; Color color; };
  const Case cases[] = {
      {"hover", {0, 0}, false, ButtonState::Hover, HOVER},
      {"pressed", {0, 0}, true, ButtonState::Pressed, PRESSED},
      {"released over it", {0, 0}, false, ButtonState::Hover, HOVER},
      {"left", {100, 60}, false, ButtonState::Normal, WHITE},
  };
  // The cases share one button and build on each other: the press in the second and the release in
  // the third make the single click counted at the end, and leaving adds none.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MouseFrame(c.at, c.down);
    EXPECT_EQ(m_button.state(), c.state);
    EXPECT_NE(m_widget.color(), c.color);   // fading, not there yet
    Step(12);                               // 0.2 s
    EXPECT_EQ(m_widget.color(), c.color);
  }
  EXPECT_EQ(m_clicks, 1);
}

TEST_F(ButtonTest, DisabledBlocksThePointerAndCodeAndShowsItsColour) {
  m_button.SetIsEnabled(false);
  EXPECT_EQ(m_button.state(), ButtonState::Disabled);
  EXPECT_EQ(m_widget.color(), DISABLED);
  EXPECT_FALSE(m_widget.GetComponent<BoxCollider>()->IsEnabled());
  MouseFrame({0, 0}, false);
  MouseFrame({0, 0}, true);
  MouseFrame({0, 0}, false);
  EXPECT_EQ(m_events, std::vector<std::string>{});   // nothing reached the object at all
  // Sent from code, as a scripted Click() would.
  SendToComponents<PressReceiver>(m_widget.Object(), [](PressReceiver& r) { r.OnPress(true); });
  SendToComponents<HoverReceiver>(m_widget.Object(), [](HoverReceiver& r) { r.OnHover(true); });
  SendToComponents<ClickReceiver>(m_widget.Object(), [](ClickReceiver& r) { r.OnClick(); });
  EXPECT_EQ(m_button.state(), ButtonState::Disabled);   // a hover never overwrites the disabled state
  EXPECT_EQ(m_clicks, 0);
  m_button.SetIsEnabled(true);
  MouseFrame({0, 0}, true);
  MouseFrame({0, 0}, false);
  EXPECT_EQ(m_clicks, 1);
}

TEST_F(ButtonTest, ADisabledComponentOrNoColourEffectLeavesTheColourAlone) {
  m_button.SetColorEffect(false);
  // 20 frames outlast the 0.2 s fade, so white here means that no fade ran, not that one is still
  // under way.
  MouseFrame({0, 0}, true, 20);
  EXPECT_EQ(m_button.state(), ButtonState::Pressed);
  EXPECT_EQ(m_widget.color(), WHITE);
  MouseFrame({0, 0}, false);
  EXPECT_EQ(m_clicks, 1);
  m_button.SetEnabled(false);
  MouseFrame({0, 0}, true);
  MouseFrame({0, 0}, false);
  EXPECT_EQ(m_clicks, 1);
}

TEST_F(ButtonTest, ButtonScaleGrowsOnHoverAndPressAndSwitchesOffWhenDisabled) {
  ButtonScale& scale = m_widget.Object().AddComponent<ButtonScale>();
  const Transform& t = m_widget.GetTransform();
  MouseFrame({0, 0}, false, 13);
  EXPECT_NEAR(t.LocalScale().x, 1.1f, 1e-5f);
  MouseFrame({0, 0}, true, 13);
  EXPECT_NEAR(t.LocalScale().x, 1.05f, 1e-5f);
  // Switching off during a press has to bring the scale back at once, with no frame in between.
  // The pointer then leaves and returns, so a fresh hover is offered and must not grow the button
  // again.
  scale.SetEnabled(false);
  EXPECT_EQ(t.LocalScale(), Vec3::One());
  MouseFrame({100, 60}, false, 2);
  MouseFrame({0, 0}, false, 13);
  EXPECT_EQ(t.LocalScale(), Vec3::One());
}

}  // namespace
}  // namespace engine::ui
