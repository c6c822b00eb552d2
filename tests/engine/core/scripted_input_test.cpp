/*
 * Feeds JSON text to ScriptedInput::Parse, or a file path to Load, and checks both the report and
 * the answers of the resulting object. A rejected script yields an empty optional with its reasons
 * in report.errors, while an accepted one can still leave warnings. An accepted script is then
 * queried by frame number: HeldAt fills a HeldInput that the caller supplies, and FrameDelta,
 * QuitAt and Screen return optionals that are empty when the script says nothing. The tests reuse
 * one HeldInput across queries, so state left over from an earlier frame would show up as a
 * failure.
 */
#include "engine/core/input/scripted_input.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using engine::HeldInput;
using engine::ScriptedInput;
using engine::ScriptedInputReport;

namespace {

// Parses a script that is expected to be valid. An error is recorded with EXPECT, so the caller
// goes on and must still assert has_value() before using the result. The front() in the message is
// evaluated only when the check fails, which is exactly when the list has an element.
std::optional<ScriptedInput> ParseOk(const std::string& text) {
  ScriptedInputReport report;
  std::optional<ScriptedInput> input = ScriptedInput::Parse(text, "run.json", report);
  EXPECT_TRUE(report.errors.empty()) << report.errors.front();
  return input;
}

// Copies the views into owned strings and sorts them, so a comparison covers which names are held
// but not the order HeldAt lists them in. Duplicates are kept, which lets a test notice a name
// that was held twice.
std::vector<std::string> Sorted(const std::vector<std::string_view>& names) {
  std::vector<std::string> out(names.begin(), names.end());
  std::sort(out.begin(), out.end());
  return out;
}

// Gives 0 for an axis that is not listed, so an absent axis and one held at 0 look the same here.
// A test that cares about the difference has to look at held.axes itself.
float Axis(const HeldInput& held, std::string_view name) {
  for (const auto& [axis, value] : held.axes) {
    if (axis == name) return value;
  }
  return 0.0f;
}

}  // namespace

