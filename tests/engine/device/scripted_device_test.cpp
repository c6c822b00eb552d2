/*
 * Checks that a scripted input file plays back frame by frame as if real devices were in use. The
 * JSON is parsed into a ScriptedInput, a ScriptedDevice resolves its names when constructed and
 * fills a DeviceSample for each frame number, and Input and InputMap are then read as game code
 * would read them. Tables of expected frames drive the ordinary cases through Play and Expect. The
 * last test drives the device by hand to look at entries it has to skip.
 */
#include "engine/device/scripted_device.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/device/input.h"
#include "engine/device/input_map.h"
#include "tests/support/log_capture.h"

namespace engine {
namespace {

// A parse failure is recorded against the test, but an empty script is still returned so that the
// caller can carry on without touching an empty optional.
ScriptedInput ParseScript(const std::string& text) {
  ScriptedInputReport report;
  std::optional<ScriptedInput> script = ScriptedInput::Parse(text, "run.json", report);
  EXPECT_TRUE(script.has_value()) << (report.errors.empty() ? "" : report.errors.front());
  return script ? std::move(*script) : ScriptedInput{};
}

/// What a reader sees on one frame, in a form a table can spell out.
struct Seen {
  int frame;
  // List keys in ascending code order, because Expect collects them that way and compares whole
  // vectors: Space comes before Right.
  std::vector<KeyCode> held, down, up;
  Vec2 mouse;
  std::uint8_t buttons;
  std::vector<Touch> touches;
  // Names each action that should be held, once and in any order; anything left out is expected to
  // be up.
  std::vector<const char*> pad;
  float leftStickX;
};

// Compares the complete visible state, so an unexpected key, touch or pad action fails the frame
// just as a missing one does.
void Expect(const Seen& want) {
  SCOPED_TRACE("frame " + std::to_string(want.frame));
  std::vector<KeyCode> held, down, up;
  for (int k = 1; k < KEY_CODE_COUNT; ++k) {
    if (Input::GetKey(KeyCode(k))) held.push_back(KeyCode(k));
    if (Input::GetKeyDown(KeyCode(k))) down.push_back(KeyCode(k));
    if (Input::GetKeyUp(KeyCode(k))) up.push_back(KeyCode(k));
  }
  EXPECT_EQ(held, want.held);
  EXPECT_EQ(down, want.down);
  EXPECT_EQ(up, want.up);
  EXPECT_EQ(Input::mousePosition(), (Vec3{want.mouse.x, want.mouse.y, 0}));
  EXPECT_EQ(Input::heldMouseButtons(), want.buttons);
  // Stops this frame's checks on a wrong count, since the loop below pairs touches by index.
  ASSERT_EQ(Input::touchCount(), int(want.touches.size()));
  for (std::size_t i = 0; i < want.touches.size(); ++i) {
    const Touch& t = Input::GetTouch(int(i));
    EXPECT_EQ(t.fingerId, want.touches[i].fingerId);
    EXPECT_EQ(t.phase, want.touches[i].phase) << TouchPhaseName(t.phase);
    EXPECT_EQ(t.position, want.touches[i].position);
    EXPECT_EQ(t.deltaPosition, want.touches[i].deltaPosition);
  }
  int padHeld = 0;
  for (const char* action : want.pad) EXPECT_TRUE(InputMap::GetButton(0, action)) << action;
  // The loop above proves that the wanted actions are held. Counting the held ones over the whole
  // map and comparing totals proves that no others are.
  for (const auto& a : InputMap::Current().actions()) padHeld += InputMap::GetButton(0, a.name) ? 1 : 0;
  EXPECT_EQ(padHeld, int(want.pad.size()));
  EXPECT_FLOAT_EQ(InputMap::GetAxis(0, "LeftStickX"), want.leftStickX);
}

// Plays from frame 1 without gaps, even across frames nobody checks, because presses, releases and
// touch deltas depend on the frame before. The expected frames must be in strictly ascending order
// starting at 1 or later; a frame number already passed would never match and the loop would not
// end.
void Play(const std::string& text, const std::vector<Seen>& frames) {
  Input::Reset();
  const ScriptedInput script = ParseScript(text);
  ScriptedDevice device(script, "run.json", InputMap::Current());
  DeviceSample sample;
  std::size_t next = 0;
  for (int frame = 1; next < frames.size(); ++frame) {
    device.Sample(frame, sample);
    Input::BeginFrame(sample);
    if (frames[next].frame == frame) Expect(frames[next++]);
  }
}

// Bit values of the held-buttons mask, so both together make 3.
constexpr std::uint8_t LEFT = 1, RIGHT = 2;
using K = KeyCode;
using P = TouchPhase;

// Entries cover their from and to frames inclusively, and overlapping ones are combined. On frame
// 3 Right is named by two entries, yet it stays one hold with no second press. Space is gone on
// frame 4, which is what produces its release.
TEST(ScriptedDevice, KeysAddUpAndTurnIntoPressesAndReleases) {
  Play(R"({"frames": [{"from": 2, "to": 4, "keys": ["Right"]},
                      {"from": 3, "to": 3, "keys": ["Space", "Right"]},
                      {"from": 6, "to": 6, "keys": ["Space"]},
                      {"from": 7, "to": 7, "keys": ["Space"]}]})",
       {
           {1, {}, {}, {}, {}, 0, {}, {}, 0},
           {2, {K::Right}, {K::Right}, {}, {}, 0, {}, {}, 0},
           {3, {K::Space, K::Right}, {K::Space}, {}, {}, 0, {}, {}, 0},
           {4, {K::Right}, {}, {K::Space}, {}, 0, {}, {}, 0},
           {5, {}, {}, {K::Right}, {}, 0, {}, {}, 0},
           {6, {K::Space}, {K::Space}, {}, {}, 0, {}, {}, 0},
           {7, {K::Space}, {}, {}, {}, 0, {}, {}, 0},   // back-to-back entries: one long hold
           {8, {}, {}, {K::Space}, {}, 0, {}, {}, 0},
       });
}

