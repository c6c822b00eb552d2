/*
 * Checks how SDL events become the keys, mouse state and touches that game code reads each frame.
 * Events go into an SdlInputIntake, Sample condenses them into a DeviceSample, and
 * Input::BeginFrame compares that with the frame before to tell presses and releases from holds.
 * The intake remembers what is held between frames, so the steps of a test form one continuous
 * story and cannot be reordered. Short taps are stretched over two frames so that a reader polling
 * once per frame still sees them.
 */
#include "engine/device/input.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/device/sdl_input_intake.h"
#include "tests/engine/device/sdl_events.h"

namespace engine {
namespace {

using test::Finger;
using test::Focus;
using test::Key;
using test::MouseButton;
using test::MouseMove;
using test::RunFrame;

class InputTest : public ::testing::Test {
protected:
  void SetUp() override {
    Input::Reset();
    // With screen and drawable both 800 x 600, window coordinates map one to one and the expected
    // positions need only the y flip.
    intake.SetScreenSize(800, 600);
    intake.SetDrawableSize(800, 600);
  }
  // Reuses the fixture's intake and sample, so keys, buttons and fingers stay down across calls
  // until an event releases them. An empty list still advances one frame, which is how the tests
  // let releases and ended touches run out.
  void Frame(std::initializer_list<SDL_Event> events) { RunFrame(intake, sample, events); }

  SdlInputIntake intake;
  DeviceSample sample;
};

TEST_F(InputTest, KeysHeldDownAndUpFrameByFrame) {
  struct Step {
    const char* name;
    std::vector<SDL_Event> events;
    bool held, down, up;
  };
  // The rows are one sequence, each starting from the state the row before left behind. A press
  // and release in the same frame shows as held and down now, with the up edge put off to the next
  // frame. A release followed by a new press in one frame shows no edge at all, because the key is
  // held at both frame ends.
  const Step steps[] = {
      {"nothing yet", {}, false, false, false},
      {"pressed", {Key(KeyCode::Space, true)}, true, true, false},
      {"still held", {}, true, false, false},
      {"key repeat is not a new press", {[] { SDL_Event e = Key(KeyCode::Space, true); e.key.repeat = 1; return e; }()},
       true, false, false},
      {"released", {Key(KeyCode::Space, false)}, false, false, true},
      {"idle", {}, false, false, false},
      {"pressed and released inside one frame", {Key(KeyCode::Space, true), Key(KeyCode::Space, false)}, true, true, false},
      {"the quick tap is up the frame after", {}, false, false, true},
      {"released and pressed again inside one frame", {Key(KeyCode::Space, true)}, true, true, false},
      {"...stays held", {Key(KeyCode::Space, false), Key(KeyCode::Space, true)}, true, false, false},
  };
  // Runs the frame by hand in the order that matters: events first, then the sample, then
  // BeginFrame, which moves the edges on by one frame.
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    for (const SDL_Event& e : s.events) intake.HandleEvent(e);
    intake.Sample(sample);
    Input::BeginFrame(sample);
    EXPECT_EQ(Input::GetKey(KeyCode::Space), s.held);
    EXPECT_EQ(Input::GetKeyDown(KeyCode::Space), s.down);
    EXPECT_EQ(Input::GetKeyUp(KeyCode::Space), s.up);
    EXPECT_FALSE(Input::GetKey(KeyCode::Return));   // other keys stay untouched
  }
}

TEST_F(InputTest, MouseButtonsPositionAndQuickClick) {
  Frame({MouseMove(100, 150)});
  // The event's y of 150 counts from the top, so 600 - 150 gives 450.
  EXPECT_EQ(Input::mousePosition(), (Vec3{100, 450, 0}));   // bottom-left origin, y up
  EXPECT_FALSE(Input::GetMouseButton(0));

  // SDL numbers middle as 2 and right as 3, while Input uses 0 for left, 1 for right and 2 for
  // middle, so the two orders differ. This click begins and ends inside one frame and must still
  // be seen as held. Its y of 600 lands on 0.
  Frame({MouseButton(SDL_BUTTON_RIGHT, true, 10, 600), MouseButton(SDL_BUTTON_RIGHT, false, 10, 600)});
  EXPECT_TRUE(Input::GetMouseButton(1));
  EXPECT_TRUE(Input::GetMouseButtonDown(1));
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_FALSE(Input::GetMouseButton(2));
  EXPECT_EQ(Input::mousePosition(), (Vec3{10, 0, 0}));

  Frame({});
  EXPECT_FALSE(Input::GetMouseButton(1));
  EXPECT_TRUE(Input::GetMouseButtonUp(1));

  Frame({MouseButton(SDL_BUTTON_MIDDLE, true)});
  EXPECT_TRUE(Input::GetMouseButton(2));
  EXPECT_FALSE(Input::GetMouseButton(5));   // out of range reads false
}

// SDL can invent mouse events from touches and touch events from the mouse, marking them with
// special device ids. Counting those would report one physical press twice. The position check
// matters too: had the fake click been used, the mouse would be at (5, 595).
TEST_F(InputTest, SyntheticMouseFromTouchIsIgnored) {
  SDL_Event fake = MouseButton(SDL_BUTTON_LEFT, true, 5, 5);
  fake.button.which = SDL_TOUCH_MOUSEID;
  SDL_Event fakeTouch = Finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f);
  fakeTouch.tfinger.touchId = SDL_MOUSE_TOUCHID;
  Frame({fake, fakeTouch});
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_EQ(Input::mousePosition(), (Vec3{0, 0, 0}));
}

