/*
 * Drives the on-screen gamepad with scripted fingers and direct handler calls, then checks the
 * button mask, the poses of the controls, the preference store and the log. Touch tests place
 * fingers, step a frame and only then read, because the gamepad handles touches during the frame.
 * A stored layout must be in the preferences before the gamepad is created, since it is loaded at
 * creation. Loops that make several gamepads destroy each one before the next, as the gamepad
 * registers itself as the one shared instance.
 */
#include "input/touch/virtual_gamepad.h"

#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/settings/preferences.h"
#include "framework/events/event_bus.h"
#include "framework/events/game_events.h"
#include "input/buttons/button_input.h"
#include "input/buttons/button_code.h"
#include "tests/input/touch/touch_controls_fixture.h"
#include "tests/support/log_capture.h"

namespace game {
namespace {

using engine::LogLevel;
using engine::TouchPhase;
using engine::Vec3;

// Part of every mask read straight from a live gamepad: Run is held from creation on, and none of
// the release handlers tested here clears it.
constexpr std::uint32_t RUN = Bits(ButtonCode::Run);

/// Screen-to-world conversions round in the last bits.
::testing::AssertionResult Near(Vec3 actual, Vec3 expected) {
  if (engine::ApproxEqual(actual, expected, 1e-3f)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not ("
                                       << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

// The base fixture supplies the stick and two controls, Jump at (600, -300) and Action at (400,
// -300). This class adds the preference store and the call orders needed for stored layouts and
// for the editor.
class VirtualGamepadTest : public test::TouchControlsTest {
protected:
  // The store belongs to the fixture's engine, not to a gamepad, so a saved layout outlives the
  // gamepad that wrote it and can be read by the next one.
  engine::Preferences& Prefs() { return m_engine.Service<engine::Preferences>(); }
  /// A gamepad whose store already holds `layout`.
  VirtualGamepad& GamepadWithStoredLayout(const std::string& layout) {
    // Has to come before the creation; a layout stored later would not reach the controls of this
    // gamepad.
    Prefs().SetString(VirtualGamepad::BUTTON_LAYOUT_KEY, layout);
    return MakeGamepad();
  }
  /// Opens the editor over the button layout (the joystick layout hides it).
  static void EditButtons(VirtualGamepad& pad) {
    // Joystick mode is the default and keeps the button controls inactive, so it is left first;
    // otherwise the fingers would find no button to pick. The call also writes the choice to the
    // preferences.
    pad.SetUsingJoystickControls(false);
    pad.SetResizingControls(true);
  }
};

TEST_F(VirtualGamepadTest, AFreshStoreGivesTheJoystickHalfOpacityAndTheSceneLayout) {
  VirtualGamepad& pad = MakeGamepad();
  EXPECT_EQ(VirtualGamepad::instance(), &pad);
  EXPECT_TRUE(pad.UsingJoystickControls());
  EXPECT_FLOAT_EQ(pad.GamepadOpacityPercent(), 0.5f);
  // An opacity of 0.5 gives 0.1 + 0.9 * 0.5 = 0.55, so the panel is a little more solid than the
  // percentage says.
  EXPECT_FLOAT_EQ(pad.panel->alpha(), 0.55f);
  EXPECT_FALSE(pad.iPhoneControls->ActiveSelf());
  EXPECT_TRUE(pad.virtualJoystick->ActiveSelf());
  ASSERT_EQ(pad.currentLayout().size(), 2u);
  EXPECT_EQ(pad.currentLayout().at("Jump").localPosition, Vec3(600, -300, 0));
  EXPECT_EQ(pad.GetButtons(), RUN) << "Run is held from the start";

  pad.SetUsingJoystickControls(false);
  // The choice reaches the store at once, without a separate save call; 0 stands for the button
  // layout.
  EXPECT_EQ(Prefs().GetInt(VirtualGamepad::CONTROL_KEY), 0);
  EXPECT_TRUE(pad.iPhoneControls->ActiveSelf());
  EXPECT_FALSE(pad.virtualJoystick->ActiveSelf());
}

TEST_F(VirtualGamepadTest, OpacityGivesAPanelAlphaBetweenATenthAndOne) {
  VirtualGamepad& pad = MakeGamepad();
  struct Case {
    float opacity, alpha;
  };
  // The expected values follow 0.1 + 0.9 * opacity, held between 0.1 and 1: 1.5 would give 1.45
  // and ends at 1, while -0.2 would give -0.08 and ends at 0.1. Only the alpha is limited; the
  // getter still returns 1.5 or -0.2.
  for (const Case& c : {Case{1.5f, 1.0f}, Case{-0.2f, 0.1f}, Case{0.0f, 0.1f}, Case{1.0f, 1.0f}, Case{0.5f, 0.55f}}) {
    pad.SetGamepadOpacityPercent(c.opacity);
    EXPECT_FLOAT_EQ(pad.panel->alpha(), c.alpha) << "opacity " << c.opacity;
    EXPECT_FLOAT_EQ(pad.GamepadOpacityPercent(), c.opacity) << "the value is stored as given";
  }
}

TEST_F(VirtualGamepadTest, EachHandlerPairHoldsAndLetsGoOfItsBitsAndNeverOfRun) {
  VirtualGamepad& pad = MakeGamepad();
  using H = void (VirtualGamepad::*)();
  struct Case {
    const char* name;
    H press, release;
    std::uint32_t bits;
  };
  // Each direction, Devo and Jump own a single bit, but Action holds two at once, 1024 + 1 = 1025,
  // and its release has to clear both.
  const Case cases[] = {
      {"Left", &VirtualGamepad::OnDirectionalLeftPressed, &VirtualGamepad::OnDirectionalLeftReleased, 64},
      {"Right", &VirtualGamepad::OnDirectionalRightPressed, &VirtualGamepad::OnDirectionalRightReleased, 128},
      {"Down", &VirtualGamepad::OnDirectionalDownPressed, &VirtualGamepad::OnDirectionalDownReleased, 32},
      {"Up", &VirtualGamepad::OnDirectionalUpPressed, &VirtualGamepad::OnDirectionalUpReleased, 16},
      {"Action", &VirtualGamepad::OnActionPressed, &VirtualGamepad::OnActionReleased, 1025},
      {"Devo", &VirtualGamepad::OnDevoPressed, &VirtualGamepad::OnDevoReleased, 4},
      {"Jump", &VirtualGamepad::OnJumpPressed, &VirtualGamepad::OnJumpReleased, 2},
  };
  pad.SetUsingJoystickControls(false);   // the stick would rewrite the directions each frame
  for (const Case& c : cases) {
    (pad.*c.press)();
    // Comparing the whole mask, not just the pressed bit, also catches a handler that sets a
    // foreign bit or one left over from the case before.
    EXPECT_EQ(pad.GetButtons(), RUN | c.bits) << c.name;
    (pad.*c.release)();
    EXPECT_EQ(pad.GetButtons(), RUN) << c.name;
  }
}

TEST_F(VirtualGamepadTest, WhileTheEditorIsOpenItGivesRunAloneAndTheControlsAreInert) {
  VirtualGamepad& pad = MakeGamepad();
  pad.SetUsingJoystickControls(false);
  // Pressed before the editor opens, so that there is a held bit to hide now and to give back
  // later.
  pad.OnJumpPressed();
  pad.SetResizingControls(true);
  // One finger on Jump and one on Action: with the editor open neither may add a bit, and fingers
  // on two different controls resize nothing.
  Fingers({Finger(0, Pixel(600, -300)), Finger(1, Pixel(400, -300))});
  Step();
  EXPECT_EQ(pad.GetButtons(), RUN);
  EXPECT_FALSE(m_jump->GetComponent<VirtualGamepadTouchDetector>()->IsEnabled());
  EXPECT_FALSE(m_stick->Object().ActiveSelf());
  EXPECT_TRUE(m_jump->GetTransform().Find("HitboxSprite")->Object().GetComponent<engine::ui::SpriteWidget>()->IsEnabled());

  // The fingers leave and a frame passes before the editor closes, so the Jump bit seen afterwards
  // can only come from the handler call made at the start.
  Fingers({});
  Step();
  pad.SetResizingControls(false);
  EXPECT_EQ(pad.GetButtons(), RUN | Bits(ButtonCode::Jump)) << "closing the editor gives the held mask back";
  EXPECT_TRUE(m_jump->GetComponent<VirtualGamepadTouchDetector>()->IsEnabled());
  EXPECT_TRUE(m_stick->Object().ActiveSelf());
  EXPECT_FALSE(m_jump->GetTransform().Find("HitboxSprite")->Object().GetComponent<engine::ui::SpriteWidget>()->IsEnabled());
}

TEST_F(VirtualGamepadTest, APinchScalesByAHundredthPerPixelWithinItsRange) {
  struct Case {
    float startScale;
    float widerBy;   // pixels more apart than in the frame before
    float scale;
  };
  // Worked through: 1 + 100 / 100 = 2; 2.5 + 1 = 3.5 is cut to the upper limit 3; 1.5 - 20 / 100 =
  // 1.3. The third case would fall below the lower limit and stops at 0.85.
  for (const Case& c : {Case{1, 100, 2}, Case{2.5f, 100, 3}, Case{1, -50, 0.85f}, Case{1.5f, -20, 1.3f}}) {
    VirtualGamepad& pad = MakeGamepad();
    EditButtons(pad);
    // Set directly on the control after the editor has opened, so the pinch starts from the scale
    // of this case.
    m_jump->GetTransform().SetLocalScale({c.startScale, c.startScale, c.startScale});
    // The first frame only picks the control: both fingers land on Jump, 40 pixels apart, and have
    // not moved yet.
    Fingers({Finger(0, Pixel(580, -300)), Finger(1, Pixel(620, -300))});
    Step();
    ASSERT_EQ(pad.objectScaling(), m_jump) << "both fingers on Jump pick it";
    // Each finger moved half the widening outwards since the last frame.
    Fingers({Finger(0, Pixel(580 - c.widerBy / 2, -300), TouchPhase::Moved, {-c.widerBy / 2, 0}),
             Finger(1, Pixel(620 + c.widerBy / 2, -300), TouchPhase::Moved, {c.widerBy / 2, 0})});
    Step();
    EXPECT_NEAR(m_jump->GetTransform().LocalScale().x, c.scale, 1e-4) << "from " << c.startScale << " by " << c.widerBy;
    // One factor is applied to both axes, so a pinch cannot distort the control.
    EXPECT_EQ(m_jump->GetTransform().LocalScale().y, m_jump->GetTransform().LocalScale().x);
    // Frees the shared instance for the gamepad of the next case.
    engine::DestroyNow(&pad.Object());
  }
}

// A pinch needs both fingers on the same control. Here one is on Jump and the other on Action, so
// no control is chosen for scaling.
TEST_F(VirtualGamepadTest, TwoFingersOnTwoControlsResizeNeither) {
  VirtualGamepad& pad = MakeGamepad();
  EditButtons(pad);
  Fingers({Finger(0, Pixel(600, -300)), Finger(1, Pixel(400, -300))});
  Step();
  EXPECT_EQ(pad.objectScaling(), nullptr);
}

TEST_F(VirtualGamepadTest, ADragMovesTheControlButNoHigherThanTwoThirdsOfTheScreen) {
  VirtualGamepad& pad = MakeGamepad();
  EditButtons(pad);
  Fingers({Finger(0, Pixel(600, -300))});
  Step();
  ASSERT_EQ(pad.objectDragging(), m_jump) << "the marker's hit picks its control, not the layout";
  EXPECT_EQ(pad.objectScaling(), m_jump);
  // The finger jumps far from Jump while its reported movement is only 5 pixels. The control must
  // follow the finger's position, not the sum of its movements, and stay picked although the
  // finger is no longer where the control was.
  Fingers({Finger(0, {200, 1000}, TouchPhase::Moved, {0, 5})});
  Step();
  EXPECT_EQ(pad.objectDragging(), m_jump);
  // Screen to world subtracts half of 1920 by 1080: x is 200 - 960 = -760. The height 1000 is cut
  // to 0.65 * 1080 = 702, which gives y = 162 instead of 460.
  EXPECT_TRUE(Near(m_jump->GetTransform().Position(), Vec3(200 - 960, 0.65f * 1080 - 540, 0)));
  // Lifting the finger ends the drag; the layout in memory is checked after this frame.
  Fingers({});
  Step();
  EXPECT_TRUE(Near(pad.currentLayout().at("Jump").localPosition, Vec3(200 - 960, 0.65f * 1080 - 540, 0)));
  EXPECT_EQ(pad.objectDragging(), nullptr);
  EXPECT_EQ(Prefs().GetString(VirtualGamepad::BUTTON_LAYOUT_KEY), "") << "only SaveButtonLayout stores the layout";
}

TEST_F(VirtualGamepadTest, AGestureOnAControlOutsideTheLayoutAddsItsEntry) {
  // A layout stored before the controls had these names: the current layout names neither control.
  for (const bool pinch : {false, true}) {
    VirtualGamepad& pad = GamepadWithStoredLayout(R"({"Old": {"localScale": {"x": 1, "y": 1, "z": 1},)"
                                                  R"( "localPosition": {"x": 5, "y": 5, "z": 0}}})");
    ASSERT_EQ(pad.currentLayout().count("Jump"), 0u);
    // A scale other than 1 shows whether the new entry took the control's real scale or a default.
    m_jump->GetTransform().SetLocalScale({1.2f, 1.2f, 1.2f});
    EditButtons(pad);
    if (pinch) {
      Fingers({Finger(0, Pixel(580, -300)), Finger(1, Pixel(620, -300))});
      Step();
      // The distance grows from 40 to 60 pixels, so the scale becomes 1.2 + 20 / 100 = 1.4.
      Fingers({Finger(0, Pixel(570, -300), TouchPhase::Moved, {-10, 0}),
               Finger(1, Pixel(630, -300), TouchPhase::Moved, {10, 0})});
      Step();
    } else {
      Fingers({Finger(0, Pixel(600, -300))});
      Step();
      Fingers({Finger(0, Pixel(500, -200), TouchPhase::Moved, {-100, 100})});
      Step();
    }
    Fingers({});
    Step();
    ASSERT_EQ(pad.currentLayout().count("Jump"), 1u) << (pinch ? "pinch" : "drag");
    const VirtualGamepadButtonSetting& entry = pad.currentLayout().at("Jump");
    if (pinch) {
      EXPECT_EQ(entry.localPosition, Vec3(0, 0, 0)) << "a pinch-only entry has no position of its own";
      EXPECT_NEAR(entry.localScale.x, 1.4f, 1e-4);
    } else {
      EXPECT_TRUE(Near(entry.localPosition, Vec3(500, -200, 0)));
      EXPECT_NEAR(entry.localScale.x, 1.2f, 1e-4) << "the dragged control is also the scaled one at the end";
    }
    EXPECT_EQ(pad.currentLayout().count("Old"), 1u) << "an entry naming no control is kept";
    engine::DestroyNow(&pad.Object());
  }
}

TEST_F(VirtualGamepadTest, SavedLayoutsComeBackOnTheNextCreationAndResetRestoresTheScene) {
  VirtualGamepad& pad = MakeGamepad();
  EditButtons(pad);
  Fingers({Finger(0, Pixel(600, -300))});
  Step();
  // The target lies at 540 - 100 = 440 pixels of height, below the limit of 702, so the drag ends
  // exactly under the finger.
  Fingers({Finger(0, Pixel(700, -100), TouchPhase::Moved, {100, 200})});
  Step();
  Fingers({});
  Step();
  pad.SaveButtonLayout();
  engine::DestroyNow(&pad.Object());
  EXPECT_EQ(VirtualGamepad::instance(), nullptr);

  VirtualGamepad& again = MakeGamepad();
  EXPECT_TRUE(Near(m_jump->GetTransform().LocalPosition(), Vec3(700, -100, 0)));
  // The scene pose must come back although this gamepad started from the stored one, so the
  // defaults must not be taken from the loaded layout.
  again.ResetControls();
  EXPECT_EQ(m_jump->GetTransform().LocalPosition(), Vec3(600, -300, 0));
}

// Text that is not a JSON object costs one error and leaves every control alone. A bad part inside
// an entry costs one warning, and the rest of that entry still applies: without a y, the position
// becomes (1, -300, 0), keeping the scene's y. Scales are held to 0.85 to 3, the same range as for
// a pinch, and three bad axes in one vector still give a single warning.
TEST_F(VirtualGamepadTest, StoredLayoutsAreReadSoundlyOrLeaveTheScenePose) {
  struct Case {
    const char* name;
    const char* stored;
    Vec3 scale, position;   // of Jump afterwards
    int errors, warnings;
  };
  const Case cases[] = {
      {"extra vector members are ignored",
       R"({"Jump": {"localScale": {"x": 1.5, "y": 1.5, "z": 1.5, "magnitude": 2.6},)"
       R"( "localPosition": {"x": 10, "y": 20, "z": 0, "normalized": {"x": 0.4}}}})",
       {1.5f, 1.5f, 1.5f}, {10, 20, 0}, 0, 0},
      {"unparseable", "{\"Jump\": ", {1, 1, 1}, {600, -300, 0}, 1, 0},
      {"not an object", "[1, 2]", {1, 1, 1}, {600, -300, 0}, 1, 0},
      {"a scale of nothing", R"({"Jump": {"localScale": {"x": 0, "y": 0, "z": 0}, "localPosition": {"x": 1, "y": 2, "z": 0}}})",
       {0.85f, 0.85f, 0.85f}, {1, 2, 0}, 0, 1},
      {"a huge scale", R"({"Jump": {"localScale": {"x": 1e9, "y": 1e9, "z": 1e9}, "localPosition": {"x": 1, "y": 2, "z": 0}}})",
       {3, 3, 3}, {1, 2, 0}, 0, 1},
      {"a missing member", R"({"Jump": {"localScale": {"x": 2, "y": 2, "z": 2}, "localPosition": {"x": 1, "z": 0}}})",
       {2, 2, 2}, {1, -300, 0}, 0, 1},
      {"a non-number", R"({"Jump": {"localScale": {"x": "NaN", "y": 2, "z": 2}, "localPosition": {"x": 1, "y": 2, "z": 0}}})",
       {1, 2, 2}, {1, 2, 0}, 0, 1},
      {"no vectors at all", R"({"Jump": 7})", {1, 1, 1}, {600, -300, 0}, 0, 1},
  };
  for (const Case& c : cases) {
    // Made before the gamepad, because the messages are written while the layout loads during
    // creation.
    engine::test::LogCapture logs;
    VirtualGamepad& pad = GamepadWithStoredLayout(c.stored);
    EXPECT_EQ(m_jump->GetTransform().LocalScale(), c.scale) << c.name;
    EXPECT_EQ(m_jump->GetTransform().LocalPosition(), c.position) << c.name;
    EXPECT_EQ(logs.Count(LogLevel::Error), c.errors) << c.name;
    EXPECT_EQ(logs.Count(LogLevel::Warning), c.warnings) << c.name;
    // The clean cases log no error or warning, so there may be no first entry to look at.
    if (c.errors + c.warnings > 0) {
      EXPECT_NE(logs.Entries().front().text.find(VirtualGamepad::BUTTON_LAYOUT_KEY), std::string::npos) << c.name;
    }
    EXPECT_EQ(m_action->GetTransform().LocalPosition(), Vec3(400, -300, 0)) << c.name << ": Action is not named";
    engine::DestroyNow(&pad.Object());
  }
}

TEST_F(VirtualGamepadTest, TheLayoutIsWrittenAsNamedScaleThenPosition) {
  VirtualGamepadButtonLayout layout;
  // The constructor takes the position first and the scale second, the reverse of the order in the
  // written text.
  layout["J"] = VirtualGamepadButtonSetting({310, -180, 0}, {1.2f, 1.2f, 1.2f});
  const std::string text = WriteButtonLayout(layout);
  EXPECT_LT(text.find("localScale"), text.find("localPosition"));
  const auto back = ReadButtonLayout(text, "key", {});
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->at("J").localScale, Vec3(1.2f, 1.2f, 1.2f));
  EXPECT_EQ(back->at("J").localPosition, Vec3(310, -180, 0));
}

TEST_F(VirtualGamepadTest, ARepeatedDefaultButtonIsWarnedAboutAndTheFirstPoseKept) {
  engine::test::LogCapture logs;
  // The callback changes the gamepad before it collects its defaults. The layout is keyed by
  // object name, so renaming Action makes two controls claim the entry "Jump"; the one listed
  // first, at (600, -300), wins.
  VirtualGamepad& pad = MakeGamepad([this](VirtualGamepad& p) {
    m_action->SetName("Jump");
    p.defaultButtons = {m_jump, m_action};
  });
  ASSERT_EQ(logs.Count(LogLevel::Warning), 1);
  EXPECT_NE(logs.Entries().front().text.find("'Jump'"), std::string::npos);
  EXPECT_EQ(pad.defaultLayout().at("Jump").localPosition, Vec3(600, -300, 0));
}

TEST_F(VirtualGamepadTest, TheJoystickGivesADirectionAsSoonAsTheKnobLeavesTheCentre) {
  VirtualGamepad& pad = MakeGamepad();
  struct Case {
    const char* name;
    Vec3 knob;   // from the centre
    std::uint32_t directions;
  };
  // There is no dead zone, as 0.1 is enough. At 45 degrees both neighbouring directions are held,
  // but at 30 degrees only the nearer one is. The centred case comes last and shows that old
  // directions are cleared.
  const Case cases[] = {
      {"0.1 left", {-0.1f, 0, 0}, Bits(ButtonCode::Left)},
      {"far right", {50, 0, 0}, Bits(ButtonCode::Right)},
      {"up", {0, 3, 0}, Bits(ButtonCode::Up)},
      {"45 degrees down-left", {-1, -1, 0}, Bits(ButtonCode::Left | ButtonCode::Down)},
      {"30 degrees above right", {0.866f, 0.5f, 0}, Bits(ButtonCode::Right)},
      {"centred", {0, 0, 0}, 0},
  };
  // Jump stays held through all cases: the stick may replace the direction bits only, not those of
  // the buttons.
  pad.OnJumpPressed();
  for (const Case& c : cases) {
    m_stick->m_buttonCollider->GetTransform().SetPosition(m_stick->GetTransform().Position() + c.knob);
    // The stick is not dragging, so its own frame puts the knob back after the gamepad has read it.
    m_stick->SetEnabled(false);
    Step();
    m_stick->SetEnabled(true);
    EXPECT_EQ(pad.GetButtons(), RUN | Bits(ButtonCode::Jump) | c.directions) << c.name;
  }
}

TEST_F(VirtualGamepadTest, ACinematicHidesTheControlsAndItsEndBringsTheChosenLayoutBack) {
  VirtualGamepad& pad = MakeGamepad();
  // This finger lands on the stick and takes hold of it, so there is a drag for the cinematic to
  // interrupt.
  Fingers({Finger(3, Pixel(-500, -200))});
  Step();
  ASSERT_TRUE(m_stick->dragging());
  pad.OnCinematicShown(true);
  EXPECT_FALSE(pad.iPhoneControls->ActiveSelf());
  EXPECT_FALSE(pad.virtualJoystick->ActiveSelf());
  pad.OnCinematicShown(false);
  EXPECT_TRUE(pad.virtualJoystick->ActiveSelf());
  EXPECT_FALSE(pad.iPhoneControls->ActiveSelf());
  EXPECT_FALSE(m_stick->dragging()) << "the thumb that held the stick before the cinematic no longer counts";
  // -1 means that no finger owns the stick.
  EXPECT_EQ(m_stick->fingerId, -1);
}

TEST_F(VirtualGamepadTest, ItFeedsTheMergedButtonsWhileEnabledAndTheLevelEndTakesItAway) {
  VirtualGamepad& pad = MakeGamepad();
  pad.SetUsingJoystickControls(false);
  pad.OnDirectionalRightPressed();
  pad.OnJumpPressed();
  // The merged mask is built once per frame, so the handler calls show up there only after a step.
  Step();
  EXPECT_EQ(ButtonInput::CurrentMask(), Bits(ButtonCode::Run | ButtonCode::Right | ButtonCode::Jump));
  EventBus::instance().Raise(LevelEndReachedEvent());
  EXPECT_FALSE(pad.Object().ActiveSelf());
  Step();
  // Even Run is gone, since an inactive gamepad adds nothing to the merged mask; it has also
  // dropped its listener for the event.
  EXPECT_EQ(ButtonInput::CurrentMask(), 0u);
  EXPECT_EQ(EventBus::instance().ListenerCount<LevelEndReachedEvent>(), 0u);
}

}  // namespace
}  // namespace game
