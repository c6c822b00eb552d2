// Stat tables the fuzzer once crashed the reader with (fixtures/fuzz/character_sheet/): each must now give
// an empty table and an error naming the file.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/characters/character_sheet.h"
#include "tests/support/fixture_files.h"
#include "tests/support/log_capture.h"

namespace game {
namespace {

TEST(CharacterSheetFuzzRegressionTest, KeptInputsGiveAnEmptyTable) {
  const auto inputs = engine::test::FilesIn(std::filesystem::path(QUIB_TEST_FIXTURES) / "fuzz" / "character_sheet");
  ASSERT_FALSE(inputs.empty());
  for (const std::filesystem::path& input : inputs) {
    SCOPED_TRACE(input.filename().string());
    engine::test::LogCapture log;
    EXPECT_TRUE(ReadCharacterSheetTable(engine::test::FileBytes(input), "stats.json").empty());
    EXPECT_TRUE(log.HasContaining(engine::LogLevel::Error, "stats.json")) << engine::test::FileBytes(input);
  }
}

}  // namespace
}  // namespace game