// Each row is a script with at least one mistake, and Parse must return nothing and report the
// given line word for word. Other errors may stand beside it. Changing the wording of a message,
// or the way a path such as frames[2].to is built, means changing this table too.
TEST(ScriptedInput, MalformedFilesAreRejectedNamingFileAndKey) {
  struct Case {
    const char* name;
    const char* text;
    const char* error;  // one of the reported lines, exactly
  };
  // List positions in the messages count from 0, while JSON lines and columns count from 1. In the
  // first row the second line starts with two spaces, so the brace is column 3, the digit 1 is
  // column 12 and the stray second comma is column 14. Range checks must see the number before it
  // is narrowed to int: -3000000000 has to be reported as below 1, not wrapped into some valid
  // frame. In the last row 8..12 shares frames 8 to 10 with 1..10, so the message names entry 0
  // and not its direct neighbour 20..30.
  const Case cases[] = {
      {"broken JSON", "{\"frames\": [\n  {\"from\": 1,, \"to\": 2}]}",
       "run.json: invalid JSON at line 2, column 14"},
      {"number past double", R"({"frames": [{"from": 1, "to": 2, "axes": {"X": 1e400}}]})",
       "run.json: invalid JSON: number overflow parsing '1e400'"},
      {"root is a list", "[]", "run.json: expected a JSON object, got []"},
      {"frames not a list", R"({"frames": {"from": 1}})", "run.json: frames: expected a list, got {\"from\":1}"},
      {"entry not an object", R"({"frames": [3]})", "run.json: frames[0]: expected an object, got 3"},
      {"from missing", R"({"frames": [{"to": 4}]})", "run.json: frames[0].from: missing"},
      {"to missing", R"({"frames": [{"from": 4}]})", "run.json: frames[0].to: missing"},
      {"to below from", R"({"frames": [{"from": 1, "to": 1}, {"from": 5, "to": 6}, {"from": 10, "to": 9}]})",
       "run.json: frames[2].to: must not be below from"},
      {"frame 0", R"({"frames": [{"from": 0, "to": 3}]})", "run.json: frames[0].from: must be at least 1"},
      {"negative frame", R"({"frames": [{"from": -2, "to": 3}]})", "run.json: frames[0].from: must be at least 1"},
      {"fractional frame", R"({"frames": [{"from": 1.5, "to": 3}]})",
       "run.json: frames[0].from: expected an integer, got 1.5"},
      {"frame as text", R"({"frames": [{"from": 1, "to": "3"}]})",
       "run.json: frames[0].to: expected an integer, got \"3\""},
      {"frame past int", R"({"frames": [{"from": 1, "to": 3000000000}]})",
       "run.json: frames[0].to: must be at most 2147483647"},
      {"frame past 64 bits", R"({"quitAt": 99999999999999999999999})",
       "run.json: quitAt: expected an integer, got 9.999999999999999e+22"},
      {"negative frame past int", R"({"frames": [{"from": -3000000000, "to": 3}]})",
       "run.json: frames[0].from: must be at least 1"},
      {"keys not a list", R"({"frames": [{"from": 1, "to": 2, "keys": "Right"}]})",
       "run.json: frames[0].keys: expected a list of names, got \"Right\""},
      {"empty key name", R"({"frames": [{"from": 1, "to": 2, "keys": ["Right", ""]}]})",
       "run.json: frames[0].keys[1]: expected a name, got \"\""},
      {"pad button a number", R"({"frames": [{"from": 1, "to": 2, "pad": [1]}]})",
       "run.json: frames[0].pad[0]: expected a name, got 1"},
      {"axes a list", R"({"frames": [{"from": 1, "to": 2, "axes": [1]}]})",
       "run.json: frames[0].axes: expected an object of axis values, got [1]"},
      {"axis as text", R"({"frames": [{"from": 1, "to": 2, "axes": {"LeftStickX": "left"}}]})",
       "run.json: frames[0].axes.LeftStickX: expected a number, got \"left\""},
      {"axis past full tilt", R"({"frames": [{"from": 1, "to": 2, "axes": {"LeftStickX": -1.5}}]})",
       "run.json: frames[0].axes.LeftStickX: must be between -1 and 1"},
      {"mouse without y", R"({"frames": [{"from": 1, "to": 2, "mouse": {"x": 3}}]})",
       "run.json: frames[0].mouse.y: missing"},
      {"mouse buttons not a list", R"({"frames": [{"from": 1, "to": 2, "mouse": {"x": 3, "y": 4, "buttons": "left"}}]})",
       "run.json: frames[0].mouse.buttons: expected a list of names, got \"left\""},
      {"touches an object", R"({"frames": [{"from": 1, "to": 2, "touches": {"id": 1}}]})",
       "run.json: frames[0].touches: expected a list, got {\"id\":1}"},
      {"touch without id", R"({"frames": [{"from": 1, "to": 2, "touches": [{"x": 1, "y": 2}]}]})",
       "run.json: frames[0].touches[0].id: missing"},
      {"one finger twice", R"({"frames": [{"from": 1, "to": 2, "touches": [{"id": 1, "x": 1, "y": 2}, {"id": 1, "x": 5, "y": 5}]}]})",
       "run.json: frames[0].touches[1].id: 1 is already held by this entry"},
      {"quitAt 0", R"({"quitAt": 0})", "run.json: quitAt: must be at least 1"},
      {"quitAt as text", R"({"quitAt": "200"})", "run.json: quitAt: expected an integer, got \"200\""},
      {"screen of one number", R"({"screen": [1920]})", "run.json: screen: expected [width, height], got [1920]"},
      {"screen of no width", R"({"screen": [0, 1080]})", "run.json: screen[0]: must be at least 1"},
      {"frameDeltas not a list", R"({"frameDeltas": 0.016})",
       "run.json: frameDeltas: expected a list of [from, to, seconds], got 0.016"},
      {"frameDelta of two numbers", R"({"frameDeltas": [[1, 2]]})",
       "run.json: frameDeltas[0]: expected [from, to, seconds], got [1,2]"},
      {"frameDelta to below from", R"({"frameDeltas": [[5, 4, 0.02]]})",
       "run.json: frameDeltas[0][1]: must not be below from"},
      {"frameDelta of zero seconds", R"({"frameDeltas": [[1, 4, 0]]})", "run.json: frameDeltas[0][2]: must be above 0"},
      {"frameDelta seconds as text", R"({"frameDeltas": [[1, 4, "fast"]]})",
       "run.json: frameDeltas[0][2]: expected a number, got \"fast\""},
      {"frameDeltas overlapping", R"({"frameDeltas": [[1, 10, 0.02], [20, 30, 0.03], [8, 12, 0.01]]})",
       "run.json: frameDeltas[2]: frames 8..12 overlap frameDeltas[0]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh report for each row. With a shared one, a line reported for an earlier row could
    // satisfy the search of a later one.
    ScriptedInputReport report;
    EXPECT_FALSE(ScriptedInput::Parse(c.text, "run.json", report).has_value());
    // Looks for an equal string, not a substring, so a correct message with extra text around it
    // still fails. The first reported line is printed to show what came instead.
    EXPECT_NE(std::find(report.errors.begin(), report.errors.end(), c.error), report.errors.end())
        << (report.errors.empty() ? std::string("no error") : report.errors.front());
  }
}

TEST(ScriptedInput, EveryErrorOfAFileIsReported) {
  ScriptedInputReport report;
  // Three independent mistakes: from is 0 in the first entry, to 1 lies below from 3 in the
  // second, and quitAt is negative. Parsing must carry on after each one, since stopping at the
  // first would give a count of 1.
  const char* text = R"({"frames": [{"from": 0, "to": 2}, {"from": 3, "to": 1}], "quitAt": -1})";
  EXPECT_FALSE(ScriptedInput::Parse(text, "run.json", report).has_value());
  EXPECT_EQ(report.errors.size(), 3u);
}

TEST(ScriptedInput, UnknownKeysWarnAndTheFileStillLoads) {
  ScriptedInputReport report;
  // One misspelt or foreign key at each of three levels: the root, an entry and its mouse object.
  // The warning carries the full path down to the key, and none of them may turn into an error.
  const char* text = R"({"frames": [{"from": 1, "to": 2, "kyes": ["Right"], "mouse": {"x": 1, "y": 2, "wheel": 3}}],
                         "quit": 5})";
  EXPECT_TRUE(ScriptedInput::Parse(text, "run.json", report).has_value());
  EXPECT_TRUE(report.errors.empty());
  const std::vector<std::string> expected = {"run.json: quit: unknown key, ignored",
                                             "run.json: frames[0].kyes: unknown key, ignored",
                                             "run.json: frames[0].mouse.wheel: unknown key, ignored"};
  std::vector<std::string> warnings = report.warnings;
  // Both lists are sorted before the comparison, so the order in which the levels are checked is
  // free to change.
  std::sort(warnings.begin(), warnings.end());
  std::vector<std::string> sortedExpected = expected;
  std::sort(sortedExpected.begin(), sortedExpected.end());
  EXPECT_EQ(warnings, sortedExpected);
}

