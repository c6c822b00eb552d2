/*
 * Simulated fingers and a pointer are fed in frame by frame to test the touch detector, the analog
 * stick and the opacity bar. The detector tests compare a shared log with the messages expected
 * from each frame, while the stick tests look at the knob, the axes and the drag state after a
 * thumb has landed and moved. The opacity tests move a bar and follow the value into the stored
 * preferences and the gamepad panel. Touch state carries over from one Step to the next, so the
 * order of frames matters, and loops lift the finger before they start another case.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/settings/preferences.h"
#include "engine/ui/pointer_receivers.h"
#include "input/touch/virtual_controller_opacity_bar.h"
#include "presentation/ui/ov_widget_radial_bar.h"
#include "tests/input/touch/touch_controls_fixture.h"

namespace game {
namespace {

using engine::TouchPhase;
using engine::Vec3;

/// Writes each press message it hears into the test's log.
class PressRecorder final : public engine::Component, public engine::ui::PressReceiver {
public:
  // The log belongs to the test and is only pointed to, so it has to outlive the component.
  explicit PressRecorder(engine::test::CallLog& log) : m_log(&log) {}
  void OnPress(bool pressed) override { m_log->Add(pressed ? "OnPress true" : "OnPress false"); }

private:
  engine::test::CallLog* m_log;
};

class TouchDetectorTest : public test::TouchControlsTest {
protected:
  TouchDetectorTest() {
    engine::SceneObject& o = Control(engine::SceneObject::Create("Root"), "Jump", {600, -300, 0});
    m_detector = o.GetComponent<VirtualGamepadTouchDetector>();
    // Both delegates and the recorder write to the same log, which makes their relative order
    // visible as well as their number.
    m_detector->m_onStartTouchDelegate.Add(nullptr, "start", [this] { m_log.Add("start"); });
    m_detector->m_onStopTouchDelegate.Add(nullptr, "stop", [this] { m_log.Add("stop"); });
    o.AddComponent<PressRecorder>(m_log);
  }
  VirtualGamepadTouchDetector* m_detector = nullptr;
};

TEST_F(TouchDetectorTest, RunsItsListsAndSendsThePressOncePerChangeByFingerOrPointer) {
  using Entries = std::vector<std::string>;
  // The delegate list runs before the press message is sent, on touch and on release alike.
  const Entries press{"start", "OnPress true"};
  const Entries release{"stop", "OnPress false"};
  struct Frame {
    const char* name;
    std::vector<engine::Touch> touches;
    bool pointerHeld;
    engine::Vec2 pointer;
    Entries logged;
  };
  // With the screen's centre at (960, 540), the control lies at pixel (1560, 240) and the other
  // point at (960, 540), well outside its 100 unit square.
  const engine::Vec2 on = Pixel(600, -300), off = Pixel(0, 0);
  // The rows are one continuous sequence, each relying on the state the row before it left. The
  // finger staying put logs nothing because the press was already reported. In the last row the
  // finger alone is enough, although the held pointer is elsewhere.
  const Frame frames[] = {
      {"a finger lands on it", {Finger(0, on)}, false, {}, press},
      {"it stays", {Finger(0, on, TouchPhase::Stationary)}, false, {}, {}},
      {"a second finger elsewhere", {Finger(0, on, TouchPhase::Stationary), Finger(1, off)}, false, {}, {}},
      {"the finger leaves", {Finger(1, off, TouchPhase::Stationary)}, false, {}, release},
      {"nothing", {}, false, {}, {}},
      {"the pointer held over it", {}, true, on, press},
      {"the pointer held elsewhere", {}, true, off, release},
      {"the pointer over it, not held", {}, false, on, {}},
      {"a finger and the held pointer", {Finger(2, on)}, true, off, press},
  };
  for (const Frame& f : frames) {
    TouchScreen::StandIn(f.touches, f.pointerHeld, Vec3(f.pointer, 0));
    Step();
    // Take also empties the log, so each row sees only its own frame's entries.
    EXPECT_EQ(m_log.Take(), f.logged) << f.name;
  }
}

class AnalogStickTest : public test::TouchControlsTest {
protected:
  // The gamepad is built for the stick it contains, which MakeGamepad leaves in m_stick.
  AnalogStickTest() { MakeGamepad(); }
  Vec3 Centre() const { return m_stick->GetTransform().Position(); }
  Vec3 Knob() const { return m_stick->m_buttonCollider->GetTransform().Position(); }
  /// A thumb lands at world (-500, -200) and slides 40 units right.
  void ThumbDown() {
    // Two frames are needed: the first places the stick under the thumb, the second moves the knob
    // by the delta of 40.
    Fingers({Finger(3, Pixel(-500, -200))});
    Step();
    Fingers({Finger(3, Pixel(-460, -200), TouchPhase::Moved, {40, 0})});
    Step();
  }
};

TEST_F(AnalogStickTest, AThumbOnTheLeftHalfPlacesTheStickAndTheKnobFollowsWithinItsRadius) {
  // The level's terrain behind the controls is not a control: only what the touch camera draws counts.
  engine::SceneObject& terrain = engine::SceneObject::Create("Terrain");
  // Layer 10 is outside the camera's culling mask. The box covers x from -580 to -380 and y from
  // -300 to -100, so it lies under the thumb throughout and would block the stick if layers were
  // ignored.
  terrain.SetLayer(10);
  terrain.GetTransform().SetPosition({-480, -200, 0});
  terrain.AddComponent<engine::BoxCollider>().SetSize({200, 200, 0});
  ThumbDown();
  EXPECT_TRUE(m_stick->dragging());
  EXPECT_EQ(m_stick->fingerId, 3);
  EXPECT_TRUE(engine::ApproxEqual(Centre(), {-500, -200, 0}, 1e-3f));
  EXPECT_TRUE(engine::ApproxEqual(Knob(), {-460, -200, 0}, 1e-3f));
  EXPECT_TRUE(m_stick->knob->ActiveSelf());
  EXPECT_TRUE(m_stick->background->ActiveSelf());
  // The knob is 40 units out, half the radius of 80, yet the axis already reads 1. It is not
  // simply the offset divided by the radius.
  EXPECT_FLOAT_EQ(m_stick->GetHorizontalAxis(), 1.0f);

  // The finger is now 300 units above the stick's centre at y -200, so the knob stops at -200 + 80
  // = -120.
  Fingers({Finger(3, Pixel(-500, 100), TouchPhase::Moved, {-40, 300})});
  Step();
  EXPECT_TRUE(engine::ApproxEqual(Knob(), {-500, -120, 0}, 1e-3f)) << "held at the radius, 80 above the centre";
  EXPECT_FLOAT_EQ(m_stick->GetVerticalAxis(), 1.0f);
}

TEST_F(AnalogStickTest, AThumbOnTheRightHalfNeverPlacesTheStick) {
  for (const float x : {0.0f, 300.0f}) {   // the screen's middle column belongs to the right half
    Fingers({Finger(0, Pixel(x, -200))});
    Step();
    EXPECT_FALSE(m_stick->dragging()) << "x " << x;
    EXPECT_TRUE(engine::ApproxEqual(Centre(), {-600, -300, 0}, 1e-3f));
    EXPECT_FALSE(m_stick->knob->ActiveSelf());
    // The finger is lifted so that the next x begins with a new touch.
    Fingers({});
    Step();
  }
}

TEST_F(AnalogStickTest, TheDragEndsWhenTheFingerLiftsVanishesOrSlidesOntoAControl) {
  struct Case {
    const char* name;
    std::vector<engine::Touch> touches;
  };
  const Case cases[] = {
      {"ended", {Finger(3, Pixel(-460, -200), TouchPhase::Ended)}},
      {"cancelled", {Finger(3, Pixel(-460, -200), TouchPhase::Canceled)}},
      // Gone from the list without ending: read as a touch it would drag the knob to the screen's corner.
      {"no longer listed", {Finger(4, Pixel(300, 300), TouchPhase::Stationary)}},
      // The joystick layout's own Jump copy: built here from the button layout's, under the joystick.
      {"slid onto a control", {Finger(3, Pixel(600, -300), TouchPhase::Moved)}},
  };
  // Both layout parents sit at the origin, so Jump stays at (600, -300), where the last case
  // slides to.
  m_jump->GetTransform().SetParent(&m_stick->Object().Parent()->GetTransform());
  for (const Case& c : cases) {
    ThumbDown();
    // Without a running drag the checks below would pass for nothing, so the test stops here if
    // none began.
    ASSERT_TRUE(m_stick->dragging()) << c.name;
    Fingers(c.touches);
    Step();
    EXPECT_FALSE(m_stick->dragging()) << c.name;
    EXPECT_EQ(Knob(), Centre()) << c.name;
    EXPECT_FALSE(m_stick->knob->ActiveSelf()) << c.name;
    EXPECT_EQ(m_stick->GetHorizontalAxis(), 0.0f) << c.name;
    // An empty frame ends whatever touch the case left, such as finger 4, before finger 3 lands
    // again.
    Fingers({});
    Step();
  }
}

TEST_F(AnalogStickTest, ResetForgetsTheFinger) {
  ThumbDown();
  m_stick->Reset();
  // A finger id of -1 means that no finger holds the stick.
  EXPECT_EQ(m_stick->fingerId, -1);
  EXPECT_FALSE(m_stick->dragging());
}

class OpacityBarTest : public test::TouchControlsTest {
protected:
  engine::Preferences& Prefs() { return m_engine.Service<engine::Preferences>(); }
  OvWidgetRadialBar& MakeBar() {
    engine::SceneObject& o = engine::SceneObject::Create("OpacityBar");
    OvWidgetRadialBar& bar = o.AddComponent<OvWidgetRadialBar>();
    o.AddComponent<VirtualControllerOpacityBar>();
    // The frame lets the component set the bar from the stored opacity before a test reads it.
    Step();
    return bar;
  }
};

TEST_F(OpacityBarTest, TheBarStartsAtTheStoredOpacityAndStoresOnlyStepsOfMoreThanATenth) {
  // Stored before the gamepad and the bar exist, so both start from 0.3.
  Prefs().SetFloat(VirtualGamepad::GAMEPAD_OPACITY_KEY, 0.3f);
  VirtualGamepad& pad = MakeGamepad();
  OvWidgetRadialBar& bar = MakeBar();
  EXPECT_FLOAT_EQ(bar.pctFull(), 0.3f);
  struct Case {
    float fill, stored;
  };
  // Each fill is compared with the last stored value, not the last fill. From 0.3, the fills 0.35
  // and 0.4 are not more than 0.1 away and are ignored. 0.45 is 0.15 away and is stored, though it
  // is only 0.05 from the previous fill. 0.5 is then too close to 0.45, and 0.2 is far enough.
  for (const Case& c : {Case{0.35f, 0.3f}, Case{0.4f, 0.3f}, Case{0.45f, 0.45f}, Case{0.5f, 0.45f}, Case{0.2f, 0.2f}}) {
    bar.SetPctFull(c.fill);
    Step();
    EXPECT_FLOAT_EQ(Prefs().GetFloat(VirtualGamepad::GAMEPAD_OPACITY_KEY), c.stored) << "fill " << c.fill;
    // The panel follows the stored value rather than the bar, and never fades out fully: 0.3 gives
    // 0.37, and even 0 would leave 0.1.
    EXPECT_FLOAT_EQ(pad.panel->alpha(), c.stored * 0.9f + 0.1f) << "fill " << c.fill;
  }
}

TEST_F(OpacityBarTest, WithoutAGamepadItStillStores) {
  OvWidgetRadialBar& bar = MakeBar();
  // Nothing has been stored in this test, so the bar shows the default. The fill of 0.9 is 0.4
  // away from it and so is stored.
  EXPECT_FLOAT_EQ(bar.pctFull(), 0.5f) << "the default";
  bar.SetPctFull(0.9f);
  Step();
  EXPECT_FLOAT_EQ(Prefs().GetFloat(VirtualGamepad::GAMEPAD_OPACITY_KEY), 0.9f);
}

}  // namespace
}  // namespace game
