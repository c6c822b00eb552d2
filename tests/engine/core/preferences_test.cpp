// The preference store: typed keys, exact floats across a restart, atomic saves, and broken files kept
// aside instead of being thrown away.
#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>

#include <nlohmann/json.hpp>
#include <unistd.h>

#include "engine/core/engine.h"
#include "engine/core/settings/preferences.h"
#include "engine/core/util/data_directory.h"
#include "tests/support/log_capture.h"
#include "tests/support/scratch_dir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class PreferencesTest : public test::ScratchDirTest {
protected:
  fs::path File() const { return m_dir / "prefs.json"; }
  // Binary mode keeps the bytes as given, for the exact comparisons with ReadFile. The temporary
  // stream closes at the end of the statement, so the file is complete on return.
  static void Write(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
};

TEST_F(PreferencesTest, GettersReturnTheDefaultForMissingKeysAndOtherTypes) {
  Preferences p;
  p.SetInt("lives", 3);
  p.SetFloat("volume", 0.8f);
  p.SetString("name", "Quib");
  struct Case { const char* key; int i; float f; const char* s; };
  const Case cases[] = {
      {"lives", 3, -1.0f, "none"},   // an int key read as float or string gives the defaults
      {"volume", -1, 0.8f, "none"},
      {"name", -1, -1.0f, "Quib"},
      {"missing", -1, -1.0f, "none"},
  };
  // Each key is read through all three getters. Only the one matching the stored type sees the
  // value: "volume" gives 0.8 as a float, but -1 as an int and "none" as a string.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(p.GetInt(c.key, -1), c.i);
    EXPECT_EQ(p.GetFloat(c.key, -1.0f), c.f);
    EXPECT_EQ(p.GetString(c.key, "none"), c.s);
  }
  // Without a default argument, a missing key reads as 0 or as an empty string.
  EXPECT_EQ(p.GetInt("missing"), 0);
  EXPECT_EQ(p.GetString("missing"), "");

  // Setting another type replaces the key.
  p.SetString("lives", "three");
  // A key holds one value of one type: storing the string removed the int 3, so the int getter
  // falls back to its default.
  EXPECT_EQ(p.GetInt("lives", -1), -1);
  EXPECT_EQ(p.GetString("lives"), "three");
}

TEST_F(PreferencesTest, KeysHasKeyAndDelete) {
  Preferences p;
  EXPECT_TRUE(p.Keys().empty());
  p.SetInt("input.jump", 1);
  p.SetString("a", "x");
  p.SetFloat("input.run", 2.0f);
  // Keys come back sorted by name across all types, not in the order they were set: "a" was set
  // second but is listed first.
  EXPECT_EQ(p.Keys(), (std::vector<std::string>{"a", "input.jump", "input.run"}));
  EXPECT_TRUE(p.HasKey("input.run"));
  p.DeleteKey("input.run");
  // Deleting a key that does not exist changes nothing and is no error.
  p.DeleteKey("never there");
  EXPECT_FALSE(p.HasKey("input.run"));
  EXPECT_EQ(p.Keys(), (std::vector<std::string>{"a", "input.jump"}));
  p.DeleteAll();
  EXPECT_TRUE(p.Keys().empty());
}

