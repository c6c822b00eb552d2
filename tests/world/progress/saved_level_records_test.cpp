// The save's level records and key flags: their hand-over to the slot file and back, what a damaged slot
// is cleaned of, and how far a slot has got.
#include "world/progress/saved_level_records.h"

#include <gtest/gtest.h>

#include "tests/world/progress/progress_fixture.h"
#include "world/progress/level_record_logger.h"

namespace game {
namespace {

using test::ProgressTest;

// For tests that use the records and key flags as plain objects. They need the engine, but not the
// save slot, hero and level table that ProgressTest sets up.
class SavedLevelRecordsTest : public engine::test::EngineTest {};

// The arguments follow the field order of LevelRecord, which is filled by position. The defaults
// give a completed level that is not accessible by road.
LevelRecord Record(std::string id, std::vector<std::string> villagers, bool completed = true, bool road = false) {
  return LevelRecord{std::move(id), std::move(villagers), completed, road};
}

TEST_F(SavedLevelRecordsTest, TheFileFormComesBackAsTheSameRecordsAndNullChangesNothing) {
  SavedLevelRecords records;
  // Between them the two records cover an empty and a filled villager list and both values of each
  // flag, so a field lost on the way would show.
  const LevelRecord forest = Record("Forest 1-1", {}, true, true);
  const LevelRecord swamp = Record("Swamp 1-1", {"Villager1", "Villager2"}, false);
  records.SaveLevelRecord(forest.levelId, &forest);
  records.SaveLevelRecord(swamp.levelId, &swamp);

  // An ordered_json keeps its keys in the order they were written, which lets the dumped text be
  // compared as a whole.
  const nlohmann::ordered_json file = records.GetSaveData();
  EXPECT_EQ(file["Forest 1-1"].dump(),
            R"({"levelId":"Forest 1-1","villagersFound":[],"isCompleted":true,"isAccessibleByRoad":true})");
  SavedLevelRecords loaded;
  // Goes through text and back, as a slot file would, instead of handing the JSON object over
  // directly.
  loaded.LoadData(nlohmann::json::parse(file.dump()));
  EXPECT_EQ(loaded.levelRecords(), records.levelRecords());

  SavedLevelRecords fresh;
  // Loading replaces what was there and does not merge: the empty form of a fresh object clears
  // both records.
  loaded.LoadData(nlohmann::json::parse(fresh.GetSaveData().dump()));
  EXPECT_TRUE(loaded.levelRecords().empty());
  // Null means that there is no data to load, unlike the empty form above, so both records stay.
  records.LoadData(nlohmann::json());
  EXPECT_EQ(records.levelRecords().size(), 2u);

  KeyActionData keys;
  keys.SetKey("door", true);
  KeyActionData keysLoaded;
  keysLoaded.LoadData(keys.GetSaveData());
  EXPECT_EQ(keysLoaded.savedKeys(), keys.savedKeys());
  keysLoaded.LoadData(nlohmann::json());
  EXPECT_EQ(keysLoaded.savedKeys(), std::vector<std::string>{"door"});
}

// Damage costs as little as possible. A missing list becomes empty, a bad villager is left out, a
// bad flag reads as false, and a wrong level id gives way to the record's key. Only an empty id or
// a record that is no object loses the whole record.
TEST_F(SavedLevelRecordsTest, ADamagedSlotIsCleanedWithOneErrorNamingEachKey) {
  struct Case {
    const char* what;
    const char* file;
    // The records left after the cleaning, where an empty list means that the damaged record was
    // dropped.
    std::vector<LevelRecord> expected;
    // The path to the bad value inside the slot, down to the list index, as in villagersFound[1]
    // for the 7 after "V".
    const char* error;
  };
  const std::vector<Case> cases = {
      {"no villager list", R"({"Forest 1-1": {"levelId": "Forest 1-1", "isCompleted": true}})",
       {Record("Forest 1-1", {})}, "savedLevelRecords.Forest 1-1.villagersFound"},
      {"an empty level id", R"({"Forest 1-1": {"levelId": "", "villagersFound": [], "isCompleted": true}})", {},
       "savedLevelRecords.Forest 1-1.levelId"},
      {"a level id other than its key",
       R"({"Forest 1-1": {"levelId": "Forest 1-2", "villagersFound": ["V"], "isCompleted": true}})",
       {Record("Forest 1-1", {"V"})}, "savedLevelRecords.Forest 1-1.levelId"},
      {"a record that is no object", R"({"Forest 1-1": 3})", {}, "savedLevelRecords.Forest 1-1"},
      {"a villager that is no string",
       R"({"Forest 1-1": {"levelId": "Forest 1-1", "villagersFound": ["V", 7], "isCompleted": true}})",
       {Record("Forest 1-1", {"V"})}, "savedLevelRecords.Forest 1-1.villagersFound[1]"},
      {"a flag that is no bool",
       R"({"Forest 1-1": {"levelId": "Forest 1-1", "villagersFound": [], "isCompleted": "yes"}})",
       {Record("Forest 1-1", {}, false)}, "savedLevelRecords.Forest 1-1.isCompleted"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::test::LogCapture log;
    SavedLevelRecords records;
    records.LoadData(nlohmann::json::parse(c.file));
    // The map is flattened to its records, so that a case needs to list only those. The key is
    // still covered, because a mismatched level id is expected to come back equal to it.
    std::vector<LevelRecord> stored;
    for (const auto& [key, record] : records.levelRecords()) stored.push_back(record);
    EXPECT_EQ(stored, c.expected);
    // Exactly one error per case: a second one would mean that a single fault is reported twice.
    ASSERT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.HasContaining(engine::LogLevel::Error, c.error));
  }

  engine::test::LogCapture log;
  KeyActionData keys;
  keys.LoadData(nlohmann::json::parse(R"(["door", "gate", "door"])"));
  // The second "door" is dropped, the order of first appearance is kept, and one warning covers
  // it.
  EXPECT_EQ(keys.savedKeys(), (std::vector<std::string>{"door", "gate"}));
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
  keys.SetKey("door", false);
  EXPECT_FALSE(keys.KeyIsSet("door")) << "a surviving duplicate would keep the key set";
}

// The search goes over all records and ignores whether a level was completed: Villager2 counts
// although the swamp record is incomplete.
TEST_F(SavedLevelRecordsTest, AVillagerCountsAsRescuedInAnyRecord) {
  SavedLevelRecords records;
  const LevelRecord forest = Record("Forest 1-1", {"Villager1"});
  const LevelRecord swamp = Record("Swamp 1-1", {"Villager2"}, false);
  const LevelRecord empty = Record("Forest 1-2", {});
  records.SaveLevelRecord(forest.levelId, &forest);
  records.SaveLevelRecord(swamp.levelId, &swamp);
  records.SaveLevelRecord(empty.levelId, &empty);

  EXPECT_TRUE(records.VillagerHasBeenRescued("Villager1"));
  EXPECT_TRUE(records.VillagerHasBeenRescued("Villager2"));
  EXPECT_FALSE(records.VillagerHasBeenRescued("villager1")) << "ids compare exactly";
  EXPECT_FALSE(records.VillagerHasBeenRescued(""));
  EXPECT_EQ(records.GetLevelRecord(""), nullptr);
  EXPECT_EQ(records.GetLevelRecord("Castle 1-1"), nullptr);

  engine::test::LogCapture log;
  // A null record logs a warning and stores nothing, not even an empty entry under the id, so the
  // count below stays at three.
  records.SaveLevelRecord("Castle 1-1", nullptr);
  EXPECT_TRUE(log.Has(engine::LogLevel::Warning,
                      "SavedLevelRecords was just asked to save a null LevelRecord for levelId Castle 1-1."));
  EXPECT_EQ(records.levelRecords().size(), 3u);
}

// The list never holds a flag twice, so one clearing is enough to remove it.
TEST_F(SavedLevelRecordsTest, KeyFlagsAreSetOnceAndClearingAnAbsentOneChangesNothing) {
  KeyActionData keys;
  keys.SetKey("door", true);
  keys.SetKey("door", true);
  EXPECT_EQ(keys.savedKeys(), std::vector<std::string>{"door"});
  keys.SetKey("gate", false);
  EXPECT_EQ(keys.savedKeys(), std::vector<std::string>{"door"});
}

// Uses ProgressTest for its level table of a town, two forest levels and one ice level, against
// which the record ids are looked up.
TEST_F(ProgressTest, TheFurthestLevelIsTheHighestWorldCompletedInTheLevelTable) {
  struct Case {
    const char* what;
    std::vector<LevelRecord> records;
    // Zone and level read as the two numbers of the furthest level, so a completed Forest 1-2
    // gives 1 and 2. With no progress they are 0 and 1, named "Town".
    int zone;
    int level;
    std::string zoneName;
  };
  const std::vector<Case> cases = {
      {"nothing", {}, 0, 1, "Town"},
      {"the town only", {Record("Town", {})}, 0, 1, "Town"},
      {"two forest levels", {Record("Forest 1-1", {}), Record("Forest 1-2", {})}, 1, 2,
       WorldTypeHelper::GetName(WorldType::forest)},
      {"an incomplete one", {Record("Forest 1-1", {}), Record("Forest 1-2", {}, false)}, 1, 1,
       WorldTypeHelper::GetName(WorldType::forest)},
      {"ice and unknown ids", {Record("Ice 1-1", {}), Record("Castle 9-9", {})}, 0, 1, "Town"},
  };
  // In the incomplete case Forest 1-2 is passed over and Forest 1-1 gives 1 and 1. The completed
  // ice record and the id missing from the table both leave the result at the start.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SavedLevelRecords records;
    for (const LevelRecord& r : c.records) records.SaveLevelRecord(r.levelId, &r);
    const SavedLevelRecords::FurthestLevelData furthest = SavedLevelRecords::GetFurthestLevel(records.levelRecords());
    EXPECT_EQ(furthest.zone, c.zone);
    EXPECT_EQ(furthest.level, c.level);
    EXPECT_EQ(furthest.zoneName, c.zoneName);
  }
}

// The same record gives zone 1 when the table is there. Without one the id cannot be looked up,
// and the result falls back to the start values.
TEST_F(SavedLevelRecordsTest, TheFurthestLevelIsTheStartWithoutALevelTable) {
  SavedLevelRecords records;
  const LevelRecord forest = Record("Forest 1-1", {});
  records.SaveLevelRecord(forest.levelId, &forest);
  const SavedLevelRecords::FurthestLevelData furthest = SavedLevelRecords::GetFurthestLevel(records.levelRecords());
  EXPECT_EQ(furthest.zone, 0);
  EXPECT_EQ(furthest.level, 1);
  EXPECT_EQ(furthest.zoneName, "Town");
}

TEST_F(ProgressTest, TheLevelEndStoresOneCompletedRecordAndSavesEachTime) {
  // The earlier visit is incomplete but accessible by road. The level end must turn the first flag
  // on without losing the second or Villager1.
  LevelRecord earlier = Record("Forest 1-1", {"Villager1"}, false, true);
  m_levelRecords.SaveLevelRecord(earlier.levelId, &earlier);
  MakeLevelStatistics();
  engine::SceneObject& o = m_engine.CreateObjectAsleep("LevelRecordLogger");
  o.AddComponent<LevelRecordLogger>();
  m_engine.WakeTree(o);
  // The statistics take in Villager1 from the earlier record during this frame. Villager2 is found
  // after it and is not in the record until the level end.
  Step();
  EventBus::instance().Raise(VillagerFoundEvent("Villager2"));
  engine::test::LogCapture log;

  EventBus::instance().Raise(LevelEndReachedEvent());
  // The second event writes the same record again under the same id, so there is still one record,
  // yet the slot is saved a second time.
  EventBus::instance().Raise(LevelEndReachedEvent());

  EXPECT_EQ(m_levelRecords.levelRecords().size(), 1u);
  EXPECT_EQ(*m_levelRecords.GetLevelRecord("Forest 1-1"), Record("Forest 1-1", {"Villager1", "Villager2"}, true, true));
  EXPECT_EQ(m_save->saves, 2);
  EXPECT_EQ(log.Texts(engine::LogLevel::Info),
            (std::vector<std::string>{"Level end reached: Forest 1-1",
                                      "Level record stored: Forest 1-1 completed, villagers [Villager1, Villager2]",
                                      "Level end reached: Forest 1-1",
                                      "Level record stored: Forest 1-1 completed, villagers [Villager1, Villager2]"}));
}

// No statistics object is made here, so the logger has no villagers to ask for and still stores
// the level as completed with an empty list.
TEST_F(ProgressTest, TheLevelEndStoresNothingWithoutACurrentLevelAndNoVillagersWithoutStatistics) {
  engine::SceneObject& o = m_engine.CreateObjectAsleep("LevelRecordLogger");
  o.AddComponent<LevelRecordLogger>();
  m_engine.WakeTree(o);

  EventBus::instance().Raise(LevelEndReachedEvent());
  EXPECT_EQ(*m_levelRecords.GetLevelRecord("Forest 1-1"), Record("Forest 1-1", {}));

  m_save->level.currentLevelId = "";
  // Removes the record stored by the first half, so an empty map below proves that the second
  // event stored nothing.
  m_levelRecords = SavedLevelRecords();
  engine::test::LogCapture log;
  EventBus::instance().Raise(LevelEndReachedEvent());
  EXPECT_TRUE(m_levelRecords.levelRecords().empty());
  // An empty level id is reported as one error, and no record is stored under an empty key.
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

}  // namespace
}  // namespace game
