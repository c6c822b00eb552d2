/*
 * Runs the save service against real slot files, save0.txt to save2.txt in m_dataDir, and checks
 * both the files and the records in memory. Load picks the slot that a later Save writes and ends
 * as Loaded, Fresh or Unreadable; an unreadable slot refuses Save until it is deleted or copied
 * onto. All slots share one set of record objects, refilled in place, so several tests look for
 * values left over from another slot. Copy, Delete and the summary work on files and leave those
 * records alone.
 */
#include "economy/save/save_service.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "economy/save/achievement_data.h"
#include "economy/save/i_consumable_bag.h"
#include "economy/save/inventory_data.h"
#include "economy/save/repairable_building_tracker.h"
#include "economy/save/wallet.h"
#include "engine/core/scene/scene_object.h"
#include "tests/economy/economy_fixture.h"
#include "tests/support/log_capture.h"
#include "tests/support/scratch_dir.h"
#include "tests/world/town_and_forest_levels.h"
#include "world/progress/key_action_data.h"
#include "world/progress/saved_level_records.h"

namespace game {
namespace {

using engine::LogLevel;
using engine::test::LogCapture;
using Inventory = std::vector<std::pair<std::string, int>>;

/// A slot file with every member set, to be edited per case.
constexpr const char* FULL_FILE =
    R"({"savedLevelRecords":{"Forest 1-2":{"levelId":"Forest 1-2","villagersFound":["Bob","Ann"],"isCompleted":true,)"
    R"("isAccessibleByRoad":true}},"currentLevelId":"Forest 1-2","returnLevelId":null,"repairedBuildings":["Forge"],)"
    R"("inventory":{"heartPiece":2,"coin":150,"Bat":0},"achievements":{"ACH_FIRST":0.5},)"
    R"("quibData":{"level":2,"maxLevel":3},"keyActionSavedKeys":["boughtBat","metElder"],)"
    R"("gameStats":{"timeSpent":12.5,"deathCount":4,"enemiesKilled":9,"pixelsCollected":300}})";

// Replaces the first match. A pattern that is not found fails the test, as the case would
// otherwise quietly run with unedited text. The second check keeps npos away from replace, which
// would throw std::out_of_range.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// Opened in binary mode so the comparison is byte for byte, without line-end translation. A file
// that cannot be opened yields an empty string, which is why the test also checks that the text is
// not empty.
std::string Golden() {
  std::ifstream in(std::string(QUIB_TESTS_DIR) + "/economy/golden/fresh_slot.txt", std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class SaveServiceTest : public test::EconomyTest {
protected:
  // Rows come in the map's own order, so comparing them checks the order of the items as well as
  // their counts.
  Inventory InventoryRows() {
    Inventory rows;
    for (const auto& [id, count] : m_save->GetSavedData<InventoryData>()->itemQuantities) rows.emplace_back(id, count);
    return rows;
  }

  std::vector<std::string> LevelIds() {
    std::vector<std::string> ids;
    for (const auto& [id, record] : m_save->savedLevelRecords().levelRecords()) ids.push_back(id);
    return ids;
  }

  /// Memory as another slot left it, so a load that fails to reset a record shows it.
  void FillMemoryAsAnotherSlot() {
    m_save->GetSavedData<InventoryData>()->itemQuantities.Set("Other", 7);
    m_save->levelData().currentLevelId = "Town";
    m_save->quibData() = QuibData(3, 3);
    m_save->keyActionData().SetKey("otherSlotKey", true);
    LevelRecord record;
    record.levelId = "Swamp 2-1";
    m_save->savedLevelRecords().SaveLevelRecord(record.levelId, &record);
    m_save->GetSavedData<IRepairableBuildingTracker>()->Repair("OtherHouse");
    m_save->GetSavedData<AchievementData>()->achievementValues.Set("ACH_OTHER", 1.0f);
    // 77 can be neither the 4 of FULL_FILE nor a fresh slot's 0, so a leftover is recognisable.
    m_save->gameStats().deathCount = 77;
  }
};

TEST_F(SaveServiceTest, AFreshSlotSavedToAFreshDataDirectoryIsTheGoldenFile) {
  m_save->InitService(*m_locator);
  // No slot is chosen by the test; the save goes to slot 0.
  ASSERT_TRUE(m_save->Save());
  EXPECT_EQ(ReadSlot(0), Golden());
  EXPECT_FALSE(Golden().empty());
}

TEST_F(SaveServiceTest, LoadAppliesOnlyAWholeValidFileIntoTheSameRecords) {
  // One file text and the state that memory must show after loading it. The cases below are
  // written by position, so a new field has to keep this order or every row needs editing.
  struct Case {
    const char* name;
    std::string file;
    SaveLoadStatus status;
    Inventory inventory;
    std::string currentLevelId;
    int quibLevel;
    std::vector<std::string> keys;
    std::vector<std::string> levelIds;
    std::vector<std::string> villagers;   // of the first level record
    const char* errorKey;                 // in the one error of an unreadable file
  };
  // The order is the file's, not alphabetical, and Bat stays listed although its count is 0.
  const Inventory FILE_ORDER = {{"heartPiece", 2}, {"coin", 150}, {"Bat", 0}};
  // The inventory of a new slot. It is expected both when the file has no inventory member and
  // when the whole file is rejected.
  const Inventory FRESH = {{"MagnetBracelet", 1}};
  const std::vector<std::string> KEYS = {"boughtBat", "metElder"};
  const std::vector<std::string> LEVELS = {"Forest 1-2"};
  const std::vector<std::string> BOB_ANN = {"Bob", "Ann"};
  const std::string full = FULL_FILE;
  // Adds line breaks and spaces between tokens, where JSON allows them, without changing any
  // value.
  const std::string pretty = Replaced(Replaced(full, "{\"savedLevelRecords\":", "{\n  \"savedLevelRecords\":\n    "),
                                      ",\"currentLevelId\"", ",\n  \"currentLevelId\"");
  // The first ten files load. Absent or null members take their fresh value, unknown ones are
  // skipped, and 3.0 counts as the integer 3. The last seven are rejected as a whole: a deathCount
  // of 3.5 also costs the valid inventory beside it, so memory is never half filled. 2147483648 is
  // one more than an int32 can hold. Each rejected file names the place of its fault, down to a
  // list index such as villagersFound[1].
  const Case cases[] = {
      {"a full file", full, SaveLoadStatus::Loaded, FILE_ORDER, "Forest 1-2", 2, KEYS, LEVELS, BOB_ANN, nullptr},
      {"inventory missing", Replaced(full, R"("inventory":{"heartPiece":2,"coin":150,"Bat":0},)", ""),
       SaveLoadStatus::Loaded, FRESH, "Forest 1-2", 2, KEYS, LEVELS, BOB_ANN, nullptr},
      {"currentLevelId null", Replaced(full, R"("currentLevelId":"Forest 1-2")", R"("currentLevelId":null)"),
       SaveLoadStatus::Loaded, FILE_ORDER, "", 2, KEYS, LEVELS, BOB_ANN, nullptr},
      {"an unknown member", Replaced(full, R"("returnLevelId":null,)", R"("returnLevelId":"Town","bonus":{"x":[1]},)"),
       SaveLoadStatus::Loaded, FILE_ORDER, "Forest 1-2", 2, KEYS, LEVELS, BOB_ANN, nullptr},
      {"keys absent", Replaced(full, R"("keyActionSavedKeys":["boughtBat","metElder"],)", ""), SaveLoadStatus::Loaded,
       FILE_ORDER, "Forest 1-2", 2, {}, LEVELS, BOB_ANN, nullptr},
      {"keys null", Replaced(full, R"(["boughtBat","metElder"])", "null"), SaveLoadStatus::Loaded, FILE_ORDER,
       "Forest 1-2", 2, {}, LEVELS, BOB_ANN, nullptr},
      {"no villagers found", Replaced(full, R"(["Bob","Ann"])", "[]"), SaveLoadStatus::Loaded, FILE_ORDER,
       "Forest 1-2", 2, KEYS, LEVELS, {}, nullptr},
      {"a leading byte-order mark", "\xEF\xBB\xBF" + full, SaveLoadStatus::Loaded, FILE_ORDER, "Forest 1-2", 2, KEYS,
       LEVELS, BOB_ANN, nullptr},
      {"pretty-printed over lines", pretty, SaveLoadStatus::Loaded, FILE_ORDER, "Forest 1-2", 2, KEYS, LEVELS, BOB_ANN,
       nullptr},
      {"3.0 for an int32", Replaced(full, R"("level":2,)", R"("level":3.0,)"), SaveLoadStatus::Loaded, FILE_ORDER,
       "Forest 1-2", 3, KEYS, LEVELS, BOB_ANN, nullptr},
      {"invalid JSON", full.substr(0, 80), SaveLoadStatus::Unreadable, FRESH, "", 1, {}, {}, {}, "line 1, column"},
      {"a string for an int32", Replaced(full, R"("coin":150)", R"("coin":"150")"), SaveLoadStatus::Unreadable, FRESH,
       "", 1, {}, {}, {}, "inventory.coin"},
      {"2^31 for an int32", Replaced(full, R"("maxLevel":3)", R"("maxLevel":2147483648)"), SaveLoadStatus::Unreadable,
       FRESH, "", 1, {}, {}, {}, "quibData.maxLevel"},
      {"3.5 for an int32", Replaced(full, R"("deathCount":4)", R"("deathCount":3.5)"), SaveLoadStatus::Unreadable,
       FRESH, "", 1, {}, {}, {}, "gameStats.deathCount"},
      {"a villager that is no string", Replaced(full, R"(["Bob","Ann"])", R"(["Bob",7])"), SaveLoadStatus::Unreadable,
       FRESH, "", 1, {}, {}, {}, "savedLevelRecords.Forest 1-2.villagersFound[1]"},
      {"an object where a list belongs", Replaced(full, R"(["Forge"])", R"({"Forge":true})"),
       SaveLoadStatus::Unreadable, FRESH, "", 1, {}, {}, {}, "repairedBuildings: expected a list of strings"},
      {"a file that is a list", "[" + full + "]", SaveLoadStatus::Unreadable, FRESH, "", 1, {}, {}, {}, "(root)"},
  };
  m_save->InitService(*m_locator);
  // Addresses taken before the first load, as void pointers because the record types differ. The
  // same list is built again after each load and must be equal: code elsewhere may hold references
  // to these records, and a replaced object would leave them dangling.
  const std::vector<const void*> records = {
      &m_save->quibData(),         &m_save->levelData(),     &m_save->gameStats(),
      &m_save->savedLevelRecords(), &m_save->keyActionData(), &m_save->doodadHistory(),
      &m_save->wallet(),           m_save->GetSavedData<InventoryData>(), m_save->GetSavedData<AchievementData>(),
      m_save->GetSavedData<IRepairableBuildingTracker>(), m_save->GetSavedData<IConsumableBag>()};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Dirties memory before each load, so a record that the load fails to reset shows the other
    // slot's value.
    FillMemoryAsAnotherSlot();
    WriteSlot(0, c.file);
    // Starts after the slot is written, so the count of exactly one error below covers the load
    // and the reads after it.
    LogCapture log;

    EXPECT_EQ(m_save->Load(0), c.status);
    EXPECT_EQ(InventoryRows(), c.inventory);
    EXPECT_EQ(m_save->levelData().currentLevelId, c.currentLevelId);
    EXPECT_EQ(m_save->quibData().level, c.quibLevel);
    EXPECT_EQ(m_save->keyActionData().savedKeys(), c.keys);
    EXPECT_EQ(LevelIds(), c.levelIds);
    const LevelRecord* first = m_save->savedLevelRecords().GetLevelRecord("Forest 1-2");
    // A rejected file leaves no such record. Skipping it hides nothing, since the check of
    // LevelIds() above already fails if a record is wrongly missing.
    if (first != nullptr) {
      EXPECT_EQ(first->villagersFound, c.villagers);
    }
    // None of the loading cases edits the repaired building, the death count or the achievement,
    // so this one flag is enough to give their expected values.
    const bool loaded = c.status == SaveLoadStatus::Loaded;
    EXPECT_EQ(m_save->GetSavedData<IRepairableBuildingTracker>()->IsRepaired("Forge"), loaded);
    EXPECT_FALSE(m_save->GetSavedData<IRepairableBuildingTracker>()->IsRepaired("OtherHouse"));
    EXPECT_EQ(m_save->gameStats().deathCount, loaded ? 4 : 0);
    EXPECT_EQ(m_save->GetSavedData<AchievementData>()->achievementValues.Keys(),
              loaded ? std::vector<std::string>{"ACH_FIRST"} : std::vector<std::string>{});
    if (c.errorKey != nullptr) {
      ASSERT_EQ(log.Texts(LogLevel::Error).size(), 1u);
      EXPECT_TRUE(log.HasContainingAll(LogLevel::Error, {"Save slot 0 is unreadable: ", "save0.txt", c.errorKey}));
      EXPECT_EQ(ReadSlot(0), c.file) << "a damaged file is left as it is";
    } else {
      EXPECT_EQ(log.Texts(LogLevel::Error), std::vector<std::string>{});
      EXPECT_TRUE(log.HasContaining(LogLevel::Info, "Load existing json save file from: "));
    }
    const std::vector<const void*> after = {
        &m_save->quibData(),         &m_save->levelData(),     &m_save->gameStats(),
        &m_save->savedLevelRecords(), &m_save->keyActionData(), &m_save->doodadHistory(),
        &m_save->wallet(),           m_save->GetSavedData<InventoryData>(), m_save->GetSavedData<AchievementData>(),
        m_save->GetSavedData<IRepairableBuildingTracker>(), m_save->GetSavedData<IConsumableBag>()};
    EXPECT_EQ(after, records) << "every record is the same object";
    // Leave the slot loadable for the next case.
    m_save->Delete(0);
  }
}

TEST_F(SaveServiceTest, ASlotNeverShowsAnotherSlotsProgress) {
  WriteSlot(0, FULL_FILE);
  // Leaves out inventory and level records on purpose: whatever appears in them after loading slot
  // 1 could only be a default or a leftover from slot 0.
  WriteSlot(1, R"({"currentLevelId":"Town","quibData":{"level":1,"maxLevel":2}})");
  ASSERT_EQ(m_save->Load(0), SaveLoadStatus::Loaded);
  ASSERT_EQ(m_save->GetSavedData<InventoryData>()->itemQuantities.Find("coin") != nullptr, true);
  // The doodad history is not written to the slot file. Loading slot 1, which has a file, keeps
  // it; loading slot 2, which has none, clears it.
  m_save->doodadHistory().RecordUse("Chest(3.00, 4.50)");

  ASSERT_EQ(m_save->Load(1), SaveLoadStatus::Loaded);
  EXPECT_EQ(InventoryRows(), (Inventory{{"MagnetBracelet", 1}})) << "slot 0's coins stay out of slot 1";
  EXPECT_EQ(LevelIds(), std::vector<std::string>{});
  EXPECT_EQ(m_save->levelData().currentLevelId, "Town");
  EXPECT_TRUE(m_save->doodadHistory().HasBeenUsed("Chest(3.00, 4.50)")) << "memory-only records stay for the run";

  EXPECT_EQ(m_save->Load(2), SaveLoadStatus::Fresh);
  EXPECT_FALSE(m_save->doodadHistory().HasBeenUsed("Chest(3.00, 4.50)")) << "a slot without a file starts afresh";
  EXPECT_EQ(m_save->levelData().currentLevelId, "");
}

TEST_F(SaveServiceTest, ADamagedSlotIsReportedAndKeptUntilDeletedOrCopiedOnto) {
  const std::string damaged = R"({"inventory":{"coin":"ten"}})";
  WriteSlot(1, damaged);
  WriteSlot(2, FULL_FILE);
  {
    // Each capture has its own block, so a step's messages are not counted in the next.
    LogCapture log;
    EXPECT_EQ(m_save->Load(1), SaveLoadStatus::Unreadable);
    EXPECT_EQ(log.Texts(LogLevel::Error).size(), 1u);
    EXPECT_TRUE(log.HasContainingAll(LogLevel::Error, {"save1.txt", "inventory.coin"}));
  }
  // The rejected load does not leave memory as it was: the records are back at a new slot's
  // values.
  EXPECT_EQ(InventoryRows(), (Inventory{{"MagnetBracelet", 1}}));
  {
    LogCapture log;
    // Save aims at slot 1, the slot last loaded, even though that load failed. Memory now holds
    // fresh values plus this change, and writing them would destroy what could still be recovered
    // by hand.
    m_save->gameStats().deathCount = 1;
    EXPECT_FALSE(m_save->Save());
    EXPECT_TRUE(log.HasContainingAll(LogLevel::Error, {"Not overwriting unreadable save ", "save1.txt"}));
  }
  EXPECT_EQ(ReadSlot(1), damaged);

  const SaveFileSummary summary = m_save->GetSaveFileSummary(1);
  // A damaged slot is not empty: it reports its index and the unreadable flag, with figures such
  // as pixels left at 0.
  EXPECT_FALSE(summary.empty);
  EXPECT_TRUE(summary.unreadable);
  EXPECT_EQ(summary.index, 1);
  EXPECT_EQ(summary.pixels, 0);

  {
    LogCapture log;
    // The source is read and checked before anything is written, so a damaged file does not spread
    // and slot 0 gets no file.
    EXPECT_FALSE(m_save->Copy(1, 0));
    EXPECT_TRUE(log.HasContainingAll(LogLevel::Error, {"save1.txt", "inventory.coin"}));
  }
  EXPECT_FALSE(std::filesystem::exists(SlotFile(0)));

  EXPECT_TRUE(m_save->Delete(1));
  // Deleting lifts the refusal for the current slot, so the same Save that failed above now
  // creates save1.txt from memory.
  EXPECT_TRUE(m_save->Save()) << "the player deleted it: the slot is a new save";
  EXPECT_EQ(m_save->Load(1), SaveLoadStatus::Loaded);

  // Copying a good slot onto a damaged one lifts the mark too.
  WriteSlot(0, damaged);
  // Loading makes slot 0 the current one and marks it unreadable. The copy from slot 2 replaces
  // the file and clears the mark, which the successful Save shows.
  EXPECT_EQ(m_save->Load(0), SaveLoadStatus::Unreadable);
  EXPECT_TRUE(m_save->Copy(2, 0));
  EXPECT_TRUE(m_save->Save());
}

TEST_F(SaveServiceTest, TheSummaryIsReadFromTheSlotFile) {
  // The summary needs these levels to turn a record's id into a world and a level number. "Moon
  // 9-9", used below, is left out deliberately.
  test::AddLevels(*m_locator, {{"Town", WorldType::village},
                               {"Forest 1-8", WorldType::forest, 8},
                               {"Swamp 2-3", WorldType::swamp, 3},
                               {"Swamp 2-1", WorldType::swamp, 1},
                               {"Ice 1-1", WorldType::ice, 1}});
  // Builds one member of savedLevelRecords. The villagers text is pasted into the list as it is,
  // so names have to bring their own JSON quotes.
  auto record = [](const char* id, bool completed, const char* villagers = "") {
    return std::string("\"") + id + R"(":{"levelId":")" + id + R"(","villagersFound":[)" + villagers +
           R"(],"isCompleted":)" + (completed ? "true" : "false") + "}";
  };
  // For file, just null or not null matters; the text itself is put together from records and
  // inventory.
  struct Case {
    const char* name;
    const char* file;   // null: no file
    std::string records;
    std::string inventory;
    bool empty;
    int index, zone, level;
    int pixels, maxHearts, villagers;
  };
  // Two heart pieces on top of the basic 3 hearts give 5. Villagers add up over all records,
  // completed or not: 2 + 0 + 3 = 5. Zone and level come from completed levels, and the later
  // world wins over the higher number: Swamp 2-3 beats Forest 1-8, giving zone 2, level 3. With no
  // completed level that counts, the result is zone 0, level 1. A missing slot has zeros
  // throughout, its index and hearts included.
  const Case cases[] = {
      {"a missing slot", nullptr, "", "", true, 0, 0, 0, 0, 0, 0},
      {"coins and heart pieces", "", "", R"({"heartPiece":2,"coin":150})", false, 2, 0, 1, 150, 5, 0},
      {"villagers over three records", "",
       record("Forest 1-8", false, R"("A","B")") + "," + record("Swamp 2-1", false) + "," +
           record("Swamp 2-3", false, R"("C","D","E")"),
       "{}", false, 2, 0, 1, 0, 3, 5},
      {"the furthest world counts first", "", record("Swamp 2-3", true) + "," + record("Forest 1-8", true), "{}", false,
       2, 2, 3, 0, 3, 0},
      {"an ice level never counts", "", record("Ice 1-1", true), "{}", false, 2, 0, 1, 0, 3, 0},
      {"an unknown level is ignored", "", record("Moon 9-9", true) + "," + record("Swamp 2-1", true), "{}", false, 2, 2,
       1, 0, 3, 0},
      {"nothing completed", "", record("Swamp 2-3", false), "{}", false, 2, 0, 1, 0, 3, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears the previous case's file; removing one that does not exist is no error.
    std::filesystem::remove(SlotFile(2));
    if (c.file != nullptr) {
      std::string text = "{\"savedLevelRecords\":{" + c.records + "}";
      if (!c.inventory.empty()) text += ",\"inventory\":" + c.inventory;
      WriteSlot(2, text + "}");
    }
    const SaveFileSummary summary = m_save->GetSaveFileSummary(2);
    EXPECT_EQ(summary.empty, c.empty);
    EXPECT_FALSE(summary.unreadable);
    EXPECT_EQ(summary.index, c.index);
    EXPECT_EQ(summary.zone, c.zone);
    EXPECT_EQ(summary.level, c.level);
    EXPECT_EQ(summary.pixels, c.pixels);
    EXPECT_EQ(summary.maxHearts, c.maxHearts);
    EXPECT_EQ(summary.villagersSaved, c.villagers);
    EXPECT_EQ(summary.currentLevel, c.empty ? "" : "Last Level");
    if (!c.empty) {
      // The only zone other than 0 in the table is 2, so the swamp's name covers the rest.
      EXPECT_EQ(summary.zoneName, c.zone == 0 ? "Town" : WorldTypeHelper::GetName(WorldType::swamp));
    }
  }
  // One of the files held 150 coins, so a summary that loaded its slot into memory could be
  // noticed here.
  EXPECT_EQ(m_save->GetSavedData<InventoryData>()->itemQuantities.Find("coin"), nullptr) << "memory is not touched";
}

TEST_F(SaveServiceTest, ASavedSlotReadsBackToTheSameBytes) {
  m_save->InitService(*m_locator);
  LevelRecord record;
  // The values are chosen to strain the writer: letters outside ASCII, a quoted name, a count of
  // 0, and floats that are inexact or very small.
  record.levelId = "Forêt 1-1";
  record.villagersFound = {"Zoë"};
  record.isCompleted = true;
  m_save->savedLevelRecords().SaveLevelRecord(record.levelId, &record);
  m_save->levelData().currentLevelId = "Forêt 1-1";
  InventoryData& inventory = *m_save->GetSavedData<InventoryData>();
  inventory.itemQuantities.Set("coin", 0);
  inventory.itemQuantities.Set("AutoPotion", 3);
  AchievementData& achievements = *m_save->GetSavedData<AchievementData>();
  // As a double, 0.1f is about 0.10000000149. The expected text 0.1 followed directly by a comma
  // shows that the number is written with the digits a float needs and no more.
  achievements.achievementValues.Set("ACH_TENTH", 0.1f);
  achievements.achievementValues.Set("ACH_HALF", 12.5f);
  achievements.achievementValues.Set("ACH_TINY", 1e-7f);
  m_save->GetSavedData<IRepairableBuildingTracker>()->Repair("Forge \"North\"");
  m_save->keyActionData().SetKey("metElder", true);
  m_save->gameStats().timeSpent = 1234.5;
  ASSERT_TRUE(m_save->Save());
  const std::string first = ReadSlot(0);
  EXPECT_NE(first.find("Forêt 1-1"), std::string::npos) << "raw UTF-8, not escapes";
  EXPECT_NE(first.find(R"("ACH_TENTH":0.1,)"), std::string::npos) << first;
  EXPECT_NE(first.find(R"("coin":0,)"), std::string::npos) << "a count at 0 stays";
  EXPECT_EQ(first.find('\n'), std::string::npos);

  {
    // A second engine with its own services loads the slot and saves it again. The block ends
    // before the comparison, so both are gone by then.
    engine::Engine fresh;   // nothing of the first run's memory is there
    fresh.App().GetState().contentPath = QUIB_CONTENT_DIR_DEFAULT;
    SaveService& save = *MakeServices().save;
    ASSERT_EQ(save.Load(0), SaveLoadStatus::Loaded);
    ASSERT_TRUE(save.Save());
  }
  // Equal bytes mean that nothing was lost, reordered or formatted differently on the way through
  // memory.
  EXPECT_EQ(ReadSlot(0), first);
}

TEST_F(SaveServiceTest, CopyAndDeleteWorkOnFilesOnlyAndSayWhatTheyDo) {
  WriteSlot(0, FULL_FILE);
  WriteSlot(1, R"({"quibData":{"level":1,"maxLevel":1}})");
  // Fetched before any capture starts, so these calls cannot add to the counted messages.
  const std::string path0 = m_save->GetJsonPathForIndex(0);
  const std::string path1 = m_save->GetJsonPathForIndex(1);
  const std::string path2 = m_save->GetJsonPathForIndex(2);
  EXPECT_EQ(path0, (m_dataDir / "save0.txt").string());
  {
    LogCapture log;
    EXPECT_TRUE(m_save->Copy(0, 1));
    const std::vector<std::string> lines = log.Texts(LogLevel::Info);
    ASSERT_EQ(lines.size(), 3u);
    // The text inside the leading braces is not compared, just the message after it.
    EXPECT_TRUE(lines[0].starts_with("{") && lines[0].ends_with("} SaveService is attempting to copy index 0 to 1"))
        << lines[0];
    EXPECT_EQ(lines[1], "Delete Dest file from:" + path1);
    EXPECT_EQ(lines[2], "Copy Src (" + path0 + ") to ->" + path1);
    EXPECT_EQ(ReadSlot(1), FULL_FILE) << "the used slot is replaced";
  }
  {
    LogCapture log;
    // Copy deletes the destination before writing it, as the log above shows, so without this
    // early success a copy onto itself would delete its own source.
    EXPECT_TRUE(m_save->Copy(1, 1));
    EXPECT_TRUE(log.Entries().empty()) << "a copy onto itself does nothing";
    // With no source file the copy fails before the destination is deleted, so slot 0 keeps its
    // contents.
    EXPECT_FALSE(m_save->Copy(2, 0));
    EXPECT_EQ(log.Texts(LogLevel::Info).size(), 1u) << "from a missing slot only the attempt";
    EXPECT_EQ(ReadSlot(0), FULL_FILE);
  }
  {
    LogCapture log;
    EXPECT_TRUE(m_save->Delete(1));
    const std::vector<std::string> lines = log.Texts(LogLevel::Info);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].ends_with("} Deleted save " + path1)) << lines[0];
    EXPECT_FALSE(std::filesystem::exists(SlotFile(1)));
    EXPECT_TRUE(m_save->Delete(1)) << "nothing to delete is no failure";
  }
  // The values just outside the valid range 0 to 2. Unlike Load, these calls refuse such a slot
  // instead of moving it into range.
  for (int slot : {-1, 3}) {
    SCOPED_TRACE(slot);
    LogCapture log;
    EXPECT_FALSE(m_save->Delete(slot));
    EXPECT_FALSE(m_save->Copy(0, slot));
    EXPECT_FALSE(m_save->Copy(slot, 0));
    EXPECT_TRUE(m_save->GetSaveFileSummary(slot).empty);
    EXPECT_EQ(m_save->GetJsonPathForIndex(slot), "");
    // One error for each of the five calls above.
    EXPECT_EQ(log.Texts(LogLevel::Error).size(), 5u);
    EXPECT_TRUE(log.HasContaining(LogLevel::Error, "there is no save slot " + std::to_string(slot)));
  }
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(m_dataDir)) files.push_back(entry.path().filename());
  // The refused slots left no file behind, and no temporary file remains either.
  EXPECT_EQ(files, std::vector<std::string>{"save0.txt"});
  EXPECT_EQ(ReadSlot(0), FULL_FILE);
  // FULL_FILE has level 2, so a copy that also loaded the data would show here.
  EXPECT_EQ(m_save->quibData().level, 1) << "memory is not touched";
}

TEST_F(SaveServiceTest, AFailedWriteKeepsTheOldFileAndSaysSo) {
  m_save->InitService(*m_locator);
  ASSERT_TRUE(m_save->Save());
  const std::string old = ReadSlot(0);
  // Makes the new text far longer than the cap of 64, so the write cannot complete.
  m_save->keyActionData().SetKey(std::string(400, 'k'), true);
  LogCapture log;
  engine::test::CapFileSize(64);
  // The result is kept in a variable and checked after the cap is lifted, because a failing check
  // prints output that the cap could cut off.
  const bool saved = m_save->Save();
  engine::test::LiftFileSizeCap();
  EXPECT_FALSE(saved);
  // Requires that a write never begins by truncating the slot's file, since a failure after that
  // would lose both the old and the new save.
  EXPECT_EQ(ReadSlot(0), old);
  ASSERT_EQ(log.Texts(LogLevel::Error).size(), 1u);
  EXPECT_TRUE(log.HasContaining(LogLevel::Error, "save0.txt"));
}

TEST_F(SaveServiceTest, RecordsHeldAcrossClearAndASlotChangeReadTheNewValues) {
  m_save->InitService(*m_locator);
  // These references are taken once and used through a clear and a load. They stay valid because
  // both change the records' contents and not the objects.
  QuibData& quib = m_save->quibData();
  InventoryData& inventory = *m_save->GetSavedData<InventoryData>();
  RepairableBuildingTracker& tracker = *m_save->GetSavedData<RepairableBuildingTracker>();
  quib.level = 3;
  inventory.itemQuantities.Set("coin", 5);
  tracker.Repair("Forge");

  m_save->Clear();
  // Back to a new slot's values: level 1, the single bracelet and no repaired buildings.
  EXPECT_EQ(quib.level, 1);
  EXPECT_EQ(inventory.itemQuantities.Keys(), std::vector<std::string>{"MagnetBracelet"});
  EXPECT_FALSE(tracker.IsRepaired("Forge"));

  WriteSlot(1, FULL_FILE);
  ASSERT_EQ(m_save->Load(1), SaveLoadStatus::Loaded);
  // The same references now show slot 1's file, with no second lookup.
  EXPECT_EQ(quib.level, 2);
  EXPECT_EQ(*inventory.itemQuantities.Find("coin"), 150);
  EXPECT_TRUE(tracker.IsRepaired("Forge"));
}

TEST_F(SaveServiceTest, OnlyLoadWithASlotNumberClampsIt) {
  // Pairs of the slot asked for and the slot used: -1 becomes 0 and 7 becomes 2, while valid
  // numbers stay as they are.
  const std::pair<int, int> cases[] = {{-1, 0}, {0, 0}, {2, 2}, {7, 2}};
  for (const auto& [asked, slot] : cases) {
    SCOPED_TRACE(asked);
    // The status is ignored; what matters is which slot and path are current afterwards.
    m_save->Load(asked);
    EXPECT_EQ(m_save->profileIndex(), slot);
    EXPECT_EQ(m_save->jsonPath(), (m_dataDir / ("save" + std::to_string(slot) + ".txt")).string());
  }
}

TEST_F(SaveServiceTest, PlayTimeKeepsCountingAfterHundredsOfHours) {
  GameStats& stats = m_save->gameStats();
  // 600000 seconds are about 167 hours. Floats of that size are 0.0625 apart, so adding a frame of
  // 1/60, about 0.0167, would round back to the same number and the clock would stand still. The
  // sum therefore has to be kept as a double.
  stats.timeSpent = 600000.0;
  stats.timeSpent += 1.0 / 60.0;
  EXPECT_GT(stats.timeSpent, 600000.0);
  ASSERT_TRUE(m_save->Save());
  // Rounded to a float for the file, 600000.0167 becomes 600000.0, so a reload may lose a small
  // fraction of a second.
  EXPECT_NE(ReadSlot(0).find(R"("timeSpent":600000.0)"), std::string::npos) << "the file keeps a float";
}

TEST_F(SaveServiceTest, LowerLibrariesReachTheServiceAndItsRecordsThroughTheContract) {
  // Goes through the interface registered with the locator, as code that does not know the
  // concrete class would.
  ISaveService& save = *m_locator->GetService<ISaveService>();
  EXPECT_EQ(SaveService::Find().Get(), m_save);
  EXPECT_NE(save.GetSavedData<IRepairableBuildingTracker>(), nullptr);
  // Asking by interface and by concrete type must give the same object, or a repair recorded
  // through one would be missing from the other.
  EXPECT_EQ(save.GetSavedData<IRepairableBuildingTracker>(), save.GetSavedData<RepairableBuildingTracker>());
  EXPECT_EQ(save.GetSavedData<DoodadHistoryData>(), &save.doodadHistory());
  EXPECT_EQ(save.GetSavedData<KeyActionData>(), &m_save->keyActionData());
}

}  // namespace
}  // namespace game
