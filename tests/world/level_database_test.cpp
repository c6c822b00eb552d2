// The level and villager tables: lookups by key and by world, repeated keys refused when first used, the
// record order, the world names and numbers, and the game's own tables reading cleanly.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/app/application.h"
#include "engine/core/engine.h"
#include "engine/core/reflect/type_registry.h"
#include "engine/core/resources/resource_cache.h"
#include "engine/sprite/register_sprite_types.h"
#include "presentation/register_presentation_types.h"
#include "tests/support/log_capture.h"
#include "world/game_data_service.h"
#include "world/level/level_database.h"
#include "world/level/villager_database.h"
#include "world/level/world_type.h"
#include "world/register_world_types.h"

namespace game {
namespace {

using engine::LogLevel;

class LevelTablesTest : public ::testing::Test {
protected:
  explicit LevelTablesTest(std::string content = std::string(QUIB_TEST_FIXTURES) + "/content") : m_cache(content) {
    m_engine.App().GetState().contentPath = QUIB_CONTENT_DIR_DEFAULT;   // the game's localisation table
    RegisterWorldTypes(m_registry);
    m_cache.SetRegistry(&m_registry);
  }
  engine::Engine m_engine;   // localisation lives per engine
  engine::TypeRegistry m_registry;
  engine::ResourceCache m_cache;
};

TEST_F(LevelTablesTest, LevelLookupsByTitleAndByWorldRefuseRepeatedTitles) {
  engine::test::LogCapture log;
  engine::AssetRef<LevelDatabase> table = m_cache.LoadFile<LevelDatabase>("assets/levels.json");
  ASSERT_TRUE(table);
  EXPECT_EQ(log.Count(LogLevel::Error), 0);   // nothing is checked before the table is used

  struct TitleCase { const char* title; const char* scene; };   // scene "" means no row
  const TitleCase byTitle[] = {
      {"", ""},
      {"Nowhere", ""},
      {"forest 1-1", ""},              // keys are exact
      {"Forest 1-1", "forest_1_1"},    // the first of two rows with this title
      {"Forest 1-2b", "forest_1_2b"},
      {"Town", "town"},
  };
  for (const TitleCase& c : byTitle) {
    SCOPED_TRACE(c.title);
    const LevelData* row = table->GetLevelData(c.title);
    if (*c.scene == '\0') { EXPECT_EQ(row, nullptr); continue; }
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->m_preloadedSceneName, c.scene);
  }
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_TRUE(log.HasContainingAll(LogLevel::Error, {"data/assets/levels.json", "'Forest 1-1'"}));

  struct WorldCase { const char* name; WorldType world; int level; const char* title; };
  const WorldCase byWorld[] = {
      {"the only one", WorldType::forest, 1, "Forest 1-1"},
      {"first of two in list order", WorldType::forest, 2, "Forest 1-2"},
      {"the refused row is gone", WorldType::swamp, 7, ""},
      {"no such number", WorldType::forest, 3, ""},
      {"town", WorldType::village, 0, "Town"},
  };
  for (const WorldCase& c : byWorld) {
    SCOPED_TRACE(c.name);
    const LevelData* row = table->GetLevelData(c.world, c.level);
    if (*c.title == '\0') { EXPECT_EQ(row, nullptr); continue; }
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->title(), c.title);
  }

  const std::vector<LevelData> all = table->GetAllLevelData();
  std::vector<std::string> titles;
  for (const LevelData& row : all) titles.push_back(row.title());
  EXPECT_EQ(titles, (std::vector<std::string>{"Forest 1-1", "Forest 1-2", "Forest 1-2b", "Town"}));
  EXPECT_EQ(log.Count(LogLevel::Error), 1);   // refused once, not at every lookup
  EXPECT_TRUE(table->GetLevelData("Town")->isTown());
  EXPECT_FALSE(table->GetLevelData("Forest 1-2")->isTown());
}

TEST_F(LevelTablesTest, NamesComeFromTheNameIdOrElseTheTitle) {
  LevelData named;
  named.m_title = "Forest 1-1";
  named.m_nameId = "WorldNameForest";   // any key of the table will do
  EXPECT_EQ(named.name(), "Forest");
  LevelData untitled;
  untitled.m_title = "WorldNameCaves";   // an empty name id localises the title itself
  EXPECT_EQ(untitled.name(), "Caves");
}

TEST_F(LevelTablesTest, BadRowsAreReportedWithFileAndKey) {
  engine::test::LogCapture log;
  engine::AssetRef<LevelDatabase> table = m_cache.LoadFile<LevelDatabase>("assets/bad_levels.json");
  ASSERT_TRUE(table);
  ASSERT_EQ(table->m_levelData.size(), 1u);
  EXPECT_EQ(table->m_levelData[0].m_title, "Odd");
  EXPECT_EQ(table->m_levelData[0].m_level, 0);   // the wrong type leaves the default
  for (const char* key : {"m_world", "m_level", "m_colour"}) {
    SCOPED_TRACE(key);
    EXPECT_TRUE(log.HasContainingAll(LogLevel::Warning, {"data/assets/bad_levels.json", key}) ||
                log.HasContainingAll(LogLevel::Error, {"data/assets/bad_levels.json", key}));
  }
}

