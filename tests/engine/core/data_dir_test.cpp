// The data directory rule: command line, then QUIB_DATA_DIR, then XDG_DATA_HOME, then the home folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/core/util/data_directory.h"
#include "tests/support/log_capture.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

/// Sets (or, with nullopt, unsets) an environment variable for one scope and puts the old value back.
class EnvOverride {
public:
  EnvOverride(const char* name, std::optional<std::string> value) : m_name(name) {
    // Copied before the change, because setenv and unsetenv may invalidate the pointer getenv
    // returned.
    if (const char* old = std::getenv(name)) m_old = old;
    if (value) setenv(name, value->c_str(), 1);
    else unsetenv(name);
  }
  // Unset and empty are kept apart: no stored value means unset again, while an empty string is
  // put back as an empty string.
  ~EnvOverride() {
    if (m_old) setenv(m_name, m_old->c_str(), 1);
    else unsetenv(m_name);
  }
  // A copy would restore the variable a second time, possibly over a newer value.
  EnvOverride(const EnvOverride&) = delete;
  EnvOverride& operator=(const EnvOverride&) = delete;

private:
  // Not copied, so the name has to outlive the object; the tests pass literals.
  const char* m_name;
  std::optional<std::string> m_old;
};

class DataDir : public testing::Test {
protected:
  void SetUp() override {
    // mkdtemp replaces the X characters in place, so it needs a writable buffer, which afterwards
    // holds the name of the new folder.
    std::string pattern = (fs::temp_directory_path() / "quib-datadir-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    m_root = pattern;
  }
  void TearDown() override { fs::remove_all(m_root); }
  fs::path m_root;
};

TEST_F(DataDir, RuleOrder) {
  struct Case {
    const char* name;
    const char* commandLine;
    std::optional<std::string> quib, xdg, home;  // relative to m_root unless absolute-looking text is wanted
    std::string expected;                        // relative to m_root
  };
  const std::string r = m_root.string();
  // The command line and QUIB_DATA_DIR are used as they stand, XDG_DATA_HOME gets "/quib"
  // appended, and the home folder gets "/.local/share/quib".
  const Case cases[] = {
      {"command line wins", "cli", r + "/env", r + "/xdg", r + "/home", "cli"},
      {"then QUIB_DATA_DIR", "", r + "/env", r + "/xdg", r + "/home", "env"},
      {"then XDG_DATA_HOME/quib", "", std::nullopt, r + "/xdg", r + "/home", "xdg/quib"},
      {"an empty QUIB_DATA_DIR counts as unset", "", std::string(), r + "/xdg", r + "/home", "xdg/quib"},
      {"a relative XDG_DATA_HOME is ignored", "", std::nullopt, std::string("relative/xdg"), r + "/home",
       "home/.local/share/quib"},
      {"then the home folder", "", std::nullopt, std::nullopt, r + "/home", "home/.local/share/quib"},
      {"missing parents are created", "", r + "/deep/er/still", std::nullopt, r + "/home", "deep/er/still"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // These locals are undone at the end of each pass, so no row sees the environment of the row
    // before.
    const EnvOverride quib("QUIB_DATA_DIR", c.quib);
    const EnvOverride xdg("XDG_DATA_HOME", c.xdg);
    const EnvOverride home("HOME", c.home);
    // An empty command line has to stay empty; turned into r + "/" it would count as given and win
    // over the other sources.
    const std::string commandLine = *c.commandLine ? r + "/" + c.commandLine : std::string();
    const DataDirectory dir = ResolveDataDirectory(commandLine);
    EXPECT_EQ(dir.path, m_root / c.expected);
    EXPECT_TRUE(dir.usable);
    // Nothing in the test makes these folders, so resolving the path has to create them.
    EXPECT_TRUE(fs::is_directory(m_root / c.expected));
  }
}

TEST_F(DataDir, UncreatableFolderIsReportedNotUsable) {
  // A regular file in the path stops folder creation even for root, which permission bits would
  // not.
  std::ofstream(m_root / "a-file") << "in the way";
  struct Case { const char* name; fs::path path; };
  const Case cases[] = {
      {"below a regular file", m_root / "a-file" / "quib"},
      {"is a regular file", m_root / "a-file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::LogCapture log;
    const DataDirectory dir = ResolveDataDirectory(c.path.string());
    EXPECT_FALSE(dir.usable);
    // The path comes back even when it cannot be used, so a caller can still name it.
    EXPECT_EQ(dir.path, c.path);
    EXPECT_TRUE(log.HasContaining(LogLevel::Error, c.path.string()));
  }
}

}  // namespace
}  // namespace engine
