// The engine log: what reaches standard error, the file and sinks, and the level filter.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log/log.h"
#include "tests/support/log_capture.h"

namespace engine {
namespace {

// Sends lines through Log and reads them back from the places they can reach: a LogCapture sink,
// standard error as captured by GoogleTest, and a file read by ReadFile. The level, the open file
// and the standard error switch are shared by the whole process, so a test that changes one sets
// it back before it ends. Files are closed before they are read. A default LogCapture also
// silences standard error while it lives; tests that check both pass false.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  // A missing or empty file puts no characters in and gives an empty string, so a log file that
  // was never written shows up as a text mismatch.
  text << in.rdbuf();
  return text.str();
}

// Inside this run's own data folder (the test main makes a fresh one), so parallel runs never share a file.
std::filesystem::path TempPath(const char* name) {
  // The variable may be unset, which getenv reports as null; the system's temporary folder is used
  // then.
  const char* dir = std::getenv("QUIB_DATA_DIR");
  return std::filesystem::path(dir != nullptr ? dir : std::filesystem::temp_directory_path().c_str()) / name;
}

TEST(Log, CaptureRecordsLevelAndExactText) {
  test::LogCapture capture;
  Log::Info("[1.5] started");
  Log::Warning("  padded  ");
  Log::Error("data/x.json: objects[0].name: expected a string");
  // ASSERT and not EXPECT, because the lines below index into the entries.
  ASSERT_EQ(capture.Entries().size(), 3u);
  EXPECT_EQ(capture.Entries()[0].level, LogLevel::Info);
  EXPECT_EQ(capture.Entries()[0].text, "[1.5] started");
  EXPECT_TRUE(capture.Has(LogLevel::Warning, "  padded  "));  // no prefix, no trimming in the captured text
  EXPECT_TRUE(capture.HasContaining(LogLevel::Error, "objects[0].name"));
  EXPECT_FALSE(capture.Has(LogLevel::Info, "  padded  "));
  EXPECT_EQ(capture.Count(LogLevel::Error), 1);
}

TEST(Log, StandardErrorPrefixesWarningsAndErrors) {
  testing::internal::CaptureStderr();
  Log::Info("plain line");
  Log::Warning("careful");
  Log::Error("broken");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "plain line\nwarning: careful\nerror: broken\n");
}

TEST(Log, LevelFilterAppliesToOutputsButNotToSinks) {
  const std::filesystem::path path = TempPath("filter.txt");
  ASSERT_TRUE(Log::OpenFile(path.string()));
  // With false, standard error stays on, which the comparison of its text further down needs.
  test::LogCapture capture(false);
  Log::SetLevel(LogLevel::Warning);
  testing::internal::CaptureStderr();
  Log::Info("hidden");
  Log::Warning("shown");
  Log::Error("also shown");
  const std::string err = testing::internal::GetCapturedStderr();
  // Back to Info for the tests that follow, some of which expect info lines in the output.
  Log::SetLevel(LogLevel::Info);
  Log::CloseFile();
  EXPECT_EQ(err, "warning: shown\nerror: also shown\n");
  EXPECT_EQ(ReadFile(path), "warning: shown\nerror: also shown\n");
  EXPECT_EQ(capture.Entries().size(), 3u);  // a test may still check an info line under a stricter filter
  std::filesystem::remove(path);
}

// The old content has to vanish on opening: the file must hold "fresh" alone, not a line added
// after the leftover one. The second half checks that a failed open returns false and says why on
// standard error.
TEST(Log, FileIsTruncatedOnOpenAndAnUnopenableFileIsReported) {
  const std::filesystem::path path = TempPath("truncate.txt");
  { std::ofstream(path) << "left over from an earlier run\n"; }
  ASSERT_TRUE(Log::OpenFile(path.string()));
  Log::SetStandardErrorEnabled(false);
  Log::Info("fresh");
  Log::SetStandardErrorEnabled(true);
  Log::CloseFile();
  EXPECT_EQ(ReadFile(path), "fresh\n");
  std::filesystem::remove(path);

  // A plain file where the folder should be: no folder can be made there.
  const std::filesystem::path blocker = TempPath("not-a-folder");
  { std::ofstream(blocker) << "a file\n"; }
  testing::internal::CaptureStderr();
  // The parent of log.txt is a regular file here, so making the folder fails before any file could
  // be opened.
  EXPECT_FALSE(Log::OpenFile((blocker / "log.txt").string()));
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("cannot open log file '" + (blocker / "log.txt").string() + "'"), std::string::npos) << err;
  EXPECT_NE(err.find("cannot make its folder"), std::string::npos) << err;
  std::filesystem::remove(blocker);
  test::LogCapture quiet;
  Log::Info("still works without a file");  // must not crash
  EXPECT_EQ(quiet.Count(LogLevel::Info), 1);
}

TEST(Log, AFileInFoldersThatDoNotExistMakesThem) {
  const std::filesystem::path root = TempPath("made");
  const std::filesystem::path path = root / "logs" / "today" / "quib.log";
  // Folders left by an earlier run would let the test pass without OpenFile making any.
  std::filesystem::remove_all(root);
  ASSERT_TRUE(Log::OpenFile(path.string()));
  Log::SetStandardErrorEnabled(false);
  Log::Warning("in a new folder");
  Log::SetStandardErrorEnabled(true);
  Log::CloseFile();
  EXPECT_EQ(ReadFile(path), "warning: in a new folder\n");
  std::filesystem::remove_all(root);
}

// The object's name is added only as a line is written out: sinks get the bare text, with the name
// in a separate field. A null context adds no suffix and leaves that field empty.
TEST(Log, ContextObjectIsNamedInTheOutputButNotInTheText) {
  Engine engine;
  SceneObject& hero = engine.CreateObject("Hero");
  test::LogCapture capture(false);
  testing::internal::CaptureStderr();
  Log::Warning("fell off the level", &hero);
  Log::Error("no context", nullptr);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "warning: fell off the level (object 'Hero')\nerror: no context\n");
  ASSERT_EQ(capture.Entries().size(), 2u);
  EXPECT_EQ(capture.Entries()[0].text, "fell off the level");  // tests compare the caller's text alone
  EXPECT_EQ(capture.Entries()[0].context, "Hero");
  EXPECT_EQ(capture.Entries()[1].context, "");
}

TEST(Log, NestedCapturesEachSeeLinesAndRestoreOutput) {
  test::LogCapture outer;
  {
    test::LogCapture inner;
    Log::Warning("both");
    EXPECT_EQ(inner.Count(LogLevel::Warning), 1);
  }
  EXPECT_FALSE(Log::StandardErrorEnabled());  // the inner one gave back the outer one's quiet state
  Log::Warning("outer only");
  // Two because the outer capture also got "both" while the inner one was active.
  EXPECT_EQ(outer.Count(LogLevel::Warning), 2);
}

// Only the exact lower-case names parse; "Error" and "warn" do not. The failing rows expect Info,
// which is what level holds before the call.
TEST(Log, LevelNamesParse) {
  struct Case { const char* text; bool ok; LogLevel level; };
  const Case cases[] = {{"info", true, LogLevel::Info},     {"warning", true, LogLevel::Warning},
                        {"error", true, LogLevel::Error},   {"Error", false, LogLevel::Info},
                        {"warn", false, LogLevel::Info},    {"", false, LogLevel::Info}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    LogLevel level = LogLevel::Info;
    EXPECT_EQ(ParseLogLevel(c.text, level), c.ok);
    EXPECT_EQ(level, c.level);
  }
}

}  // namespace
}  // namespace engine
