// The level statistics against the hero built in code: what a checkpoint keeps, what a death and a quit
// roll back, and the start-up that must never undo the hero's own first checkpoint.
#include "world/progress/level_statistics.h"

#include <gtest/gtest.h>

#include "tests/world/progress/progress_fixture.h"

namespace game {
namespace {

using test::ProgressTest;

// The tests pass this only as the id inside a raised event and compare it as an exact string.
const std::string CHECKPOINT = "Checkpoint(5.00, 1.00)";

// Raises the event by hand, so a test picks the moment of the snapshot, and the hero and inventory
// it is taken from. The id is optional because the hero's start-up checkpoint records none.
void RaiseCheckpoint(Quib* quib, IInventoryService* items, std::optional<std::string> id) {
  EventBus::instance().Raise(CheckpointReachedEvent(engine::Ref<Quib>(quib), engine::Ref<IInventoryService>(items), id));
}

TEST_F(ProgressTest, ADeathReturnsToTheCheckpointButKeepsTheVillagersFoundSince) {
  LevelStatistics& statistics = MakeLevelStatistics();
  // The level start is taken before the 10 coins are given, so the 10 expected after the death
  // comes from a checkpoint and not from the level start.
  Step();
  SetCoins(10);
  Quib& quib = MakeQuib();
  RaiseCheckpoint(&quib, m_items, CHECKPOINT);
  SetCoins(15);
  EventBus::instance().Raise(VillagerFoundEvent("Villager1"));
  EventBus::instance().Raise(ChestOpenedEvent("Chest(9.00, 1.00)"));
  // Drops the count heard when the villager was found, so what is left in the list after the death
  // was raised by the rollback itself.
  m_counts->seen.clear();

  EventBus::instance().Raise(QuibDeathEvent(engine::Ref<PixelRoom>()));

  EXPECT_EQ(Coins(), 10);
  EXPECT_TRUE(statistics.IsVillagerFound("Villager1"));
  EXPECT_FALSE(statistics.IsTreasureChestOpened("Chest(9.00, 1.00)"));
  // The rollback announces the villager count once, and it is still 1 because Villager1 outlives
  // the death.
  EXPECT_EQ(m_counts->seen, std::vector<int>{1});
  EXPECT_TRUE(statistics.IsCheckpointActivated(CHECKPOINT)) << "a death does not forget the checkpoints reached";
}

// No hero is built here, since his start-up would raise a checkpoint of its own and give the death
// something to return to.
TEST_F(ProgressTest, ADeathBeforeAnyCheckpointRollsNothingBack) {
  LevelStatistics& statistics = MakeLevelStatistics();
  Step();
  SetCoins(4);
  EventBus::instance().Raise(ChestOpenedEvent("Chest(9.00, 1.00)"));
  m_counts->seen.clear();

  EventBus::instance().Raise(QuibDeathEvent(engine::Ref<PixelRoom>()));

  EXPECT_EQ(Coins(), 4);
  EXPECT_TRUE(statistics.IsTreasureChestOpened("Chest(9.00, 1.00)"));
  // Without a checkpoint the death does not even announce a villager count, as nothing was
  // restored.
  EXPECT_TRUE(m_counts->seen.empty());
  EXPECT_FALSE(statistics.lastCheckpoint().has_value());
}

TEST_F(ProgressTest, TheSameCheckpointTwiceLogsTheDuplicateAndStillTakesANewSnapshot) {
  LevelStatistics& statistics = MakeLevelStatistics();
  Quib& quib = MakeQuib(1, 3, 2.0f);
  RaiseCheckpoint(&quib, m_items, CHECKPOINT);
  // The hero goes from level 1 to 2 between the two events, so a snapshot level of 2 proves that
  // the second event replaced the first snapshot.
  quib.stats()->LevelUp();
  SetCoins(3);
  engine::test::LogCapture log;

  RaiseCheckpoint(&quib, m_items, CHECKPOINT);

  EXPECT_EQ(log.Texts(engine::LogLevel::Error),
            std::vector<std::string>{"You are trying to add a checkpoint that is already in the list."});
  ASSERT_TRUE(statistics.lastCheckpoint().has_value());
  EXPECT_EQ(statistics.lastCheckpoint()->quibLevel, 2);
  EXPECT_EQ(statistics.lastCheckpointData.coins, 3);
  // The id list and the snapshot follow different rules: the repeated id is not added again, while
  // the snapshot is taken anew.
  EXPECT_EQ(statistics.GetActivatedCheckpoints(), std::vector<std::string>{CHECKPOINT});
}

TEST_F(ProgressTest, VillagersRescuedOnAnEarlierVisitCountAsFoundAtTheStart) {
  LevelRecord record{"Forest 1-1", {"Villager1", "Villager2"}, true, false};
  // The record has to be stored before the first frame, because the statistics read the earlier
  // rescues during their start-up.
  m_levelRecords.SaveLevelRecord("Forest 1-1", &record);
  LevelStatistics& statistics = MakeLevelStatistics();

  Step();

  // Each earlier villager is announced singly with the running total, so two of them give 1 and
  // then 2, not one notice of 2.
  EXPECT_EQ(m_counts->seen, (std::vector<int>{1, 2}));
  EXPECT_EQ(statistics.foundVillagerQuantity(), 2);
  EXPECT_EQ(statistics.levelStartData.villagers, record.villagersFound);
}

TEST_F(ProgressTest, AQuitFromTheTownKeepsItsProgressWhileAQuitFromALevelReloadsTheSlot) {
  struct Case {
    const char* level;
    bool rolledBack;
  };
  for (const Case& c : {Case{"Town", false}, Case{"Forest 1-1", true}}) {
    SCOPED_TRACE(c.level);
    // Both passes share one fixture, so the level id, load count, coins and key flags are set back
    // here. The town pass would otherwise leave its 9 coins and the "door" flag to the next one.
    m_save->level.currentLevelId = c.level;
    m_save->loads = 0;
    SetCoins(2);
    m_keys = KeyActionData();
    LevelStatistics& statistics = MakeLevelStatistics();
    Quib& quib = MakeQuib(1, 1);
    // Progress made after the level start: coins go from 2 to 9, the flag is set and the maximum
    // level rises from 1 to 3. The level pass must lose all of it, the town pass must keep its
    // coins and flag.
    SetCoins(9);
    m_keys.SetKey("door", true);
    quib.stats()->SetMaxLevel(3);
    engine::test::LogCapture log;

    EventBus::instance().Raise(QuitToMapEvent());

    const std::vector<std::string> lines = log.Texts(engine::LogLevel::Info);
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines[0].find(" LevelStatistics received notice that we are QuittingToMap."), std::string::npos);
    EXPECT_EQ(m_save->loads, c.rolledBack ? 1 : 0);
    if (c.rolledBack) {
      ASSERT_EQ(lines.size(), 2u);
      // The maximum returns from 3 to 1, the value the hero was built with.
      EXPECT_NE(lines[1].find(" Setting max level to 1 and level to 1"), std::string::npos);
      EXPECT_EQ(Coins(), 2);
      EXPECT_EQ(m_save->level.currentLevelId, "") << "the reload leaves a new save";
      EXPECT_TRUE(m_keys.savedKeys().empty());
      EXPECT_EQ(statistics.currentData, statistics.levelStartData);
    } else {
      EXPECT_EQ(lines.size(), 1u);
      EXPECT_EQ(Coins(), 9);
      EXPECT_TRUE(m_keys.KeyIsSet("door"));
      EXPECT_EQ(m_save->level.currentLevelId, "Town");
    }
    // The next pass builds its own statistics, and a second one made while the first still lives
    // logs an error.
    engine::DestroyNow(&statistics.Object());
    engine::DestroyNow(&quib.Object());
  }
}

TEST_F(ProgressTest, TheHerosStartUpCheckpointBeforeTheFirstFrameIsKept) {
  LevelStatistics& statistics = MakeLevelStatistics();
  SetCoins(6);
  // The hero's start-up raises its checkpoint before the statistics have seen a frame.
  MakeQuib(2, 3, 4.0f);
  // Read before any frame runs, so the snapshot is compared with where the hero was built and not
  // with where three frames may have taken him.
  const engine::Vec2 spawn = HeroController().position();

  // Gives the statistics' own start-up its chance to run. If it reset the checkpoint data there,
  // the hero's earlier snapshot would be gone.
  Step(3);

  ASSERT_TRUE(statistics.lastCheckpoint().has_value());
  EXPECT_NEAR(statistics.lastCheckpoint()->quibPosition.x, spawn.x, 1e-4f);
  EXPECT_NEAR(statistics.lastCheckpoint()->quibPosition.y, spawn.y, 1e-4f);
  EXPECT_EQ(statistics.lastCheckpoint()->quibLevel, 2);
  EXPECT_EQ(statistics.lastCheckpointData.coins, 6);
  EXPECT_TRUE(statistics.GetActivatedCheckpoints().empty()) << "the spawn point records no id";
}

TEST_F(ProgressTest, PixelsCollectedCountOnlyWhatWasEarnedAndNothingWithoutTheInventory) {
  SetCoins(7);
  LevelStatistics& statistics = MakeLevelStatistics();
  // Fixes the level start at 7 coins before the stock changes, so the gains below are 12 - 7 = 5
  // and 3 - 7 = -4.
  Step();
  SetCoins(12);
  {
    engine::test::LogCapture log;
    EXPECT_EQ(statistics.pixelsCollectedThisLevel(), 5);
    EXPECT_TRUE(log.Has(engine::LogLevel::Info,
                        "LevelStatistics is reporting that we earned 5 pixels. That's 12 now minus 7 that we started with."));
  }
  SetCoins(3);
  EXPECT_EQ(statistics.pixelsCollectedThisLevel(), -4) << "a loss shows; the town exit counts it as 0";

  // With no inventory to ask, the answer is a plain 0. Counting the missing stock as 0 coins would
  // give 0 - 7 = -7.
  ServiceLocator::Get()->UnregisterService<IInventoryService>();
  engine::test::LogCapture log;
  EXPECT_EQ(statistics.pixelsCollectedThisLevel(), 0) << "the level start's stock is no gain";
  EXPECT_TRUE(log.Entries().empty());
}

TEST_F(ProgressTest, AnEmptyKeyIsNeverSetEvenWhereTheEmptyStringIsStored) {
  LevelStatistics& statistics = MakeLevelStatistics();
  Step();
  // The empty string is put into all three lists that could answer, so a plain search in one of
  // them would find it.
  m_keys.SetSavedKeys({""});
  statistics.currentData.levelKeyActionKeys = {""};
  statistics.currentData.saveServiceKeyActionKeys = {""};

  EXPECT_FALSE(statistics.KeyActionKeyIsSet(""));
  // Only the saved flags hold "door", so a yes shows that the search goes on past the two lists in
  // the current data.
  m_keys.SetKey("door", true);
  EXPECT_TRUE(statistics.KeyActionKeyIsSet("door")) << "the saved flags are asked last";
}

TEST_F(ProgressTest, ASecondStatisticsObjectReplacesTheFirst) {
  // Held as a Ref because the object is destroyed during the test: the Ref then reads as null,
  // where a plain reference would dangle.
  const engine::Ref<LevelStatistics> first(MakeLevelStatistics());
  engine::test::LogCapture log;
  LevelStatistics& second = MakeLevelStatistics();
  Step();

  EXPECT_TRUE(log.Has(engine::LogLevel::Error, "LevelStatistics instance already exists!"));
  EXPECT_EQ(LevelStatistics::instance(), &second);
  EXPECT_EQ(first.Get(), nullptr) << "the first one's object is destroyed";
}

}  // namespace
}  // namespace game