// Four entries that do not overlap, each with a different kind of input, probed at and just beyond
// their edges. Both from and to belong to the entry, so 10..40 holds on frame 10 and on frame 40
// but not on 9 or 41.
TEST(ScriptedInput, EntriesHoldFromFirstToLastFrameInclusive) {
  const std::optional<ScriptedInput> input = ParseOk(R"({
    "frames": [
      {"from": 10, "to": 40, "keys": ["Right"]},
      {"from": 50, "to": 52, "pad": ["Action1"], "axes": {"LeftStickX": -1.0}},
      {"from": 60, "to": 65, "mouse": {"x": 960, "y": 540, "buttons": ["left"]}},
      {"from": 70, "to": 80, "touches": [{"id": 1, "x": 300, "y": 200}]}
    ],
    "quitAt": 200})");
  ASSERT_TRUE(input.has_value());
  EXPECT_EQ(input->QuitAt(), 200);
  EXPECT_FALSE(input->Screen().has_value());

  struct Case {
    int frame;
    std::vector<std::string> keys;
    std::vector<std::string> pad;
    float leftStickX;
    bool mouse;
    std::size_t touches;
  };
  // Neighbouring frames are listed one after the other, as in 40 and 41 or 52 and 53, so the step
  // out of an entry is checked with the buffer still full from the frame before. Frame 0 comes
  // before the first frame a script can name and must simply hold nothing.
  const Case cases[] = {
      {0, {}, {}, 0.0f, false, 0},          {9, {}, {}, 0.0f, false, 0},
      {10, {"Right"}, {}, 0.0f, false, 0},  {40, {"Right"}, {}, 0.0f, false, 0},
      {41, {}, {}, 0.0f, false, 0},         {50, {}, {"Action1"}, -1.0f, false, 0},
      {52, {}, {"Action1"}, -1.0f, false, 0}, {53, {}, {}, 0.0f, false, 0},
      {60, {}, {}, 0.0f, true, 0},          {66, {}, {}, 0.0f, false, 0},
      {80, {}, {}, 0.0f, false, 1},         {81, {}, {}, 0.0f, false, 0},
  };
  HeldInput held;  // one buffer for every frame, as the input stage uses it
  for (const Case& c : cases) {
    SCOPED_TRACE("frame " + std::to_string(c.frame));
    // HeldAt has to replace what the buffer contains. If it only appended, Right from frame 40
    // would still be there on frame 41.
    input->HeldAt(c.frame, held);
    EXPECT_EQ(Sorted(held.keys), c.keys);
    EXPECT_EQ(Sorted(held.pad), c.pad);
    EXPECT_EQ(Axis(held, "LeftStickX"), c.leftStickX);
    EXPECT_EQ(held.hasMouse, c.mouse);
    EXPECT_EQ(held.touches.size(), c.touches);
  }
  // The table only records whether there is a mouse, so its position and buttons are checked here
  // on a frame inside 60..65.
  input->HeldAt(62, held);
  EXPECT_EQ(held.mouseX, 960.0f);
  EXPECT_EQ(held.mouseY, 540.0f);
  EXPECT_EQ(Sorted(held.mouseButtons), std::vector<std::string>{"left"});
}

