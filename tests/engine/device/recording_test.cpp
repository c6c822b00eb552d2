/*
 * Checks that a headless run can be recorded and that playing the recording gives the same input
 * again. A script is replayed through the engine while a log and a recording are written, then the
 * recording is replayed with a second log, and the two logs are compared as bytes. The remaining
 * tests cover a run with nothing to play and the times at which the recorder writes its file.
 */
#include "engine/device/input_recorder.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/device/input.h"
#include "engine/device/input_log.h"
#include "tests/support/log_capture.h"
#include "tests/engine/device/replay_harness.h"

namespace engine {
namespace {

using test::ReadText;
using test::ReplayHeadless;
using test::TempPath;

// The temporary stream closes at the end of the statement, so the text is on disk before anyone
// opens the file. Binary mode keeps line endings as given.
void Write(const std::filesystem::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

TEST(Recording, HeadlessRunWithoutAFileHoldsNothing) {
  Engine engine;
  engine.App().GetState().contentPath = QUIB_CONTENT_DIR_DEFAULT;
  DeviceInput& device = engine.Service<DeviceInput>();
  device.Install(engine, {true, "", "", ""});
  for (int i = 0; i < 3; ++i) engine.Frame(1.0 / 60.0);
  EXPECT_FALSE(Input::anyKey());
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_EQ(Input::mousePosition(), (Vec3{0, 0, 0}));
  EXPECT_FALSE(Input::padConnected());
}

// The script mixes keys, pad, mouse and touches, with gaps and overlaps between entries, so that a
// source lost or shifted by a frame in the recording shows up as a difference in the logs.
TEST(Recording, RecordingOfAScriptedRunMeansWhatTheScriptMeant) {
  const std::filesystem::path script = TempPath("meaning-script.json");
  Write(script, R"({"frames": [
      {"from": 2, "to": 30, "keys": ["Right"]},
      {"from": 5, "to": 5, "keys": ["Space"]},
      {"from": 10, "to": 12, "pad": ["Action1"], "axes": {"LeftStickX": -1.0, "LeftStickY": 0.5}},
      {"from": 14, "to": 18, "mouse": {"x": 960.5, "y": 540.25, "buttons": ["left", "middle"]}},
      {"from": 20, "to": 22, "touches": [{"id": 1, "x": 300, "y": 200}]},
      {"from": 23, "to": 24, "touches": [{"id": 1, "x": 310, "y": 190}, {"id": 3, "x": 5, "y": 5}]},
      {"from": 26, "to": 26, "touches": [{"id": 0, "x": 1, "y": 2}]}],
      "frameDeltas": [[1, 10, 0.02], [11, 40, 0.0125]],
      "screen": [1280, 720],
      "quitAt": 40})");
  const std::filesystem::path firstLog = TempPath("meaning-1.log");
  const std::filesystem::path recording = TempPath("meaning-recording.json");
  const std::filesystem::path secondLog = TempPath("meaning-2.log");
  EXPECT_EQ(ReplayHeadless(script, firstLog, recording), 40);
  // The second run has only the recording as its source; the script plays no part in it.
  EXPECT_EQ(ReplayHeadless(recording, secondLog), 40);
  const std::string first = ReadText(firstLog);
  // One log line per frame, up to and including the quitAt frame.
  EXPECT_EQ(std::count(first.begin(), first.end(), '\n'), 40);
  EXPECT_EQ(first, ReadText(secondLog));

  // The recording itself: stretches of identical frames, the screen, the deltas and the end.
  const nlohmann::json doc = nlohmann::json::parse(ReadText(recording));
  EXPECT_EQ(doc["quitAt"], 40);
  EXPECT_EQ(doc["screen"], nlohmann::json::array({1280, 720}));
  // Equal deltas in a row are folded into ranges: ten frames of 0.02 and then thirty of 0.0125,
  // with both ends inclusive.
  EXPECT_EQ(doc["frameDeltas"], nlohmann::json::parse("[[1, 10, 0.02], [11, 40, 0.0125]]"));
  ASSERT_TRUE(doc["frames"].is_array());
  EXPECT_EQ(doc["frames"][0], nlohmann::json::parse(R"({"from": 1, "to": 1, "mouse": {"x": 0.0, "y": 0.0, "buttons": []}})"));
  // Right is held alone on frames 2 to 4. Space joins it on frame 5, which changes the state and
  // so begins a new stretch.
  EXPECT_EQ(doc["frames"][1]["from"], 2);
  EXPECT_EQ(doc["frames"][1]["to"], 4);
  EXPECT_EQ(doc["frames"][1]["keys"], nlohmann::json::array({"Right"}));
  // The script's last entry ends at frame 30, but the idle frames after it are recorded as well,
  // right up to the end of the run.
  EXPECT_EQ(doc["frames"].back()["to"], 40);

  // Lines name what a reader saw: a press, a touch's phase, the virtual pad.
  EXPECT_NE(first.find("5 dt=0.020000 keys[Space,Right] down[Space] up[]"), std::string::npos);
  EXPECT_NE(first.find("\n10 dt=0.020000 keys[Right] down[] up[] mouse=(0.000,0.000)[] touches[] pad[Action1] "
                       "axes[LeftStickX=-1.0000,LeftStickY=0.5000,LeftTrigger=0.0000,RightTrigger=0.0000]"),
            std::string::npos);
  // Touch 1 goes from (300, 200) to (310, 190) on frame 23, hence the delta (10, -10), while touch
  // 3 appears for the first time.
  EXPECT_NE(first.find("touches[1:Moved(310.000,190.000)d(10.000,-10.000) 3:Began(5.000,5.000)d(0.000,0.000)]"),
            std::string::npos);
  EXPECT_NE(first.find("mouse=(960.500,540.250)[left,middle]"), std::string::npos);
}

TEST(Recording, WrittenEveryFewHundredFramesAndAtomically) {
  const std::filesystem::path file = TempPath("periodic.json");
  Input::Reset();
  InputRecorder recorder(file);
  // Stops one capture short of the interval, so the file must not exist yet; the next capture is
  // the one that triggers the write.
  for (int frame = 1; frame < InputRecorder::WRITE_EVERY; ++frame) recorder.Capture(frame, 1.0 / 60.0);
  EXPECT_FALSE(std::filesystem::exists(file));
  recorder.Capture(InputRecorder::WRITE_EVERY, 1.0 / 60.0);
  ASSERT_TRUE(std::filesystem::exists(file));
  EXPECT_EQ(nlohmann::json::parse(ReadText(file))["quitAt"], InputRecorder::WRITE_EVERY);

  test::LogCapture log;
  // The parent folder does not exist, so the write cannot succeed. The caller learns this from the
  // false return value and the log names the path.
  InputRecorder nowhere(TempPath("no/such/folder/run.json"));
  nowhere.Capture(1, 0.1);
  EXPECT_FALSE(nowhere.Write());
  EXPECT_TRUE(log.HasContainingAll(LogLevel::Error, {"no/such/folder/run.json"}));
}

}  // namespace
}  // namespace engine
