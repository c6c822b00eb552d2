// Render settings the fuzzer once crashed the reader with (fixtures/fuzz/render_settings/): each must now
// leave only the "Default" sorting layer and log an error naming the file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/render/render_world.h"
#include "tests/support/fixture_files.h"
#include "tests/support/log_capture.h"

namespace engine {
namespace {

TEST(RenderSettingsFuzzRegressionTest, KeptInputsLeaveTheDefaultLayer) {
  const auto inputs = test::FilesIn(std::filesystem::path(QUIB_TEST_FIXTURES) / "fuzz" / "render_settings");
  ASSERT_FALSE(inputs.empty());
  for (const std::filesystem::path& input : inputs) {
    SCOPED_TRACE(input.filename().string());
    Engine e;
    RenderWorld& world = e.Service<RenderWorld>();
    test::LogCapture log;
    world.LoadSettings(input.string());
    EXPECT_EQ(world.SortingLayers(), (std::vector<std::string>{"Default"}));
    EXPECT_TRUE(log.HasContaining(LogLevel::Error, input.string())) << test::FileBytes(input);
  }
}

}  // namespace
}  // namespace engine