TEST_F(PreferencesTest, ValuesSurviveARestartExactly) {
  // Values that lose something easily: the sign of negative zero, the rounding of 1/3, the largest
  // finite float, and 1e-45f, which becomes the smallest subnormal. 16777217 is 2^24 + 1 and
  // already rounds to 16777216 in the literal.
  const float floats[] = {0.1f, 1.0f / 3.0f, -0.0f, 1e-30f, 3.4028235e38f, 16777217.0f, 1e-45f, -2.5f};
  const std::string strings[] = {"", "plain", "quote \" and \\ backslash", "line\nbreak", "ünïcödé ✓"};
  {
    // This store lives in its own scope, so the later one can get the values only from the file.
    Preferences p;
    p.Open(m_dir);
    ASSERT_TRUE(p.IsPersistent());
    for (std::size_t i = 0; i < std::size(floats); ++i) p.SetFloat("f" + std::to_string(i), floats[i]);
    for (std::size_t i = 0; i < std::size(strings); ++i) p.SetString("s" + std::to_string(i), strings[i]);
    p.SetInt("min", INT_MIN);
    p.SetInt("max", INT_MAX);
    ASSERT_TRUE(p.Save());
  }
  test::LogCapture log;
  Preferences back;
  back.Open(m_dir);
  // No log line at all means that no entry was refused or altered while loading.
  EXPECT_TRUE(log.Entries().empty());
  for (std::size_t i = 0; i < std::size(floats); ++i) {
    SCOPED_TRACE(floats[i]);
    // Bits are compared because == treats -0.0 and 0.0 as equal. The default 99 is not among the
    // floats, so a missing key cannot pass as a match.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(back.GetFloat("f" + std::to_string(i), 99.0f)),
              std::bit_cast<std::uint32_t>(floats[i]));
  }
  for (std::size_t i = 0; i < std::size(strings); ++i) EXPECT_EQ(back.GetString("s" + std::to_string(i)), strings[i]);
  EXPECT_EQ(back.GetInt("min"), INT_MIN);
  EXPECT_EQ(back.GetInt("max"), INT_MAX);

  // The file is the documented shape, and floats are written in their short form.
  const std::string text = ReadFile(File());
  const nlohmann::json root = nlohmann::json::parse(text);
  EXPECT_TRUE(root["ints"].is_object());
  EXPECT_TRUE(root["floats"].is_object());
  EXPECT_TRUE(root["strings"].is_object());
  EXPECT_NE(text.find("\"f0\": 0.1"), std::string::npos) << text;
}

TEST_F(PreferencesTest, EachEngineHasItsOwnStoreAndANewEngineReadsWhatWasSaved) {
  {
    Engine first;
    Preferences& p = first.Service<Preferences>();
    p.Open(m_dir);
    p.SetInt("level", 4);
    ASSERT_TRUE(p.Save());
    // Set after the save, so it exists only in memory. The check after reopening shows that
    // destroying the engine does not write it out.
    p.SetInt("unsaved", 1);
    {
      Engine other;  // a second engine alive at the same time shares nothing with the first
      EXPECT_FALSE(other.Service<Preferences>().HasKey("level"));
    }
  }
  Engine next;
  Preferences& p = next.Service<Preferences>();
  EXPECT_FALSE(p.HasKey("level"));  // nothing carried over in memory
  // A store is empty until Open reads the folder, which is why HasKey is false just before this
  // line and the level is found after it.
  p.Open(m_dir);
  EXPECT_EQ(p.GetInt("level"), 4);
  EXPECT_FALSE(p.HasKey("unsaved"));
}

TEST_F(PreferencesTest, OpenThroughTheDataDirectory) {
  Preferences p;
  // The flag says whether the folder can be used. With true the store ends up at the same
  // prefs.json as when it is opened with the plain path.
  p.Open(DataDirectory{m_dir, true});
  EXPECT_EQ(p.FilePath(), File());
  p.SetInt("x", 1);
  EXPECT_TRUE(p.Save());
  EXPECT_TRUE(fs::exists(File()));

  // An unusable directory keeps everything in memory: values work, nothing is written.
  Preferences memory;
  memory.Open(DataDirectory{m_dir / "unusable", false});
  EXPECT_FALSE(memory.IsPersistent());
  memory.SetInt("x", 2);
  EXPECT_EQ(memory.GetInt("x"), 2);
  // Save returns false when there is no file behind the store, and the next check shows that it
  // does not create the folder either.
  EXPECT_FALSE(memory.Save());
  EXPECT_FALSE(fs::exists(m_dir / "unusable"));
}

