// Level tables the fuzzer once crashed the hero's stats with (fixtures/fuzz/hero_table/): each must now
// leave the stats without records, so every level uses the default one, and log an error naming the file.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/core/resources/asset_ref.h"
#include "engine/core/resources/text_asset.h"
#include "engine/core/scene/scene_object.h"
#include "hero/quib_stats.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/fixture_files.h"
#include "tests/support/log_capture.h"

namespace game {
namespace {

using HeroTableFuzzRegressionTest = engine::test::EngineTest;

TEST_F(HeroTableFuzzRegressionTest, KeptInputsLeaveNoRecords) {
  const auto inputs = engine::test::FilesIn(std::filesystem::path(QUIB_TEST_FIXTURES) / "fuzz" / "hero_table");
  ASSERT_FALSE(inputs.empty());
  for (const std::filesystem::path& input : inputs) {
    SCOPED_TRACE(input.filename().string());
    auto text = std::make_shared<engine::TextAsset>(engine::test::FileBytes(input));
    text->SetPath("resources/tables/quib_levels.json");
    // Asleep: the table is read on first use, with no save slot or host needed.
    QuibStats& stats = m_engine.CreateObjectAsleep("Quib").AddComponent<QuibStats>();
    stats.m_quibLevelsJson = engine::AssetRef<engine::TextAsset>(text);
    engine::test::LogCapture log;
    EXPECT_TRUE(stats.levelData().empty());
    EXPECT_TRUE(log.HasContaining(engine::LogLevel::Error, "resources/tables/quib_levels.json"))
        << engine::test::FileBytes(input);
  }
}

}  // namespace
}  // namespace game
