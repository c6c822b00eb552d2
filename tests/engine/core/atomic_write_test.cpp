// Atomic file replacement: a failed write must leave the old file whole and no stray temporary file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/util/atomic_file.h"
#include "tests/support/log_capture.h"
#include "tests/support/scratch_dir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class AtomicWrite : public test::ScratchDirTest {
protected:
  // Counts entries of any kind directly in the folder, so a temporary file left beside the target
  // adds one.
  int FileCount() const {
    int n = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(m_dir)) ++n;
    return n;
  }
};

TEST_F(AtomicWrite, CreatesAndReplaces) {
  const fs::path path = m_dir / "slot.json";
  ASSERT_TRUE(WriteFileAtomically(path, std::string_view("{\"a\": 1, \"long\": \"first version\"}")));
  EXPECT_EQ(ReadFile(path), "{\"a\": 1, \"long\": \"first version\"}");
  ASSERT_TRUE(WriteFileAtomically(path, std::string_view("{}")));
  EXPECT_EQ(ReadFile(path), "{}");  // shorter content: nothing of the old tail is left
  // The length is given because the first byte is a nul: taken as a C string, this content would
  // be empty.
  const std::string binary("\0\1\2\xff", 4);
  ASSERT_TRUE(WriteFileAtomically(path, binary.data(), binary.size()));
  EXPECT_EQ(ReadFile(path), binary);
  EXPECT_EQ(FileCount(), 1);  // no temporary file left behind
}

TEST_F(AtomicWrite, KeepsTheOldFilesPermissions) {
  const fs::path path = m_dir / "prefs.json";
  ASSERT_TRUE(WriteFileAtomically(path, std::string_view("old")));
  // Narrower than a new file gets under the usual umask, so a replacement that did not carry the
  // old mode over would show.
  fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
  ASSERT_TRUE(WriteFileAtomically(path, std::string_view("new")));
  // The mask keeps the nine read, write and execute bits and leaves out set-uid, set-gid and
  // sticky.
  EXPECT_EQ(fs::status(path).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
}

void WriteOld(const fs::path& path) { std::ofstream(path) << "old contents that must survive"; }

TEST_F(AtomicWrite, FailedWritesLeaveTheOldFileWhole) {
  // arrange and restore are plain function pointers, so the lambdas in the table cannot capture
  // and get the case's folder as an argument.
  struct Case {
    const char* name;
    bool needsNonRoot;                         // permission bits do not stop root
    fs::path (*arrange)(const fs::path& dir);  // makes the write fail; returns the target
    void (*restore)(const fs::path& dir);
  };
  const Case cases[] = {
      {"target is a directory", false,
       [](const fs::path& dir) {
         fs::create_directory(dir / "taken");
         WriteOld(dir / "taken" / "keep.txt");
         return dir / "taken";
       },
       [](const fs::path&) {}},
      {"folder missing", false, [](const fs::path& dir) { return dir / "missing" / "slot.json"; },
       [](const fs::path&) {}},
      {"file size limit reached mid-write", false,
       [](const fs::path& dir) {
         WriteOld(dir / "big.json");
         // The cap of 64 is far below the 4096 characters of new text, so the write starts and
         // then fails part way.
         test::CapFileSize(64);
         return dir / "big.json";
       },
       [](const fs::path&) { test::LiftFileSizeCap(); }},
      {"read-only folder", true,
       [](const fs::path& dir) {
         WriteOld(dir / "ro.json");
         // Without owner write no entry can be added to the folder, but ro.json itself stays
         // writable. Overwriting it in place would therefore succeed and fail the test.
         fs::permissions(dir, fs::perms::owner_write, fs::perm_options::remove);
         return dir / "ro.json";
       },
       [](const fs::path& dir) { fs::permissions(dir, fs::perms::owner_write, fs::perm_options::add); }},
  };
  const std::string newText(4096, 'n');
  int index = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.needsNonRoot && geteuid() == 0) {
      std::cout << "[ skipped  ] '" << c.name << "': running as root, which ignores permission bits\n";
      continue;
    }
    // A folder for each case keeps the search for leftovers from seeing files of another case.
    const fs::path dir = m_dir / std::to_string(index++);
    fs::create_directory(dir);
    const fs::path target = c.arrange(dir);
    bool ok = true;
    test::LogCapture log;
    ok = WriteFileAtomically(target, newText);
    // Undone before the checks, since a size cap or a read-only folder that stayed on could break
    // later writes and the removal of the scratch folder.
    c.restore(dir);

    EXPECT_FALSE(ok);
    EXPECT_TRUE(log.HasContaining(LogLevel::Error, target.string()));
    // This applies to big.json and ro.json, and the directory branch below to 'taken'. With the
    // missing folder neither applies, which leaves the error line and the search for leftovers.
    if (fs::is_regular_file(target)) {
      EXPECT_EQ(ReadFile(target), "old contents that must survive");
    }
    if (fs::is_directory(target)) {
      EXPECT_EQ(ReadFile(target / "keep.txt"), "old contents that must survive");
    }
    // The search goes into subfolders because the target can itself be a directory. The text
    // searched for has to match how the writer names its temporary files, or this loop checks
    // nothing.
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
      EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos) << entry.path();
    }
  }
}

}  // namespace
}  // namespace engine