TEST_F(PreferencesTest, FailedSaveLeavesTheOldFileWhole) {
  {
    Preferences p;
    p.Open(m_dir);
    p.SetString("slot", "old");
    ASSERT_TRUE(p.Save());
  }
  // Taken once before the loop, as each failed save must leave this same text for the next case.
  const std::string oldText = ReadFile(File());

  struct Case {
    const char* name;
    bool needsNonRoot;  // permission bits do not stop root
    // The lambdas capture nothing and so convert to plain function pointers. Each breakIt needs a
    // mendIt that undoes it fully, or the fault would carry over into the next case.
    void (*breakIt)(const fs::path& dir);
    void (*mendIt)(const fs::path& dir);
  };
  const Case cases[] = {
      {"file size limit reached mid-write", false,
       [](const fs::path&) { test::CapFileSize(16); }, [](const fs::path&) { test::LiftFileSizeCap(); }},
      {"read-only folder", true,
       [](const fs::path& dir) { fs::permissions(dir, fs::perms::owner_write, fs::perm_options::remove); },
       [](const fs::path& dir) { fs::permissions(dir, fs::perms::owner_write, fs::perm_options::add); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.needsNonRoot && geteuid() == 0) {
      std::cout << "[ skipped  ] '" << c.name << "': running as root, which ignores permission bits\n";
      continue;
    }
    Preferences p;
    p.Open(m_dir);
    // 1000 characters are far beyond the 16 byte cap, so that case fails while data is being
    // written and not before.
    p.SetString("slot", std::string(1000, 'n'));
    test::LogCapture log;
    c.breakIt(m_dir);
    // The result is held and checked only after mending, so the file reads and the reopening below
    // run without the fault.
    const bool saved = p.Save();
    c.mendIt(m_dir);
    EXPECT_FALSE(saved);
    EXPECT_TRUE(log.HasContaining(LogLevel::Error, File().string()));
    EXPECT_EQ(ReadFile(File()), oldText);
    // A second store reads from disk, since p still holds the new value in memory after its failed
    // save.
    Preferences back;
    back.Open(m_dir);
    EXPECT_EQ(back.GetString("slot"), "old");
  }
}

TEST_F(PreferencesTest, FilePathTakenByADirectoryIsReported) {
  // A folder at the file's own path makes the path exist while it cannot be read as a file.
  fs::create_directory(File());
  test::LogCapture log;
  Preferences p;
  p.Open(m_dir);
  EXPECT_TRUE(log.HasContaining(LogLevel::Error, File().string()));
  EXPECT_FALSE(p.IsPersistent());  // what cannot be read is never written over
  p.SetInt("x", 1);
  EXPECT_FALSE(p.Save());
  EXPECT_TRUE(fs::is_directory(File()));
  EXPECT_EQ(p.GetInt("x"), 1);  // still usable in memory
}

TEST_F(PreferencesTest, UnreadableFileIsNeverWrittenOver) {
  if (geteuid() == 0) GTEST_SKIP() << "running as root, which reads the file whatever its permission bits";
  Write(File(), "{\"ints\": {\"level\": 9}}");
  // With no permission bits left the file exists but cannot be opened, so its content is unknown
  // to the store.
  fs::permissions(File(), fs::perms::none);
  test::LogCapture log;
  Preferences p;
  p.Open(m_dir);
  EXPECT_TRUE(log.HasContaining(LogLevel::Error, File().string()));
  p.SetInt("level", 1);
  EXPECT_FALSE(p.Save());
  // The test needs read access again for its own comparison, so the bits are restored after the
  // failed save and before ReadFile.
  fs::permissions(File(), fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(ReadFile(File()), "{\"ints\": {\"level\": 9}}");
}

TEST_F(PreferencesTest, BrokenFileIsKeptAsBadAndTheStoreStartsEmpty) {
  struct Case { const char* name; const char* text; const char* reason; };
  // All four make the whole file unusable. The last one holds a well-formed "strings" section, yet
  // its key must not be loaded, because a section of the wrong kind rejects the file as a whole.
  const Case cases[] = {
      {"cut off", "{\"ints\": {\"a\": 1}", "invalid JSON at line 1"},
      {"empty file", "", "invalid JSON at line 1, column 1"},
      {"top is a list", "[1, 2]", "expected an object at the top, got an array"},
      {"section is not an object", "{\"ints\": [1], \"strings\": {\"k\": \"v\"}}",
       "ints: expected an object of key to value, got an array"},
  };
  // Each broken file goes to the next free name: an earlier .bad is never written over.
  const char* badNames[] = {"prefs.json.bad", "prefs.json.bad.1", "prefs.json.bad.2", "prefs.json.bad.3"};
  // The .bad files of earlier rounds stay in the folder, so round i must end at badNames[i]: the
  // first gets plain .bad, the third .bad.2.
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.name);
    Write(File(), c.text);
    test::LogCapture log;
    Preferences p;
    p.Open(m_dir);
    EXPECT_TRUE(p.Keys().empty());
    // An ASSERT, because the next line indexes the first entry.
    ASSERT_EQ(log.Count(LogLevel::Error), 1);
    const std::string& line = log.Entries()[0].text;
    // rfind with position 0 matches only at the very start, so this is a prefix test. What follows
    // the reason, such as the new file name, is checked separately.
    EXPECT_EQ(line.rfind(File().string() + ": " + c.reason, 0), 0u) << line;
    EXPECT_NE(line.find((m_dir / badNames[i]).string()), std::string::npos) << line;
    EXPECT_EQ(ReadFile(m_dir / badNames[i]), c.text);
    // The broken file was moved away and not copied, so the save below creates a new file and
    // overwrites nothing.
    EXPECT_FALSE(fs::exists(File()));
    p.SetInt("fresh", 1);
    EXPECT_TRUE(p.Save());
    // Clears the freshly saved file only; removing the .bad files too would break the numbering
    // the next round expects.
    fs::remove(File());
  }
  // Three more broken files came after the first, and its copy still has the original text.
  EXPECT_EQ(ReadFile(m_dir / "prefs.json.bad"), cases[0].text);
}