// Entries active on the same frame are merged: names are united, axis values summed, and mouse
// position and touches taken from the entry that started last. The axis values are all exact in
// binary, so the sums can be compared with EXPECT_EQ.
TEST(ScriptedInput, OverlappingEntriesAddUp) {
  // Listed out of order on purpose: a long entry, short ones inside it, and one after.
  const std::optional<ScriptedInput> input = ParseOk(R"({"frames": [
    {"from": 20, "to": 25, "keys": ["Jump"], "axes": {"LeftStickX": 0.5}},
    {"from": 1, "to": 100, "keys": ["Right"], "axes": {"LeftStickX": 0.75},
     "mouse": {"x": 10, "y": 20, "buttons": ["left"]}, "touches": [{"id": 1, "x": 1, "y": 1}]},
    {"from": 22, "to": 22, "keys": ["Right", "Down"], "axes": {"LeftStickX": -0.5, "LeftStickY": 0.25},
     "mouse": {"x": 30, "y": 40, "buttons": ["right", "left"]},
     "touches": [{"id": 1, "x": 5, "y": 6}, {"id": 2, "x": 7, "y": 8}]},
    {"from": 3, "to": 4, "pad": ["Action1"]},
    {"from": 150, "to": 160, "keys": ["Left"]}
  ]})");
  ASSERT_TRUE(input.has_value());
  HeldInput held;

  input->HeldAt(21, held);
  EXPECT_EQ(Sorted(held.keys), (std::vector<std::string>{"Jump", "Right"}));
  EXPECT_EQ(Axis(held, "LeftStickX"), 1.0f) << "0.75 + 0.5 is clamped to full tilt";

  // All three entries around this frame are active, giving 0.75 + 0.5 - 0.5 = 0.75. The clamp must
  // come after the whole sum: clamping along the way would cut 1.25 to 1 and end at 0.5.
  input->HeldAt(22, held);
  EXPECT_EQ(Sorted(held.keys), (std::vector<std::string>{"Down", "Jump", "Right"})) << "Right is held once";
  EXPECT_EQ(Axis(held, "LeftStickX"), 0.75f);
  EXPECT_EQ(Axis(held, "LeftStickY"), 0.25f);
  EXPECT_EQ(held.mouseX, 30.0f) << "the entry that started last places the mouse";
  EXPECT_EQ(held.mouseY, 40.0f);
  // Buttons follow the rule for names, not the one for the position: left comes from both entries
  // and is held once, right is added by the later one.
  EXPECT_EQ(Sorted(held.mouseButtons), (std::vector<std::string>{"left", "right"}));
  // Touches are merged by id. Finger 1 appears in both entries and finger 2 only in the later one,
  // so three listed touches become two. The size is asserted because the next lines index into the
  // list.
  ASSERT_EQ(held.touches.size(), 2u);
  EXPECT_EQ(held.touches[0].id, 1);
  EXPECT_EQ(held.touches[0].x, 5.0f) << "finger 1 is where the later entry puts it";

  // When an overriding entry ends, the values of the longer one come back: the mouse returns from
  // 30 to 10 and finger 1 from 5 to 1.
  input->HeldAt(60, held);  // the short entries are over; the long one still holds
  EXPECT_EQ(Sorted(held.keys), std::vector<std::string>{"Right"});
  EXPECT_TRUE(held.pad.empty());
  EXPECT_EQ(held.mouseX, 10.0f);
  ASSERT_EQ(held.touches.size(), 1u);
  EXPECT_EQ(held.touches[0].x, 1.0f);

  // Lies in an entry beyond the long one, which ended at 100. Nothing of its mouse, axes or
  // touches may remain in the reused buffer.
  input->HeldAt(155, held);
  EXPECT_EQ(Sorted(held.keys), std::vector<std::string>{"Left"});
  EXPECT_FALSE(held.hasMouse);
  EXPECT_TRUE(held.axes.empty());
  EXPECT_TRUE(held.touches.empty());
}

