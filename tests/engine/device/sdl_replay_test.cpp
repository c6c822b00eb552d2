/*
 * Feeds real SDL events, from the dummy video driver and virtual controllers, into the input stage
 * and checks what game code then reads. One test plays a 300-frame script through DeviceInput,
 * which writes a recording and an input log, then replays the recording twice and compares the
 * three logs. The other drives SdlInputIntake directly while controllers come and go. Both depend
 * on the same frame order: push events, pump SDL, drain its queue, then sample.
 */
#include <SDL.h>

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/device/input.h"
#include "engine/device/input_map.h"
#include "engine/device/sdl_input_intake.h"
#include "tests/engine/device/replay_harness.h"
#include "tests/engine/device/sdl_events.h"

namespace engine {
namespace {

using test::ReadText;
using test::ReplayHeadless;
using test::TempPath;

/// SDL on its dummy video driver, with a virtual game controller plugged in: every event below
/// goes through SDL's own queue, as a windowed run's would.
class SdlReplayTest : public ::testing::Test {
protected:
  // SDL picks its video driver during SDL_Init, so the environment variable and the hints come
  // first. The pad can be attached only once the joystick subsystem is up, which the game
  // controller flag sees to.
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    SdlInputIntake::ConfigureHints();
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS), 0) << SDL_GetError();
    m_padIndex = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                           SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(m_padIndex, 0) << SDL_GetError();
  }
  // gtest also runs this after a failed SetUp, when the index may still be negative and there is
  // nothing to detach.
  void TearDown() override {
    if (m_padIndex >= 0) SDL_JoystickDetachVirtual(m_padIndex);
    SDL_Quit();
  }

  // SDL_PushEvent copies the event into its queue, so the address of this by-value parameter need
  // not outlive the call.
  static void Push(SDL_Event e) { SDL_PushEvent(&e); }
  static void Key(KeyCode key, bool down) { Push(test::Key(key, down)); }
  // Any type other than motion or button down becomes a button release.
  static void Mouse(Uint32 type, int x, int y, Uint8 button = 0) {
    Push(type == SDL_MOUSEMOTION ? test::MouseMove(x, y) : test::MouseButton(button, type == SDL_MOUSEBUTTONDOWN, x, y));
  }
  static void Finger(Uint32 type, SDL_FingerID id, float x, float y) { Push(test::Finger(type, id, x, y)); }
  // SDL returns null for a joystick that is not open, so this works only after a frame has handled
  // the pad's device-added event.
  SDL_Joystick* Pad() const { return SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(m_padIndex)); }

  /// What happens on each frame of the recorded run.
  void Script(int frame) {
    if (frame == 10) Key(KeyCode::Right, true);
    if (frame == 41) Key(KeyCode::Right, false);
    if (frame == 50) {   // a tap shorter than a frame
      Key(KeyCode::Space, true);
      Key(KeyCode::Space, false);
    }
    if (frame == 60) Mouse(SDL_MOUSEMOTION, 400, 300);
    if (frame == 61) Mouse(SDL_MOUSEBUTTONDOWN, 400, 300, SDL_BUTTON_LEFT);
    if (frame == 70) Mouse(SDL_MOUSEBUTTONUP, 401, 300, SDL_BUTTON_LEFT);
    if (frame == 80) Mouse(SDL_MOUSEMOTION, 10, 590);
    if (frame == 90) Finger(SDL_FINGERDOWN, 77, 0.25f, 0.5f);
    // Ten moves, on the even frames 92 to 110, take x from 0.27 to 0.45.
    if (frame > 90 && frame <= 110 && frame % 2 == 0) Finger(SDL_FINGERMOTION, 77, 0.25f + 0.01f * float(frame - 90), 0.5f);
    // This id does not fit in 32 bits. The finger overlaps finger 77 until frame 115, which gives
    // the test its two simultaneous touches.
    if (frame == 100) Finger(SDL_FINGERDOWN, 1234567890123, 0.9f, 0.9f);
    if (frame == 115) Finger(SDL_FINGERUP, 1234567890123, 0.9f, 0.9f);
    if (frame == 120) Finger(SDL_FINGERUP, 77, 0.5f, 0.5f);
    if (frame == 130) {   // down and up inside one frame
      Finger(SDL_FINGERDOWN, 88, 0.1f, 0.1f);
      Finger(SDL_FINGERUP, 88, 0.1f, 0.1f);
    }
    // SDL applies virtual pad state at its next joystick update, which SDL_PumpEvents triggers, so
    // the change still lands in this frame.
    if (frame == 150) SDL_JoystickSetVirtualButton(Pad(), SDL_CONTROLLER_BUTTON_A, 1);
    if (frame == 170) SDL_JoystickSetVirtualButton(Pad(), SDL_CONTROLLER_BUTTON_A, 0);
    if (frame == 175) SDL_JoystickSetVirtualButton(Pad(), SDL_CONTROLLER_BUTTON_DPAD_LEFT, 1);
    if (frame == 176) SDL_JoystickSetVirtualButton(Pad(), SDL_CONTROLLER_BUTTON_DPAD_LEFT, 0);
    // Y at -16000 of 32768 is about -0.488. The test expects LeftStickY above +0.48, so the sign
    // must flip on the way: SDL's y grows downwards.
    if (frame == 180) {
      SDL_JoystickSetVirtualAxis(Pad(), SDL_CONTROLLER_AXIS_LEFTX, -32768);
      SDL_JoystickSetVirtualAxis(Pad(), SDL_CONTROLLER_AXIS_LEFTY, -16000);
      SDL_JoystickSetVirtualAxis(Pad(), SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 30000);
    }
    if (frame == 200) {
      SDL_JoystickSetVirtualAxis(Pad(), SDL_CONTROLLER_AXIS_LEFTX, 0);
      SDL_JoystickSetVirtualAxis(Pad(), SDL_CONTROLLER_AXIS_LEFTY, 0);
      SDL_JoystickSetVirtualAxis(Pad(), SDL_CONTROLLER_AXIS_TRIGGERRIGHT, -32768);   // a virtual trigger rests at the bottom
    }
    if (frame == 220) {
      for (KeyCode k : {KeyCode::LeftControl, KeyCode::LeftShift, KeyCode::LeftAlt, KeyCode::R}) Key(k, true);
    }
    if (frame == 230) {
      for (KeyCode k : {KeyCode::LeftControl, KeyCode::LeftShift, KeyCode::LeftAlt, KeyCode::R}) Key(k, false);
    }
  }

  // An SDL device index, which can shift when another device is removed; negative when there is no
  // pad to detach.
  int m_padIndex = -1;
};