TEST_F(PreferencesTest, BadEntriesAreSkippedAloneAndTheFileIsCopied) {
  // Good and bad entries are mixed on purpose. 3000000000 is above the 32-bit maximum of
  // 2147483647, and "b" appears both as an int and as a string.
  const std::string text = R"({
    "ints": {"a": 1.5, "b": 2, "huge": 3000000000},
    "floats": {"c": "x", "d": 1},
    "strings": {"e": 3, "b": "dup", "f": "ok"}
  })";
  Write(File(), text);
  test::LogCapture log;
  Preferences p;
  p.Open(m_dir);
  // Three of the eight entries survive. For "b" the int wins, because the ints are loaded before
  // the strings.
  EXPECT_EQ(p.Keys(), (std::vector<std::string>{"b", "d", "f"}));
  EXPECT_EQ(p.GetInt("b"), 2);
  EXPECT_EQ(p.GetFloat("d"), 1.0f);  // a whole number is a fine float
  EXPECT_EQ(p.GetString("f"), "ok");
  const std::string where = File().string() + ": ";
  // The full list is compared, so order matters: ints, floats, strings, and by key within a
  // section. That puts strings.b ahead of strings.e although the text has them the other way
  // round.
  EXPECT_EQ(log.Texts(LogLevel::Error),
            (std::vector<std::string>{
                where + "ints.a: expected a whole number that fits 32 bits, got 1.5; entry skipped",
                where + "ints.huge: expected a whole number that fits 32 bits, got 3000000000; entry skipped",
                where + "floats.c: expected a number, got \"x\"; entry skipped",
                where + "strings.b: the key is already stored with another type; entry skipped",
                where + "strings.e: expected a string, got 3; entry skipped",
            }));
  EXPECT_EQ(ReadFile(m_dir / "prefs.json.bad"), text);  // what was skipped is not lost
  EXPECT_EQ(ReadFile(File()), text);                    // and the file itself is untouched until the next save
}

TEST_F(PreferencesTest, NonFiniteFloatsAreRefused) {
  test::LogCapture log;
  Preferences p;
  // A good value comes first, so the refused NaN can be seen to leave it in place. "other" has no
  // earlier value and must stay absent.
  p.SetFloat("speed", 2.0f);
  p.SetFloat("speed", std::numeric_limits<float>::quiet_NaN());
  p.SetFloat("other", std::numeric_limits<float>::infinity());
  EXPECT_EQ(p.GetFloat("speed"), 2.0f);
  EXPECT_FALSE(p.HasKey("other"));
  EXPECT_EQ(log.Count(LogLevel::Error), 2);
  EXPECT_TRUE(log.Has(LogLevel::Error, "preferences: speed: cannot store NaN; the key keeps its old value"));
}

}  // namespace
}  // namespace engine