TEST_F(LevelTablesTest, VillagerLookupsAgreeAndWarnForMissingIds) {
  engine::test::LogCapture log;
  engine::AssetRef<VillagerDatabase> table = m_cache.LoadFile<VillagerDatabase>("assets/villagers.json");
  ASSERT_TRUE(table);
  struct Case { const char* id; const char* portrait; };   // portrait nullptr: no villager
  const Case cases[] = {{"baker", "Baker"}, {"smith", ""}, {"", nullptr}, {"Baker", nullptr}, {"ghost", nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    log.Clear();
    const VillagerData* byMap = table->GetLevelData(c.id);
    const VillagerData* byList = table->GetVillagerData(c.id);
    EXPECT_EQ(byMap, byList);
    if (c.portrait == nullptr) {
      EXPECT_EQ(byMap, nullptr);
      EXPECT_EQ(log.Texts(LogLevel::Warning), (std::vector<std::string>(2, std::string(VillagerDatabase::MISSING_WARNING))));
      continue;
    }
    ASSERT_NE(byMap, nullptr);
    EXPECT_EQ(byMap->portraitId(), c.portrait);
  }
  EXPECT_EQ(table->GetAllVillagerData().size(), 2u);   // the second "baker" was refused
  EXPECT_EQ(table->GetVillagerData("smith")->world(), WorldType::forest);   // the default world
}

TEST(LevelDataOrder, SortsByWorldThenNumberWithDebugLast) {
  const auto row = [](const char* title, WorldType world, int level) {
    LevelData d;
    d.m_title = title;
    d.m_world = world;
    d.m_level = level;
    return d;
  };
  LevelDatabase table;
  table.m_levelData = {row("debug 0", WorldType::debug, 0), row("castle 1", WorldType::castle, 1),
                       row("forest 2", WorldType::forest, 2), row("town", WorldType::village, 5),
                       row("forest 1", WorldType::forest, 1), row("ice 1", WorldType::ice, 1),
                       row("debug -3", WorldType::debug, -3)};
  table.Sort();
  std::vector<std::string> titles;
  for (const LevelData& d : table.m_levelData) titles.push_back(d.m_title);
  EXPECT_EQ(titles, (std::vector<std::string>{"town", "forest 1", "forest 2", "ice 1", "castle 1", "debug -3",
                                              "debug 0"}));
  EXPECT_EQ(table.GetLevelData("ice 1"), &table.m_levelData[3]);   // the title map follows the new order
  const LevelData forest = row("f", WorldType::forest, 1);
  EXPECT_EQ(forest.CompareTo(nullptr), 1);   // nothing sorts first
  EXPECT_EQ(forest.CompareTo(&forest), 0);
}

TEST_F(LevelTablesTest, WorldNamesAndNumbers) {
  struct Case { WorldType world; const char* name; int number; };
  const Case cases[] = {
      {WorldType::debug, "Debug", -1},     {WorldType::village, "Town", 0},  {WorldType::forest, "Forest", 1},
      {WorldType::swamp, "Swamp", 2},      {WorldType::cave, "Caves", 3},    {WorldType::ice, "Ice", -1},
      {WorldType::lava, "Lava", 4},        {WorldType::castle, "Castle", 5}, {static_cast<WorldType>(8), "Unknown", -1},
      {static_cast<WorldType>(-1), "Unknown", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(WorldTypeHelper::GetName(c.world), c.name);
    EXPECT_EQ(WorldTypeHelper::GetWorldNumber(c.world), c.number);
  }
}

// The game's own tables read without a problem, and the data service answers the hero's question.
class GameTablesTest : public LevelTablesTest {
protected:
  GameTablesTest() : LevelTablesTest(QUIB_CONTENT_DIR_DEFAULT) {
    // The villagers' looks are frame animations.
    engine::RegisterSpriteTypes(m_registry);
    RegisterPresentationTypes(m_registry);
  }
};

TEST_F(GameTablesTest, ReadCleanlyAndGiveTheStartPosition) {
  engine::test::LogCapture log;
  GameDataService service;
  service.m_levelDatabase = m_cache.LoadFile<LevelDatabase>("assets/levels.json");
  service.m_villagerDatabase = m_cache.LoadFile<VillagerDatabase>("assets/villagers.json");
  ASSERT_NE(service.levelDatabase(), nullptr);
  ASSERT_NE(service.villagerDatabase(), nullptr);
  std::vector<std::string> villagers;
  for (const VillagerData& row : service.villagerDatabase()->GetAllVillagerData()) {
    villagers.push_back(row.id());
    EXPECT_TRUE(row.animationTemplate()) << row.id();
  }
  EXPECT_EQ(villagers, (std::vector<std::string>{"forest11_a", "forest11_b", "forest11_c"}));
  const VillagerData* unique = service.villagerDatabase()->GetLevelData("forest11_a");
  ASSERT_NE(unique, nullptr);
  EXPECT_TRUE(unique->isUnique());
  EXPECT_EQ(unique->portraitId(), "villager_a");
  const LevelData* forest = service.levelDatabase()->GetLevelData(WorldType::forest, 1);
  ASSERT_NE(forest, nullptr);
  EXPECT_EQ(forest->title(), "Forest 1-1");
  EXPECT_EQ(forest->m_preloadedSceneName, "forest_1_1");
  EXPECT_FALSE(forest->startFacingLeft);
  EXPECT_EQ(service.StartPositionOfLevel("Forest 1-1"), std::optional<engine::Vec2>(forest->startPosition()));
  EXPECT_EQ(service.StartPositionOfLevel("Forest 9-9"), std::nullopt);
  EXPECT_EQ(service.StartFacingLeftOfLevel("Forest 1-1"), std::optional<bool>(false));
  EXPECT_EQ(service.StartFacingLeftOfLevel("Forest 9-9"), std::nullopt) << "an unknown level has no facing";
  EXPECT_TRUE(log.Entries().empty()) << log.Entries().front().text;
}

}  // namespace
}  // namespace game
