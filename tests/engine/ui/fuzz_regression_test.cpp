// Localisation files the fuzzer once crashed the reader with (fixtures/fuzz/localisation/): each must now
// leave the language without texts, so a lookup shows its key, and log an error naming the file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/engine.h"
#include "engine/ui/strings.h"
#include "tests/support/fixture_files.h"
#include "tests/support/log_capture.h"
#include "tests/support/scratch_dir.h"

namespace engine::ui {
namespace {

namespace fs = std::filesystem;

using LocalisationFuzzRegressionTest = test::ScratchDirTest;

TEST_F(LocalisationFuzzRegressionTest, KeptInputsFallBackToTheKey) {
  const auto inputs = test::FilesIn(fs::path(QUIB_TEST_FIXTURES) / "fuzz" / "localisation");
  ASSERT_FALSE(inputs.empty());
  for (const fs::path& input : inputs) {
    SCOPED_TRACE(input.filename().string());
    const fs::path content = m_dir / input.stem();
    fs::create_directories(content / "resources/Localization");
    fs::copy_file(input, content / "resources/Localization/English.json");
    Engine e;
    e.App().GetState().contentPath = content.string();
    test::LogCapture log;
    EXPECT_EQ(Strings::Get("Title"), "Title");
    EXPECT_TRUE(log.HasContaining(LogLevel::Error, "resources/Localization/English.json")) << test::FileBytes(input);
  }
}

}  // namespace
}  // namespace engine::ui
