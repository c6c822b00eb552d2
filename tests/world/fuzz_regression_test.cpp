// Level and villager tables the fuzzer once crashed the data asset reader with (fixtures/fuzz/level_table/
// and villager_table/): each must now load nothing and log an error naming the file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/reflect/type_registry.h"
#include "engine/core/resources/resource_cache.h"
#include "tests/support/fixture_files.h"
#include "tests/support/log_capture.h"
#include "tests/support/scratch_dir.h"
#include "world/level/level_database.h"
#include "world/level/villager_database.h"
#include "world/register_world_types.h"

namespace game {
namespace {

namespace fs = std::filesystem;

class TableFuzzRegressionTest : public engine::test::ScratchDirTest {
protected:
  TableFuzzRegressionTest() {
    RegisterWorldTypes(m_registry);
    m_cache.SetRegistry(&m_registry);
  }

  /// Loads every kept input of `reader` as data/assets/`file` and checks that nothing loads.
  template <typename Table>
  void ExpectNothingLoads(const std::string& reader, const std::string& file) {
    const auto inputs = engine::test::FilesIn(fs::path(QUIB_TEST_FIXTURES) / "fuzz" / reader);
    ASSERT_FALSE(inputs.empty()) << "no inputs in fixtures/fuzz/" << reader;
    m_cache.SetContentRoot(m_dir);
    fs::create_directories(m_dir / "assets");
    for (const fs::path& input : inputs) {
      SCOPED_TRACE(input.filename().string());
      fs::copy_file(input, m_dir / "assets" / file, fs::copy_options::overwrite_existing);
      engine::test::LogCapture log;
      EXPECT_FALSE(m_cache.LoadFile<Table>("assets/" + file));
      EXPECT_TRUE(log.HasContaining(engine::LogLevel::Error, "data/assets/" + file)) << engine::test::FileBytes(input);
      m_cache.UnloadAll();
    }
  }

  engine::Engine m_engine;
  engine::TypeRegistry m_registry;
  engine::ResourceCache m_cache;
};

TEST_F(TableFuzzRegressionTest, KeptLevelTablesLoadNothing) {
  ExpectNothingLoads<LevelDatabase>("level_table", "levels.json");
}

TEST_F(TableFuzzRegressionTest, KeptVillagerTablesLoadNothing) {
  ExpectNothingLoads<VillagerDatabase>("villager_table", "villagers.json");
}

}  // namespace
}  // namespace game