// Buttons from overlapping entries are combined, but there can be only one position. After an
// entry ends its buttons are released while the pointer stays put, as on frame 4. Coordinates
// already have y pointing up, so they come through unflipped.
TEST(ScriptedDevice, MouseHoldsItsPlaceAfterItsEntry) {
  Play(R"({"frames": [{"from": 2, "to": 3, "mouse": {"x": 960, "y": 540, "buttons": ["left"]}},
                      {"from": 3, "to": 3, "mouse": {"x": 10, "y": 20, "buttons": ["right"]}},
                      {"from": 5, "to": 5, "mouse": {"x": 1, "y": 2}}]})",
       {
           {1, {}, {}, {}, {0, 0}, 0, {}, {}, 0},
           {2, {}, {}, {}, {960, 540}, LEFT, {}, {}, 0},
           {3, {}, {}, {}, {10, 20}, LEFT | RIGHT, {}, {}, 0},   // the later-starting entry puts it
           {4, {}, {}, {}, {10, 20}, 0, {}, {}, 0},
           {5, {}, {}, {}, {1, 2}, 0, {}, {}, 0},
           {6, {}, {}, {}, {1, 2}, 0, {}, {}, 0},
       });
}

// The script's ids are used directly as finger ids, and an id that continues in the next entry is
// the same finger. From (300, 200) to (310, 195) it has moved by (10, -5). A finger that is no
// longer named gets one Ended frame at its last position before it disappears.
TEST(ScriptedDevice, TouchMovingOverConsecutiveEntries) {
  Play(R"({"frames": [{"from": 2, "to": 3, "touches": [{"id": 1, "x": 300, "y": 200}]},
                      {"from": 4, "to": 4, "touches": [{"id": 1, "x": 310, "y": 195}, {"id": 4, "x": 5, "y": 6}]},
                      {"from": 5, "to": 5, "touches": [{"id": 1, "x": 310, "y": 195}]}]})",
       {
           {1, {}, {}, {}, {}, 0, {}, {}, 0},
           {2, {}, {}, {}, {}, 0, {{1, {300, 200}, {0, 0}, P::Began}}, {}, 0},
           {3, {}, {}, {}, {}, 0, {{1, {300, 200}, {0, 0}, P::Stationary}}, {}, 0},
           {4, {}, {}, {}, {}, 0, {{1, {310, 195}, {10, -5}, P::Moved}, {4, {5, 6}, {0, 0}, P::Began}}, {}, 0},
           {5, {}, {}, {}, {}, 0, {{1, {310, 195}, {0, 0}, P::Stationary}, {4, {5, 6}, {0, 0}, P::Ended}}, {}, 0},
           {6, {}, {}, {}, {}, 0, {{1, {310, 195}, {0, 0}, P::Ended}}, {}, 0},
           {7, {}, {}, {}, {}, 0, {}, {}, 0},
       });
}