TEST_F(InputTest, AnyKeyDownCountsKeysMouseAndPad) {
  struct Case {
    const char* name;
    DeviceSample sample;
  };
  // These samples are built directly, without the intake, to test how Input alone combines the
  // three sources.
  DeviceSample key, mouse, pad, padWithoutController;
  key.keys.set(std::size_t(KeyCode::A));
  mouse.mouseButtons = 1;
  pad.padConnected = true;
  pad.padActions.set(3);
  padWithoutController.padActions.set(3);
  const Case cases[] = {{"key", key}, {"mouse button", mouse}, {"pad action", pad}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without the reset, something held by the previous case would carry over. The empty frame
    // then gives a known idle state, so the following sample is a fresh press and its repetition
    // only a hold.
    Input::Reset();
    Input::BeginFrame(DeviceSample{});
    EXPECT_FALSE(Input::anyKey());
    Input::BeginFrame(c.sample);
    EXPECT_TRUE(Input::anyKey());
    EXPECT_TRUE(Input::anyKeyDown());
    Input::BeginFrame(c.sample);
    EXPECT_TRUE(Input::anyKey());
    EXPECT_FALSE(Input::anyKeyDown());
  }
  Input::Reset();
  Input::BeginFrame(padWithoutController);
  EXPECT_FALSE(Input::anyKey());   // actions of a controller that is not there count for nothing
}

// A window without focus may never hear that a key or finger was let go, so losing focus has to
// release everything itself. Readers still get the normal up edges for keys and buttons, while a
// touch is reported as Canceled for one frame so that it is not mistaken for a finished tap.
TEST_F(InputTest, FocusLossReleasesEverythingAndCancelsTouches) {
  Frame({Key(KeyCode::LeftShift, true), MouseButton(SDL_BUTTON_LEFT, true), Finger(SDL_FINGERDOWN, 77, 0.25f, 0.5f)});
  ASSERT_TRUE(Input::GetKey(KeyCode::LeftShift));
  ASSERT_EQ(Input::touchCount(), 1);

  Frame({Focus(false)});
  EXPECT_FALSE(Input::GetKey(KeyCode::LeftShift));
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::LeftShift));
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);

  // Coming back: nothing is still held, and the cancelled touch is gone. The key-up and
  // finger-up that happened while away never arrive, and are not needed.
  Frame({Focus(true)});
  EXPECT_FALSE(Input::anyKey());
  EXPECT_EQ(Input::touchCount(), 0);
  // A late finger-up for a contact that is no longer tracked must not bring the touch back.
  Frame({Finger(SDL_FINGERUP, 77, 0.25f, 0.5f)});
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, TouchPhasesFrameByFrame) {
  // One row is one frame, and the rows build on each other. Moving to (0.75, 0.25) gives x = 0.75
  // * 800 = 600 and y = (1 - 0.25) * 600 = 450, a delta of (200, 150) from the centre. When motion
  // and lift share a frame, the lift position counts for that frame's Moved phase, and Ended
  // follows one frame later with no delta.
  struct Step {
    const char* name;
    std::vector<SDL_Event> events;
    int count;
    TouchPhase phase;   // of the first listed touch
    Vec2 position, delta;
  };
  // 800 x 600 drawable: normalised (0.5, 0.5) is (400, 300); SDL's y runs down, ours up.
  const Step steps[] = {
      {"began", {Finger(SDL_FINGERDOWN, 9001, 0.5f, 0.5f)}, 1, TouchPhase::Began, {400, 300}, {0, 0}},
      {"stationary", {}, 1, TouchPhase::Stationary, {400, 300}, {0, 0}},
      {"moved", {Finger(SDL_FINGERMOTION, 9001, 0.75f, 0.25f)}, 1, TouchPhase::Moved, {600, 450}, {200, 150}},
      {"motion to where it is", {Finger(SDL_FINGERMOTION, 9001, 0.75f, 0.25f)}, 1, TouchPhase::Stationary, {600, 450}, {0, 0}},
      {"lifted where it was: ended", {Finger(SDL_FINGERUP, 9001, 0.75f, 0.25f)}, 1, TouchPhase::Ended, {600, 450}, {0, 0}},
      {"gone", {}, 0, TouchPhase::Began, {}, {}},
      {"again", {Finger(SDL_FINGERDOWN, 9002, 0.5f, 0.5f)}, 1, TouchPhase::Began, {400, 300}, {0, 0}},
      {"moved and lifted in one frame: moved",
       {Finger(SDL_FINGERMOTION, 9002, 0.25f, 0.5f), Finger(SDL_FINGERUP, 9002, 0.25f, 0.75f)}, 1, TouchPhase::Moved,
       {200, 150}, {-200, -150}},
      {"...then ended where it lifted", {}, 1, TouchPhase::Ended, {200, 150}, {0, 0}},
      {"...then gone", {}, 0, TouchPhase::Began, {}, {}},
      {"down and up in one frame: began",
       {Finger(SDL_FINGERDOWN, 5, 0.0f, 1.0f), Finger(SDL_FINGERUP, 5, 0.0f, 1.0f)}, 1, TouchPhase::Began, {0, 0}, {0, 0}},
      {"...then ended", {}, 1, TouchPhase::Ended, {0, 0}, {0, 0}},
      {"...then gone", {}, 0, TouchPhase::Began, {}, {}},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    for (const SDL_Event& e : s.events) intake.HandleEvent(e);
    intake.Sample(sample);
    Input::BeginFrame(sample);
    ASSERT_EQ(Input::touchCount(), s.count);
    // With no touch listed, the row's phase and positions are only fillers and there is nothing to
    // compare.
    if (s.count == 0) continue;
    const Touch& t = Input::GetTouch(0);
    // SDL's ids 9001, 9002 and 5 all read as 0, since no other finger is down when each arrives.
    EXPECT_EQ(t.fingerId, 0);
    EXPECT_EQ(t.phase, s.phase);
    EXPECT_EQ(t.position, s.position);
    EXPECT_EQ(t.deltaPosition, s.delta);
  }
}

