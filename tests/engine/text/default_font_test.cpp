/*
 * Checks the order in which a default font is looked for: the environment value, then the
 * candidate list, then a search of the font folder. An empty path in the result stands for the
 * built-in font. The fixture lays out a throwaway folder tree for each test and deletes it
 * afterwards.
 */
#include "engine/text/default_font.h"

#include <fstream>

#include <gtest/gtest.h>

namespace engine {
namespace {

namespace fs = std::filesystem;

class DefaultFontTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The process id keeps test processes running side by side out of each other's folders.
    m_root = fs::temp_directory_path() / ("quib-fonts-" + std::to_string(::getpid()));
    fs::remove_all(m_root);
    for (const char* f : {"own/Mine.ttf", "debian/DejaVuSans.ttf", "debian/FreeSans.ttf", "system/b/Zed.ttf",
                          "system/a/Alpha.ttf", "system/a/Alpha.otf"}) {
      fs::create_directories((m_root / f).parent_path());
      // The content is no real font, so the search can depend only on paths.
      std::ofstream(m_root / f) << "font";
    }
    fs::create_directories(m_root / "empty");
  }
  void TearDown() override { fs::remove_all(m_root); }
  fs::path m_root;
};

TEST_F(DefaultFontTest, SearchOrder) {
  struct Case { const char* name; const char* env; std::vector<std::string> candidates; const char* dir; std::string expected; };
  const Case cases[] = {
      {"builtin asked for", "builtin", {"debian/DejaVuSans.ttf"}, "system", ""},
      {"QUIB_FONT file", "own/Mine.ttf", {"debian/DejaVuSans.ttf"}, "system", "own/Mine.ttf"},
      {"QUIB_FONT missing goes on", "own/Gone.ttf", {"debian/DejaVuSans.ttf"}, "system", "debian/DejaVuSans.ttf"},
      {"first existing candidate", nullptr, {"debian/Liberation.ttf", "debian/FreeSans.ttf", "debian/DejaVuSans.ttf"}, "system", "debian/FreeSans.ttf"},
      {"first .ttf under the font folder, sorted", nullptr, {"debian/Liberation.ttf"}, "system", "system/a/Alpha.ttf"},
      {"nothing at all", "", {}, "empty", ""},
      {"no font folder", nullptr, {}, "nowhere", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<fs::path> candidates;
    for (const std::string& p : c.candidates) candidates.push_back(m_root / p);
    // Null (unset), "" and "builtin" must reach the function unchanged; other values are paths and
    // get the test root in front.
    const std::string env = c.env == nullptr ? "" : (std::string(c.env) == "builtin" || !*c.env ? c.env : (m_root / c.env).string());
    const DefaultFontChoice choice = FindDefaultFont(c.env == nullptr ? nullptr : env.c_str(), candidates, m_root / c.dir);
    // An empty expectation is compared with an empty path, because joining it to m_root would
    // yield the root folder.
    EXPECT_EQ(choice.file, c.expected.empty() ? fs::path() : m_root / c.expected) << choice.reason;
  }
}

TEST_F(DefaultFontTest, MissingQuibFontIsNamedInTheReason) {
  const std::string env = (m_root / "own/Gone.ttf").string();
  const DefaultFontChoice choice = FindDefaultFont(env.c_str(), {m_root / "debian/DejaVuSans.ttf"}, m_root / "system");
  EXPECT_NE(choice.reason.find("Gone.ttf"), std::string::npos) << choice.reason;
}

}  // namespace
}  // namespace engine