// The ranges are given out of order, and 1..10 and 11..12 touch without sharing a frame, which is
// not an overlap. 20..20 covers a single frame. A frame outside every range has no delta at all,
// rather than a delta of 0.
TEST(ScriptedInput, FrameDeltasCoverTheirFramesOnly) {
  const std::optional<ScriptedInput> input =
      ParseOk(R"({"screen": [800, 600], "frameDeltas": [[20, 20, 0.05], [1, 10, 0.016], [11, 12, 0.033]]})");
  ASSERT_TRUE(input.has_value());
  EXPECT_EQ(input->Screen(), std::make_pair(800, 600));
  EXPECT_FALSE(input->QuitAt().has_value());
  struct Case {
    int frame;
    std::optional<double> delta;
  };
  const Case cases[] = {{0, std::nullopt}, {1, 0.016},  {10, 0.016},        {11, 0.033},
                        {12, 0.033},       {13, std::nullopt}, {20, 0.05}, {21, std::nullopt}};
  for (const Case& c : cases) {
    SCOPED_TRACE("frame " + std::to_string(c.frame));
    // Exact comparison works because the script and the table spell the same decimals, which are
    // read to the same double.
    EXPECT_EQ(input->FrameDelta(c.frame), c.delta);
  }
}

// No key is required at the root, so an empty object is a valid script. An empty list is not, as
// the rejection table shows.
TEST(ScriptedInput, EmptyFileHoldsNothing) {
  const std::optional<ScriptedInput> input = ParseOk("{}");
  ASSERT_TRUE(input.has_value());
  HeldInput held;
  input->HeldAt(1, held);
  EXPECT_TRUE(held.keys.empty());
  EXPECT_FALSE(input->FrameDelta(1).has_value());
  EXPECT_FALSE(input->QuitAt().has_value());
}

// Load differs from Parse in reading the text itself and in using the path as the name in its
// messages. The fixture directory comes from the QUIB_TEST_FIXTURES macro, which the build has to
// define.
TEST(ScriptedInput, LoadNamesTheFile) {
  ScriptedInputReport report;
  const std::string path = std::string(QUIB_TEST_FIXTURES) + "/scripted_input_walk_right.json";
  const std::optional<ScriptedInput> input = ScriptedInput::Load(path, report);
  ASSERT_TRUE(input.has_value());
  EXPECT_EQ(input->QuitAt(), 30);

  const std::string missing = std::string(QUIB_TEST_FIXTURES) + "/no_such_input.json";
  EXPECT_FALSE(ScriptedInput::Load(missing, report).has_value());
  // The same report served both calls, so a count of 1 also shows that the successful load left no
  // error behind.
  ASSERT_EQ(report.errors.size(), 1u);
  EXPECT_EQ(report.errors[0], missing + ": cannot open the scripted input file");
}