TEST_F(InputTest, FingerIdsAreTheSmallestFreeAndComeBackAfterRelease) {
  Frame({Finger(SDL_FINGERDOWN, 100, 0.1f, 0.1f), Finger(SDL_FINGERDOWN, 200, 0.2f, 0.2f)});
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
  EXPECT_EQ(Input::GetTouch(1).fingerId, 1);

  Frame({Finger(SDL_FINGERUP, 100, 0.1f, 0.1f)});
  EXPECT_EQ(Input::FindTouch(0)->phase, TouchPhase::Ended);
  // The id of the first finger became free after its Ended frame, so this one takes 0 again. Its
  // lift in the same frame is held back, which leaves the touch listed as Ended on the next frame.
  Frame({Finger(SDL_FINGERDOWN, 300, 0.3f, 0.3f), Finger(SDL_FINGERUP, 300, 0.3f, 0.3f)});
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 1);   // order of first contact: the older touch first
  EXPECT_EQ(Input::GetTouch(1).fingerId, 0);   // 0 was freed when its Ended frame was over

  // 0 is still listed (Ended) while a new finger arrives: the new one may not share its id.
  Frame({Finger(SDL_FINGERDOWN, 400, 0.4f, 0.4f)});
  ASSERT_EQ(Input::touchCount(), 3);
  EXPECT_EQ(Input::FindTouch(0)->phase, TouchPhase::Ended);
  EXPECT_EQ(Input::GetTouch(2).fingerId, 2);
  EXPECT_EQ(Input::GetTouch(2).phase, TouchPhase::Began);
  // The touch with id 0 drops out now, leaving ids 1 and 2; the remaining fingers keep their ids.
  Frame({});
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_FALSE(Input::FindTouch(0).has_value());
}

// FindTouch searches by finger id, while GetTouch takes a position in the current list.
TEST_F(InputTest, FindTouchAnswersNotFoundOnceATouchIsGone) {
  Frame({Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f)});
  ASSERT_TRUE(Input::FindTouch(0).has_value());
  EXPECT_FALSE(Input::FindTouch(1).has_value());
  Frame({Finger(SDL_FINGERUP, 1, 0.5f, 0.5f)});
  ASSERT_TRUE(Input::FindTouch(0).has_value());
  EXPECT_EQ(Input::FindTouch(0)->phase, TouchPhase::Ended);
  Frame({});
  // Not an empty touch at the corner: nothing at all.
  EXPECT_FALSE(Input::FindTouch(0).has_value());
  // The default touch also carries id 0, which is a valid finger id, so GetTouch cannot show that
  // a touch is missing. Check touchCount first or use FindTouch.
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);   // out of range: a default touch, no crash
}

}  // namespace
}  // namespace engine
