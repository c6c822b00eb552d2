// The version texts of the title: the label's "version-build-commit" and the tracker's version string,
// which falls back on " - Local Build" for a missing, blank or broken manifest (the broken one reported).
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "menus/title/version_text.h"
#include "tests/support/log_capture.h"

namespace game {
namespace {

// As long as a full SHA-1 commit id; its first eight characters, 01234567, are what the shortened
// texts keep.
const std::string COMMIT_40 = "0123456789abcdef0123456789abcdef01234567";

BuildManifest Build(std::string commit, int number) {
  BuildManifest m;
  m.scmCommitId = std::move(commit);
  m.buildNumber = number;
  return m;
}

TEST(VersionText, TheTitleLabel) {
  struct Case {
    const char* name;
    std::optional<BuildManifest> manifest;
    const char* expected;
  };
  // A commit is cut to eight characters and a shorter one is kept whole. An empty commit still
  // leaves its hyphen, as in "1.4.2-7-", while a missing manifest drops the build number and both
  // hyphens.
  const Case cases[] = {
      {"no manifest", std::nullopt, "1.4.2"},
      {"a 3-character commit", Build("abc", 318), "1.4.2-318-abc"},
      {"a 40-character commit", Build(COMMIT_40, 318), "1.4.2-318-01234567"},
      {"no commit", Build("", 7), "1.4.2-7-"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(TitleVersionText("1.4.2", c.manifest), c.expected);
  }
}

TEST(VersionText, TheTrackerVersionString) {
  struct Case {
    const char* name;
    std::optional<std::string> resource;
    const char* expected;
    int errors;
  };
  // Missing and blank resources fall back silently; only text that fails to parse logs an error. A
  // manifest that parses but has a blank commit is no local build: it gives the bare version
  // without a suffix.
  const Case cases[] = {
      {"no resource", std::nullopt, "1.4.2 - Local Build", 0},
      {"only blanks", std::string(" \n\t "), "1.4.2 - Local Build", 0},
      {"not JSON", std::string("{\"scmCommitId\": "), "1.4.2 - Local Build", 1},
      {"a blank commit", std::string(R"({"scmCommitId": "  "})"), "1.4.2", 0},
      {"a 7-character commit", std::string(R"({"scmCommitId": "abcdefg"})"), "1.4.2 - abcdefg", 0},
      {"a long commit", R"({"scmCommitId": ")" + COMMIT_40 + "\"}", "1.4.2 - 01234567", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::test::LogCapture logs;
    std::string asked;
    // The lambda stands in for the resource lookup. It copies the name into a string, since the
    // view need not stay valid after the call.
    const std::string text = GetAppVersionAndGitHashString("1.4.2", [&](std::string_view name) {
      asked = std::string(name);
      return c.resource;
    });
    EXPECT_EQ(text, c.expected);
    EXPECT_EQ(asked, "version_tracker");
    EXPECT_EQ(logs.Count(engine::LogLevel::Error), c.errors);
    // The error has to name the resource, so a log reader can tell which manifest is broken.
    if (c.errors > 0) {
      EXPECT_TRUE(logs.HasContaining(engine::LogLevel::Error, "version_tracker"));
    }
  }
}

}  // namespace
}  // namespace game
