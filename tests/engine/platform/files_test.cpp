/*
 * Checks reading, writing, copying and deleting of files below the data directory, with failures
 * reported by return value and log instead of exceptions. Paths are relative to that directory,
 * and the tests share it, so they mostly use names of their own. FileSizeLimit provokes a write
 * failure, and LogCapture shows what was reported.
 */
#include "engine/platform/files.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>

#include <sys/resource.h>
#include <sys/stat.h>

#include "tests/support/log_capture.h"

namespace engine::platform {
namespace {

using engine::test::LogCapture;

/// Makes every write past `bytes` fail with EFBIG for its lifetime, the way a full disk would; this
/// works for root too, which ignores file permissions.
class FileSizeLimit {
public:
  // Going past the limit raises SIGXFSZ, which ends the process by default; with the signal
  // ignored, the write returns an error instead. It is therefore ignored before the limit drops.
  // Only the soft limit changes, so it can be raised again without privileges.
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &m_saved);
    m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = m_saved;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  // Undoes the steps in reverse: the limit goes back up before the signal can end the process
  // again.
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &m_saved);
    std::signal(SIGXFSZ, m_oldHandler);
  }

private:
  rlimit m_saved{};
  void (*m_oldHandler)(int) = nullptr;
};

TEST(Files, WriteReadRoundTripWithoutByteOrderMark) {
  ASSERT_TRUE(Files::WriteAllText("save0.txt", "{\"a\":1}"));
  EXPECT_TRUE(Files::Exists("save0.txt"));
  EXPECT_EQ(Files::ReadAllText("save0.txt"), std::optional<std::string>("{\"a\":1}"));
  // Looks at raw bytes because ReadAllText drops a byte order mark, as the end of this test shows,
  // and would hide one.
  EXPECT_EQ(Files::ReadAllBytes("save0.txt")->front(), '{');  // no BOM written

  const std::vector<std::uint8_t> bytes = {0, 1, 2, 255};
  ASSERT_TRUE(Files::WriteAllBytes("cache/blob.bin", bytes));  // the missing folder is made
  EXPECT_EQ(Files::ReadAllBytes("cache/blob.bin"), bytes);

  ASSERT_TRUE(Files::WriteAllBytes("bom.txt", std::vector<std::uint8_t>{0xEF, 0xBB, 0xBF, 'h', 'i'}));
  EXPECT_EQ(Files::ReadAllText("bom.txt"), std::optional<std::string>("hi"));
}

TEST(Files, FailedWriteLeavesTheOldFileWhole) {
  ASSERT_TRUE(Files::WriteAllText("save1.txt", "old slot"));
  LogCapture log;
  {
    // The limit holds for the whole process, so it is confined to this block. 64 KiB against 4096
    // bytes makes the write fail partway.
    FileSizeLimit limit(4096);
    EXPECT_FALSE(Files::WriteAllText("save1.txt", std::string(64 * 1024, 'x')));
  }
  EXPECT_EQ(Files::ReadAllText("save1.txt"), std::optional<std::string>("old slot"));
  EXPECT_GE(log.Count(LogLevel::Error), 1);
  EXPECT_TRUE(log.HasContaining(LogLevel::Error, "save1.txt"));
  // No temporary file is left behind beside it.
  int entries = 0;
  for (const auto& e : std::filesystem::directory_iterator(*Files::FullPath("."))) {
    // Matches any name that contains save1.txt, so a temporary file named after it would count
    // too. The one expected entry is the file itself.
    entries += e.path().filename().string().find("save1.txt") != std::string::npos;
  }
  EXPECT_EQ(entries, 1);
}