TEST(ScriptedDevice, PadActionsAndAxesMakeAVirtualController) {
  Play(R"({"frames": [{"from": 2, "to": 3, "pad": ["Action1"], "axes": {"LeftStickX": -1.0}},
                      {"from": 3, "to": 4, "pad": ["DPadRight"], "axes": {"LeftStickX": 0.25}}]})",
       {
           {1, {}, {}, {}, {}, 0, {}, {}, 0},
           {2, {}, {}, {}, {}, 0, {}, {"Action1"}, -1.0f},
           {3, {}, {}, {}, {}, 0, {}, {"Action1", "DPadRight"}, -0.75f},   // axes add up
           {4, {}, {}, {}, {}, 0, {}, {"DPadRight"}, 0.25f},
           {5, {}, {}, {}, {}, 0, {}, {}, 0},
       });
  // Play stopped on frame 5, where nothing on the pad is held any more; the virtual controller
  // stays connected all the same.
  EXPECT_TRUE(Input::padConnected());
}

TEST(ScriptedDevice, UnknownNamesSkipTheirEntryAndTheRestPlays) {
  test::LogCapture log;
  Input::Reset();
  const ScriptedInput script = ParseScript(R"({"frames": [
      {"from": 1, "to": 5, "keys": ["Left"]},
      {"from": 2, "to": 5, "keys": ["Up", "Sideways"]},
      {"from": 2, "to": 5, "pad": ["Jump"]},
      {"from": 3, "to": 5, "axes": {"Wobble": 1.0}},
      {"from": 3, "to": 5, "mouse": {"x": 1, "y": 1, "buttons": ["back"]}},
      {"from": 4, "to": 5, "keys": ["Down"]}]})");
  ScriptedDevice device(script, "run.json", InputMap::Current());
  // Names are resolved in the constructor, so the skipped entries are known and logged before any
  // frame is sampled.
  EXPECT_EQ(device.skippedEntries(), 4);
  EXPECT_TRUE(log.HasContainingAll(LogLevel::Error, {"run.json", "frames[1].keys[1]", "Sideways"}));
  EXPECT_TRUE(log.HasContainingAll(LogLevel::Error, {"run.json", "frames[2].pad[0]", "Jump"}));
  EXPECT_TRUE(log.HasContainingAll(LogLevel::Error, {"run.json", "frames[3].axes.Wobble"}));
  EXPECT_TRUE(log.HasContainingAll(LogLevel::Error, {"run.json", "frames[4].mouse.buttons[0]", "back"}));
  EXPECT_EQ(log.Count(LogLevel::Error), 4);
  // Both entries that mention the pad or its axes were skipped, so the script provides no
  // controller at all.
  EXPECT_FALSE(device.hasPad());

  DeviceSample sample;
  // Frame 4 is the first on which both good entries, Left from frame 1 and Down from frame 4, are
  // active, while the ranges of all the skipped ones cover it too.
  for (int frame = 1; frame <= 4; ++frame) {
    device.Sample(frame, sample);
    Input::BeginFrame(sample);
  }
  EXPECT_TRUE(Input::GetKey(KeyCode::Left));
  EXPECT_TRUE(Input::GetKey(KeyCode::Down));
  EXPECT_FALSE(Input::GetKey(KeyCode::Up));   // the whole bad entry is skipped, not just its bad name
  EXPECT_EQ(Input::heldMouseButtons(), 0);
  EXPECT_FALSE(Input::padConnected());
}

}  // namespace
}  // namespace engine
