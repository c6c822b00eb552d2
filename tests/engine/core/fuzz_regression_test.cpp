// Inputs the fuzzer once crashed a reader with, kept in fixtures/fuzz/<reader>/: each must now come back
// with the reader's neutral result and an error naming the file, whatever is added to the folder later.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/data/scene_file_reader.h"
#include "engine/core/data/template_asset.h"
#include "engine/core/engine.h"
#include "engine/core/resources/resource_cache.h"
#include "engine/core/scene/scene.h"
#include "engine/core/scene/scene_manager.h"
#include "engine/core/settings/preferences.h"
#include "engine/core/settings/project_settings.h"
#include "tests/support/fixture_files.h"
#include "tests/support/log_capture.h"
#include "tests/support/scratch_dir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class FuzzRegressionTest : public test::ScratchDirTest {
protected:
  /// The inputs kept for one reader; a missing or empty folder fails, so a renamed folder cannot hide them.
  static std::vector<fs::path> Inputs(const std::string& reader) {
    std::vector<fs::path> files = test::FilesIn(fs::path(QUIB_TEST_FIXTURES) / "fuzz" / reader);
    EXPECT_FALSE(files.empty()) << "no inputs in fixtures/fuzz/" << reader;
    return files;
  }
  /// Puts the input at `relative` under the scratch folder; its full path.
  fs::path Place(const fs::path& input, const std::string& relative) const {
    const fs::path file = m_dir / relative;
    fs::create_directories(file.parent_path());
    fs::copy_file(input, file, fs::copy_options::overwrite_existing);
    return file;
  }
};

TEST_F(FuzzRegressionTest, SceneFilesOpenEmpty) {
  for (const fs::path& input : Inputs("scene_file")) {
    SCOPED_TRACE(input.filename().string());
    Engine e;
    Scene& scene = e.Scenes().NewScene("fuzz", -1);
    test::LogCapture log;
    EXPECT_FALSE(ReadSceneFile(e, scene, input, "data/scenes/fuzz.json"));
    EXPECT_TRUE(scene.Roots().empty());
    EXPECT_TRUE(log.HasContaining(LogLevel::Error, "data/scenes/fuzz.json")) << test::FileBytes(input);
  }
}

TEST_F(FuzzRegressionTest, TemplateFilesLoadNothing) {
  for (const fs::path& input : Inputs("template_file")) {
    SCOPED_TRACE(input.filename().string());
    Place(input, "templates/fuzz.json");
    Engine e;
    ResourceCache cache(m_dir);
    test::LogCapture log;
    EXPECT_FALSE(cache.LoadFile<TemplateAsset>("templates/fuzz.json"));
    EXPECT_TRUE(log.HasContaining(LogLevel::Error, "data/templates/fuzz.json")) << test::FileBytes(input);
  }
}

TEST_F(FuzzRegressionTest, ProjectSettingsKeepTheDefaults) {
  const ProjectSettings defaults;
  for (const fs::path& input : Inputs("project_settings")) {
    SCOPED_TRACE(input.filename().string());
    ProjectSettings settings;
    test::LogCapture log;
    EXPECT_FALSE(settings.LoadFromText(test::FileBytes(input), "data/project.json"));
    EXPECT_EQ(settings.FixedTimestep(), defaults.FixedTimestep());
    EXPECT_EQ(settings.Tags(), defaults.Tags());
    EXPECT_TRUE(log.HasContaining(LogLevel::Error, "data/project.json")) << test::FileBytes(input);
  }
}

TEST_F(FuzzRegressionTest, PreferencesStartEmptyAndTheFileIsKeptAside) {
  for (const fs::path& input : Inputs("preferences")) {
    SCOPED_TRACE(input.filename().string());
    const fs::path folder = m_dir / input.stem();
    const fs::path file = Place(input, input.stem().string() + "/prefs.json");
    Preferences prefs;
    test::LogCapture log;
    prefs.Open(folder);
    EXPECT_TRUE(prefs.Keys().empty());
    EXPECT_TRUE(fs::exists(folder / "prefs.json.bad"));
    EXPECT_TRUE(log.HasContaining(LogLevel::Error, file.string())) << test::FileBytes(input);
  }
}

}  // namespace
}  // namespace engine