TEST_F(SdlReplayTest, RecordedRunReplaysHeadlessToTheSameInputLog) {
  constexpr int FRAMES = 300;
  const std::filesystem::path recording = TempPath("sdl-run.json");
  const std::filesystem::path liveLog = TempPath("sdl-live.log");
  {
    // The block ends the live engine before the replays start, and Finish is called before its log
    // is read.
    Engine engine;
    engine.App().GetState().contentPath = QUIB_CONTENT_DIR_DEFAULT;
    DeviceInput& device = engine.Service<DeviceInput>();
    device.Install(engine, {false, "", recording.string(), liveLog.string()});
    device.SetWindowSize(800, 600, 800, 600);
    bool sawAction1 = false, sawStick = false, sawBothTouches = false;
    for (int frame = 1; frame <= FRAMES; ++frame) {
      // Script comes before the pump so that its events count for this very frame; the checks at
      // frames 50 and 130 rely on that.
      Script(frame);
      SDL_PumpEvents();
      SDL_Event e;
      while (SDL_PollEvent(&e) != 0) device.HandleEvent(e);
      engine.Frame(1.0 / 60.0 + 0.0001 * (frame % 7));   // real runs never tick evenly
      sawAction1 = sawAction1 || InputMap::GetButton(0, "Action1");
      // The flags latch because the inputs are held for just part of the run: the stick, for
      // example, from frame 180 to 199.
      sawStick = sawStick || (InputMap::GetAxis(0, "LeftStickX") == -1.0f && InputMap::GetAxis(0, "LeftStickY") > 0.48f);
      sawBothTouches = sawBothTouches || Input::touchCount() == 2;
      if (frame == 50) {
        EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
      }
      if (frame == 130) {
        ASSERT_TRUE(Input::FindTouch(0).has_value());
        EXPECT_EQ(Input::FindTouch(0)->phase, TouchPhase::Began);
      }
    }
    device.Finish();
    EXPECT_TRUE(sawAction1);   // the virtual controller reached the mapping as player 0
    EXPECT_TRUE(sawStick);
    EXPECT_TRUE(sawBothTouches);
  }
  const std::filesystem::path firstLog = TempPath("sdl-replay-1.log");
  const std::filesystem::path secondLog = TempPath("sdl-replay-2.log");
  EXPECT_EQ(ReplayHeadless(recording, firstLog), FRAMES);
  EXPECT_EQ(ReplayHeadless(recording, secondLog), FRAMES);
  const std::string live = ReadText(liveLog);
  // One log line per frame. This also keeps the comparisons below from passing on empty logs.
  EXPECT_EQ(std::count(live.begin(), live.end(), '\n'), FRAMES);
  // A difference between the replays means replaying is not repeatable; a difference from the live
  // log means the recording does not reproduce the run.
  EXPECT_EQ(test::FirstDifference(ReadText(firstLog), ReadText(secondLog)), "");
  EXPECT_EQ(test::FirstDifference(live, ReadText(firstLog)), "");
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST_F(SdlReplayTest, PlayerZeroIsTheFirstControllerStillConnected) {
  // Input is static, so state from an earlier test would otherwise carry over.
  Input::Reset();
  SdlInputIntake intake;
  DeviceSample sample;
  auto frame = [&] {
    SDL_PumpEvents();
    SDL_Event e;
    while (SDL_PollEvent(&e) != 0) intake.HandleEvent(e);
    intake.Sample(sample);
    Input::BeginFrame(sample);
  };
  // The pad attached in SetUp becomes known to the intake when this first frame drains its
  // device-added event.
  frame();
  ASSERT_EQ(intake.controllerCount(), 1);
  const int second = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                               SDL_CONTROLLER_BUTTON_MAX, 0);
  ASSERT_GE(second, 0);
  frame();
  ASSERT_EQ(intake.controllerCount(), 2);
  // A press shorter than a frame still holds the action for that frame.
  SDL_Event tap{};
  // Pushed as events because a virtual button set and cleared before one pump would leave SDL no
  // change to report.
  tap.type = SDL_CONTROLLERBUTTONDOWN;
  tap.cbutton.which = SDL_JoystickGetDeviceInstanceID(m_padIndex);
  tap.cbutton.button = SDL_CONTROLLER_BUTTON_Y;
  SDL_PushEvent(&tap);
  tap.type = SDL_CONTROLLERBUTTONUP;
  SDL_PushEvent(&tap);
  frame();
  EXPECT_TRUE(InputMap::GetButton(0, "Action4"));
  EXPECT_TRUE(Input::anyKeyDown());
  frame();
  EXPECT_FALSE(InputMap::GetButton(0, "Action4"));

  SDL_Joystick* secondPad = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(second));
  SDL_JoystickSetVirtualButton(secondPad, SDL_CONTROLLER_BUTTON_B, 1);
  frame();
  EXPECT_FALSE(InputMap::GetButton(0, "Action2"));   // the second controller is not player 0

  // B on the second pad has been held since before this point, so player 0 must take over its
  // state without a new press.
  SDL_JoystickDetachVirtual(m_padIndex);
  m_padIndex = 0;   // device indexes close up: the second is now the first
  frame();
  EXPECT_EQ(intake.controllerCount(), 1);
  EXPECT_TRUE(InputMap::GetButton(0, "Action2"));   // now it is
  EXPECT_TRUE(Input::PadActionDown(InputMap::Current().FindAction("Action2")));

  SDL_JoystickDetachVirtual(m_padIndex);
  m_padIndex = -1;
  frame();
  EXPECT_EQ(intake.controllerCount(), 0);
  EXPECT_FALSE(Input::padConnected());
  EXPECT_FALSE(InputMap::GetButton(0, "Action2"));
}

}  // namespace
}  // namespace engine
