// Reading the build manifest from its two resources, and the manifest the build writes.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/log/log.h"
#include "engine/core/resources/resource_cache.h"
#include "framework/manifest/manifest_reader.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/log_capture.h"

namespace game {
namespace {

using engine::LogLevel;

/// Resources by name; a name missing from the map is a missing resource.
struct FakeResources {
  // The transparent comparator lets find take the string_view directly, without building a
  // std::string for each lookup.
  std::map<std::string, std::string, std::less<>> texts;
  int reads = 0;
  ManifestReader Reader() {
    // The lookup captures this, so the FakeResources object must outlive the reader and stay where
    // it is. It reads the map at call time, which lets a test change the texts after the reader is
    // made.
    return ManifestReader([this](std::string_view name) -> std::optional<std::string> {
      ++reads;
      const auto it = texts.find(name);
      return it == texts.end() ? std::nullopt : std::optional<std::string>(it->second);
    });
  }
};

constexpr const char* kFirst = R"({"scmCommitId": "aaa", "buildNumber": 7, "unknown": [1]})";
constexpr const char* kSecond = R"({"scmCommitId": "bbb", "buildNumber": 9})";

TEST(ManifestReaderTest, ChoosesTheFirstUsableResource) {
  struct Case {
    const char* what;
    std::optional<std::string> first, second;
    std::optional<std::string> commit;  // nothing: the result is absent
  };
  const Case cases[] = {
      {"white space falls through", " \n\t ", kSecond, "bbb"},
      {"missing falls through", std::nullopt, kSecond, "bbb"},
      {"valid first wins", kFirst, kSecond, "aaa"},
      {"both blank", "", "  ", std::nullopt},
      {"both missing", std::nullopt, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    // Each case gets its own resources. An absent value leaves the name out of the map, while an
    // empty string is a resource that exists but is blank, and the two must be told apart.
    FakeResources resources;
    if (c.first) resources.texts.emplace(std::string(ManifestReader::kBuildManifest), *c.first);
    if (c.second) resources.texts.emplace(std::string(ManifestReader::kPackagedManifest), *c.second);
    const std::optional<BuildManifest> manifest = resources.Reader().GetBuildManifest();
    // Stops the test on a mismatch, so inside the if below c.commit is sure to hold a value when
    // it is dereferenced.
    ASSERT_EQ(manifest.has_value(), c.commit.has_value()) << c.what;
    if (manifest) {
      EXPECT_EQ(manifest->scmCommitId, *c.commit) << c.what;
    }
  }
}

TEST(ManifestReaderTest, MissingKeysReadEmptyAndUnknownKeysAreIgnored) {
  engine::test::LogCapture log;
  const std::optional<BuildManifest> manifest =
      ManifestReader::Parse(R"({"scmBranch": "main", "extra": {"x": 1}})", "test");
  ASSERT_TRUE(manifest);
  EXPECT_EQ(manifest->scmBranch, "main");
  EXPECT_EQ(manifest->buildNumber, 0);
  EXPECT_EQ(manifest->scmCommitId, "");
  // Absent and unknown keys are ordinary input, so neither an error nor a warning may appear.
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
  EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

TEST(ManifestReaderTest, BrokenManifestGivesAbsentWithOneError) {
  // The four texts fail in different ways: cut off in the middle, a string for a number, a number
  // for a string, and an array where an object is needed. Each must give exactly one error, so no
  // failure is reported twice.
  for (const char* text : {R"({"buildNumber": )", R"({"buildNumber": "12"})", R"({"scmBranch": 4})", "[1, 2]"}) {
    engine::test::LogCapture log;
    FakeResources resources;
    resources.texts.emplace(std::string(ManifestReader::kBuildManifest), text);
    EXPECT_FALSE(resources.Reader().GetBuildManifest()) << text;
    EXPECT_EQ(log.Count(LogLevel::Error), 1) << text;
    EXPECT_TRUE(log.HasContaining(LogLevel::Error, "build_manifest")) << text;
  }
}

TEST(ManifestReaderTest, WrongTypedKeyIsNamedInTheError) {
  struct Case {
    const char* text;
    const char* key;
  };
  // Besides plain type mismatches, the table holds numbers that do not fit: 3.5 has a fraction,
  // and 99999999999 and its negative lie outside the range of a 32-bit int, which ends at
  // 2147483647. They must be refused, not rounded or wrapped.
  const Case cases[] = {
      {R"({"buildNumber": "12"})", "buildNumber"},
      {R"({"buildNumber": 3.5})", "buildNumber"},
      {R"({"buildNumber": 99999999999})", "buildNumber"},
      {R"({"buildNumber": -99999999999})", "buildNumber"},
      {R"({"scmCommitId": false})", "scmCommitId"},
      {R"({"buildStartTime": {"at": 1}})", "buildStartTime"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    engine::test::LogCapture log;
    EXPECT_FALSE(ManifestReader::Parse(c.text, "resource 'build_manifest'"));
    ASSERT_EQ(log.Count(LogLevel::Error), 1);
    // One message must hold both the resource name and the key, so that the faulty entry can be
    // found from the log alone.
    EXPECT_TRUE(log.HasContainingAll(LogLevel::Error, {"build_manifest", c.key}));
  }
  // Whole numbers written as floats, and zero itself, are still build numbers.
  for (const char* text : {R"({"buildNumber": 12.0})", R"({"buildNumber": 0})", R"({"buildNumber": -0.0})"}) {
    SCOPED_TRACE(text);
    engine::test::LogCapture log;
    EXPECT_TRUE(ManifestReader::Parse(text, "resource 'build_manifest'"));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
  }
}

TEST(ManifestReaderTest, EachCallReadsAgain) {
  FakeResources resources;
  resources.texts.emplace(std::string(ManifestReader::kBuildManifest), kFirst);
  // The same reader serves both reads, so getting 8 after 7 shows that it keeps no earlier result.
  const ManifestReader reader = resources.Reader();
  EXPECT_EQ(reader.GetBuildManifest()->buildNumber, 7);
  resources.texts[std::string(ManifestReader::kBuildManifest)] = R"({"buildNumber": 8})";
  EXPECT_EQ(reader.GetBuildManifest()->buildNumber, 8);
}

/// The reader asks Resources, which takes what data/resources/ holds and falls back on the build's
/// generated folder.
class ManifestResourcesTest : public engine::test::EngineTest {
protected:
  ManifestResourcesTest() {
    // A run that was broken off may have left files here, so the folder is emptied first. m_root
    // is already set, because its initializer runs before the constructor body.
    std::filesystem::remove_all(m_root);
    std::filesystem::create_directories(m_root / "content" / "resources");
    std::filesystem::create_directories(m_root / "generated");
    // The base fixture is constructed first, and its engine provides the current cache that is
    // dereferenced here.
    engine::ResourceCache& cache = *engine::ResourceCache::Current();
    cache.SetContentRoot(m_root / "content");
    cache.SetGeneratedRoot(m_root / "generated");
  }
  ~ManifestResourcesTest() override { std::filesystem::remove_all(m_root); }
  // The temporary stream is destroyed at the end of the statement, which flushes and closes the
  // file before the reader opens it.
  void Write(const std::filesystem::path& file, const std::string& text) { std::ofstream(file) << text; }

  const std::filesystem::path m_root = std::filesystem::temp_directory_path() / "quib_manifest_roots";
};

TEST_F(ManifestResourcesTest, TheGeneratedFolderWinsAndContentFillsIn) {
  struct Case {
    const char* what;
    const char* content;    // nullptr: no such file
    const char* generated;
    std::optional<int> number;
  };
  const Case cases[] = {
      {"only generated", nullptr, R"({"buildNumber": 2})", 2},
      {"only content", R"({"buildNumber": 1})", nullptr, 1},
      {"both: what the build wrote wins", R"({"buildNumber": 1})", R"({"buildNumber": 2})", 2},
      {"neither", nullptr, nullptr, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The two roots are laid out differently: content keeps its files in a "resources" subfolder,
    // while the generated root holds them directly.
    const std::filesystem::path inContent = m_root / "content" / "resources" / "build_manifest.json";
    const std::filesystem::path inGenerated = m_root / "generated" / "build_manifest.json";
    // Files from the previous case are still there. Without removing both, "only content" would
    // find the generated file of "only generated" and read 2 instead of 1.
    std::filesystem::remove(inContent);
    std::filesystem::remove(inGenerated);
    if (c.content != nullptr) Write(inContent, c.content);
    if (c.generated != nullptr) Write(inGenerated, c.generated);
    engine::test::LogCapture log;  // the missing packaged manifest warns
    // A reader made without a lookup function goes through the engine's resource cache, whose
    // roots the fixture has redirected.
    const std::optional<BuildManifest> manifest = ManifestReader().GetBuildManifest();
    ASSERT_EQ(manifest.has_value(), c.number.has_value());
    if (manifest) {
      EXPECT_EQ(manifest->buildNumber, *c.number);
    }
  }
}

// Returns what the command prints to standard output, without trailing line ends, so the result
// can be compared with a plain word. The exit status is not passed on, and a pipe that cannot be
// opened gives an empty text.
std::string RunShell(const std::string& command) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return out;
  // One fgets call reads at most 255 characters. Longer lines arrive in pieces, and appending
  // joins them again.
  char buffer[256];
  while (fgets(buffer, sizeof buffer, pipe) != nullptr) out += buffer;
  pclose(pipe);
  while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
  return out;
}

const std::filesystem::path kSourceDir = std::filesystem::path(QUIB_TEST_FIXTURES) / ".." / ".." / "..";

TEST(BuildManifestTest, TheBuildWroteThisCheckoutsManifest) {
  // Git prints "true" only inside a work tree. Elsewhere, or when git itself is not installed, the
  // output is empty and the test is skipped instead of failing.
  if (RunShell("git -C '" + kSourceDir.string() + "' rev-parse --is-inside-work-tree 2>/dev/null") != "true") {
    GTEST_SKIP() << "not a git checkout";
  }
  engine::Engine engine;  // the app's resource roots: data/ and the build's generated folder
  engine::test::LogCapture log;  // the packaged manifest is missing, which warns
  const std::optional<BuildManifest> manifest = ManifestReader().GetBuildManifest();
  ASSERT_TRUE(manifest);
  EXPECT_TRUE(std::regex_match(manifest->scmCommitId, std::regex("[0-9a-f]{40}"))) << manifest->scmCommitId;
  // Others may commit between the build and this run, so the commit is HEAD or one of its ancestors.
  EXPECT_EQ(std::system(("git -C '" + kSourceDir.string() + "' merge-base --is-ancestor " + manifest->scmCommitId +
                         " HEAD").c_str()),
            0);
  const char* branchOverride = std::getenv("QUIB_BUILD_BRANCH");
  // An override that is set but empty counts as not set. Without one, the manifest must name what
  // git reports, which is the word "HEAD" when no branch is checked out.
  EXPECT_EQ(manifest->scmBranch, branchOverride != nullptr && *branchOverride != '\0'
                                     ? std::string(branchOverride)
                                     : RunShell("git -C '" + kSourceDir.string() + "' rev-parse --abbrev-ref HEAD"));
  EXPECT_GT(manifest->buildNumber, 0);
  // regex_match must cover the whole text, so fractions of a second or a numeric offset in place
  // of the Z would fail.
  EXPECT_TRUE(std::regex_match(manifest->buildStartTime,
                               std::regex(R"(\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}Z)")))
      << manifest->buildStartTime;
  EXPECT_EQ(manifest->projectId, "quib");
  EXPECT_FALSE(manifest->engineVersion.empty());
}

TEST(BuildManifestTest, ScriptOutsideACheckoutWritesEmptyCommitAndZero) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "quib_manifest_no_git";
  // If an ASSERT below ends the test early, its folder stays behind, so leftovers are cleared
  // before the script writes.
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  const std::filesystem::path output = folder / "build_manifest.json";
  const std::filesystem::path script = kSourceDir / "framework" / "manifest" / "write_build_manifest.cmake";
  // The two variables are removed so that values set by a build machine cannot replace the
  // expected empty branch and zero. The ceiling keeps git from searching the temporary directory
  // and those above it for a repository. The -D options must come before -P for the script to see
  // them.
  const std::string command = "env -u QUIB_BUILD_NUMBER -u QUIB_BUILD_BRANCH GIT_CEILING_DIRECTORIES='" +
                              folder.parent_path().string() + "' cmake -DSOURCE_DIR='" + folder.string() +
                              "' -DOUTPUT='" + output.string() + "' -DVERSION=1.2.3 -P '" + script.string() +
                              "' > /dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0);
  std::ifstream in(output);
  std::stringstream text;
  text << in.rdbuf();
  // The written file goes through the same parser as at run time, so it must be valid JSON with
  // the right types even when its values are empty.
  const std::optional<BuildManifest> manifest = ManifestReader::Parse(text.str(), output.string());
  ASSERT_TRUE(manifest) << text.str();
  EXPECT_EQ(manifest->scmCommitId, "");
  EXPECT_EQ(manifest->scmBranch, "");
  EXPECT_EQ(manifest->buildNumber, 0);
  EXPECT_EQ(manifest->engineVersion, "1.2.3");
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace game