TEST(Files, PathsOutsideTheDataDirectoryAreRefused) {
  LogCapture log;
  // "a/../b.txt" would end up inside the directory and is refused all the same.
  const char* refused[] = {"/etc/passwd", "../escape.txt", "cache/../../escape.txt", "a/../b.txt", ""};
  for (const char* path : refused) {
    SCOPED_TRACE(path);
    // Cleared for each path, so that an error from one path can't satisfy the check for the next.
    log.Clear();
    EXPECT_FALSE(Files::WriteAllText(path, "x"));
    EXPECT_FALSE(Files::ReadAllText(path).has_value());
    EXPECT_FALSE(Files::Exists(path));
    EXPECT_FALSE(Files::FullPath(path).has_value());
    EXPECT_GE(log.Count(LogLevel::Error), 1);
  }
  // Looks beside the data directory itself, in case a write reported as refused had still created
  // the file.
  EXPECT_FALSE(std::filesystem::exists(Files::FullPath(".")->parent_path() / "escape.txt"));
}

TEST(Files, CopyReplacesDestinationAndDeleteIsQuietForMissingFiles) {
  ASSERT_TRUE(Files::WriteAllText("slot-a.txt", "new"));
  // Longer than the source, so a copy that overwrote without truncating would leave a tail behind
  // "new".
  ASSERT_TRUE(Files::WriteAllText("slot-b.txt", "older and longer"));
  EXPECT_TRUE(Files::Copy("slot-a.txt", "slot-b.txt"));
  EXPECT_EQ(Files::ReadAllText("slot-b.txt"), std::optional<std::string>("new"));
  // The backup folder does not have to exist before the copy.
  EXPECT_TRUE(Files::Copy("slot-a.txt", "backup/slot-a.txt"));
  EXPECT_EQ(Files::ReadAllText("backup/slot-a.txt"), std::optional<std::string>("new"));

  LogCapture log;
  EXPECT_FALSE(Files::Copy("no-such.txt", "slot-b.txt"));
  EXPECT_EQ(Files::ReadAllText("slot-b.txt"), std::optional<std::string>("new"));
  EXPECT_TRUE(log.HasContaining(LogLevel::Error, "no-such.txt"));
  // Forgets the error of the failed copy, so that the count at the end covers only the deletes and
  // the last read.
  log.Clear();
  EXPECT_TRUE(Files::Delete("slot-a.txt"));
  EXPECT_FALSE(Files::Exists("slot-a.txt"));
  // Deleting a file that is already gone counts as success and logs nothing.
  EXPECT_TRUE(Files::Delete("slot-a.txt"));
  EXPECT_FALSE(Files::ReadAllText("slot-a.txt").has_value());
  EXPECT_EQ(log.Count(LogLevel::Error), 1);  // only the read of the missing file
}

TEST(Files, CreateDirectoriesAndFullPath) {
  EXPECT_TRUE(Files::CreateDirectories("a/b/c"));
  EXPECT_TRUE(std::filesystem::is_directory(*Files::FullPath("a/b/c")));
  const std::optional<std::filesystem::path> full = Files::FullPath("save2.txt");
  ASSERT_TRUE(full.has_value());
  // The environment variable is read only if the path is not absolute, and it must be set in that
  // case.
  EXPECT_TRUE(full->is_absolute() || full->string().starts_with(std::getenv("QUIB_DATA_DIR")));
  EXPECT_EQ(full->filename(), "save2.txt");
}

TEST(Files, AFolderIsReadAsAFailureNotAThrow) {
  ASSERT_TRUE(Files::CreateDirectories("slots"));
  LogCapture log;
  EXPECT_FALSE(Files::ReadAllText("slots").has_value());
  EXPECT_FALSE(Files::ReadAllBytes("slots").has_value());
  EXPECT_FALSE(Files::Copy("slots", "slots-copy.txt"));
  EXPECT_FALSE(Files::Exists("slots-copy.txt"));
  // One error for each of the two reads and the copy; asking whether a missing file exists adds
  // none.
  EXPECT_EQ(log.Count(LogLevel::Error), 3);
  EXPECT_TRUE(log.HasContainingAll(LogLevel::Error, {"ReadAllText", "cannot read", "slots"}));
}

}  // namespace
}  // namespace engine::platform
