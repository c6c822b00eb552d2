// The achievement manager over the real save service and inventory: what an award does to the saved
// progress, the banner queue and the platform listeners; the boss, villager and item rules and when they
// run; the banner's one-at-a-time queue; a manager destroyed while the bus lives on.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "economy/achievements/achievement_ids.h"
#include "economy/achievements/achievements_award.h"
#include "economy/achievements/achievements_control.h"
#include "economy/achievements/c_achievement.h"
#include "economy/achievements/c_achievement_award.h"
#include "economy/achievements/c_achievement_mgr.h"
#include "economy/items/consumable.h"
#include "economy/items/inventory_service.h"
#include "economy/items/inventory_service_registration.h"
#include "economy/register_economy_types.h"
#include "economy/save/achievement_data.h"
#include "engine/core/reflect/type_registry.h"
#include "engine/core/scene/scene_object.h"
#include "engine/fsm/fsm.h"
#include "engine/fsm/fsm_runtime.h"
#include "engine/render/animator.h"
#include "engine/ui/label.h"
#include "framework/events/event_bus.h"
#include "framework/events/game_events.h"
#include "input/buttons/button_input.h"
#include "input/buttons/i_input_source.h"
#include "tests/economy/achievements_fixture.h"
#include "tests/economy/economy_fixture.h"
#include "tests/support/log_capture.h"
#include "tests/world/town_and_forest_levels.h"
#include "world/progress/key_action_data.h"
#include "world/progress/level_record.h"
#include "world/progress/level_statistics.h"
#include "world/progress/saved_level_records.h"
#include "world/contracts/i_achievement_check.h"

namespace game {
namespace {

using test::AchievementsTest;
using test::Asset;
using Ids = test::Ids;
using Status = CAchievementMgr::CAchievementStatus;
namespace Ach = AchievementIds;

// Drives the achievement manager through its direct calls, the event bus, the inventory, the state
// machine and a story component, then reads the outcome from the saved progress, the banner queue
// and the platform listener. Saved progress is the common ground: awards write it, the rule tests
// read it back through Achieved(), and the achievements page builds its tiles and points from it.
// MakeManager runs the first frame, which seeds the saved map, so a test that needs earlier
// progress sets it before that call. Tables of cases clear the save between rows to keep them
// independent.
TEST_F(AchievementsTest, TheFirstFrameSeedsTheSlotWithEveryIdAndTheManagerIsFoundByName) {
  // Saved before the manager starts, under an id that has no asset. Seeding must keep this entry
  // and append its own ids behind it.
  Saved().Set("ACH_OTHER", 0.5f);
  MakeManager();
  EXPECT_EQ(Saved().Keys(), (Ids{"ACH_OTHER", Ach::ITEM_PURCHASE, Ach::COMPLETE_GAME, Ach::FOREST_BOSS}));
  EXPECT_TRUE(m_manager->initialized());
  EXPECT_EQ(CAchievementMgr::instance(), m_manager);
  EXPECT_EQ(IAchievementCheck::instance(), m_manager);
  ASSERT_NE(m_manager->Query(Ach::FOREST_BOSS), nullptr);
  EXPECT_FALSE(m_manager->Query(Ach::FOREST_BOSS)->IsCompleted());
  // Query knows the ids of the manager's assets, so a saved entry alone does not make an id known.
  EXPECT_EQ(m_manager->Query("ACH_OTHER"), nullptr);
}

TEST_F(AchievementsTest, ASecondAssetWithATakenIdIsOneErrorNamingBothFilesAndTheFirstIsKept) {
  engine::test::LogCapture log;
  // Built by hand instead of with MakeManager, because the asset list has to hold the clash before
  // the first frame processes it.
  m_manager = &engine::SceneObject::Create(CAchievementMgr::OBJECT_NAME).AddComponent<CAchievementMgr>();
  engine::AssetRef<CAchievement> first = Asset(Ach::ITEM_PURCHASE, "First");
  engine::AssetRef<CAchievement> second = Asset(Ach::ITEM_PURCHASE, "Second");
  // Asset() derives the path from the id, so both would have the same one; a path of its own lets
  // the error be checked for both files.
  second->SetPath("assets/achievements/copy.json");
  m_manager->m_Achievements = {first, second};
  Step();
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
  EXPECT_TRUE(log.HasContainingAll(engine::LogLevel::Error, {"data/assets/achievements/copy.json",
                                                              "data/assets/achievements/ACH_ITEM_PURCHASE.json"}));
  // Compares the references, not the ids, since the ids are equal and could not tell which asset
  // was kept.
  EXPECT_EQ(m_manager->Query(Ach::ITEM_PURCHASE)->m_Ref, first);
}

TEST_F(AchievementsTest, AnAwardShowsItsBannerOnceTheSavedProgressCompletesAndTellsThePlatformOncePerRun) {
  struct Case {
    const char* name;
    bool banner;
    float savedBefore;   // below 0: no saved entry beyond the seeded 0
    // The awards are applied in order, without a frame between them. The fields after this one are
    // the expected outcome, with id naming the saved entry to check.
    std::vector<std::pair<std::string, float>> awards;
    Ids banners;
    Ids heard;
    std::string id;
    float saved;
    bool slotWritten;
    int warnings;
  };
  // Awards add up: two halves give 0 + 0.5 + 0.5 = 1, and the banner comes with the second. The
  // slot and the run are tracked apart, so an achievement already at 1 in the slot shows no
  // banner, yet the platform hears of it once for two awards. An id without an asset is saved but
  // reaches neither banner nor platform. Of these rows, the game's completion is the one that
  // writes the slot file.
  const Case cases[] = {
      {"two halves", true, -1, {{Ach::ITEM_PURCHASE, 0.5f}, {Ach::ITEM_PURCHASE, 0.5f}}, {"Good Customer"},
       {Ach::ITEM_PURCHASE}, Ach::ITEM_PURCHASE, 1.0f, false, 0},
      {"already achieved in the slot", true, 1.0f, {{Ach::ITEM_PURCHASE, 1.0f}, {Ach::ITEM_PURCHASE, 1.0f}}, {},
       {Ach::ITEM_PURCHASE}, Ach::ITEM_PURCHASE, 1.0f, false, 0},
      {"an id without an asset", true, -1, {{"ACH_NOBODY", 1.0f}}, {}, {}, "ACH_NOBODY", 1.0f, false, 0},
      {"the game's completion", true, -1, {{Ach::COMPLETE_GAME, 1.0f}}, {"The End"}, {Ach::COMPLETE_GAME},
       Ach::COMPLETE_GAME, 1.0f, true, 0},
      {"no banner object", false, -1, {{Ach::FOREST_BOSS, 1.0f}}, {}, {Ach::FOREST_BOSS}, Ach::FOREST_BOSS, 1.0f,
       false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::test::LogCapture log;
    // The file check below would also pass on a file left by an earlier row, so it is removed
    // first.
    std::filesystem::remove(SlotFile(0));
    // Comes before MakeManager, so the first frame finds the saved value already there.
    if (c.savedBefore >= 0) Saved().Set(c.id, c.savedBefore);
    MakeManager(c.banner);
    for (const auto& [id, value] : c.awards) {
      // Converts to std::string so the text is compared; two const char pointers would compare
      // addresses. The check runs ahead of both awards, so it also proves that the first half
      // queued no banner.
      if (c.name == std::string("two halves")) {
        EXPECT_TRUE(m_banner->achievementList().empty());
      }
      m_manager->Award(id, value);
    }
    // Banners() dereferences m_banner, which is null in the row without a banner.
    if (c.banner) {
      EXPECT_EQ(Banners(), c.banners);
    }
    EXPECT_EQ(m_listener->heard, c.heard);
    EXPECT_FLOAT_EQ(SavedOf(c.id), c.saved);
    EXPECT_EQ(std::filesystem::exists(SlotFile(0)), c.slotWritten);
    if (c.slotWritten) {
      EXPECT_NE(ReadSlot(0).find("ACH_COMPLETE_GAME"), std::string::npos) << ReadSlot(0);
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), c.warnings);
    if (c.warnings > 0) {
      EXPECT_TRUE(log.HasContaining(engine::LogLevel::Warning, c.id));
    }
    // The log line is expected when this run completes the saved progress. A savedBefore of -1
    // stands for a fresh entry and passes the test too; the row starting at 1 expects no line.
    EXPECT_EQ(log.Has(engine::LogLevel::Info, "Achievement awarded: " + c.id), c.savedBefore < 1.0f);

    engine::DestroyNow(&m_manager->Object());
    if (m_banner != nullptr) engine::DestroyNow(&m_banner->Object());
    engine::DestroyNow(&m_listener->Object());
    // The row without a banner does not assign m_banner, so a stale pointer would be read and
    // destroyed a second time.
    m_banner = nullptr;
    // Drops the saved progress, so the next row starts from what it sets itself.
    m_save->Clear();
  }
}

TEST_F(AchievementsTest, TheBannerWarningIsOncePerId) {
  engine::test::LogCapture log;
  MakeManager(false);
  m_manager->Award(Ach::FOREST_BOSS, 1.0f);
  Saved().Set(Ach::FOREST_BOSS, 0.0f);   // as after a slot change: it completes in the slot again
  m_manager->Award(Ach::FOREST_BOSS, 1.0f);
  m_manager->Award(Ach::ITEM_PURCHASE, 1.0f);
  // Three awards, two warnings: one for FOREST_BOSS, whose second completion adds none, and one
  // for ITEM_PURCHASE.
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2);
}

TEST_F(AchievementsTest, EveryBossDeathAwardsItsAchievementAndOtherEnemiesNothing) {
  MakeManager();
  EventBus& bus = EventBus::instance();
  bus.Raise(EnemyDiedEvent("Bobo"));
  // The name has to match as a whole: the same boss name with a suffix awards nothing.
  bus.Raise(QuibKilledEnemyEvent("DragonBeetleBoss(Clone)"));
  EXPECT_TRUE(Achieved().empty());
  bus.Raise(EnemyDiedEvent("DragonBeetleBoss"));
  // Bosses arrive through two event types, and the manager must listen to both: these three
  // through QuibKilledEnemyEvent, the first and the last through EnemyDiedEvent.
  for (const char* boss : {"SwampBossPhase1", "CaveBoss", "LavaBoss"}) bus.Raise(QuibKilledEnemyEvent(boss));
  bus.Raise(EnemyDiedEvent("DarkQueenBoss"));
  EXPECT_EQ(Achieved(),
            (Ids{Ach::FOREST_BOSS, Ach::SWAMP_BOSS, Ach::CAVES_BOSS, Ach::LAVA_BOSS, Ach::CASTLE_BOSS}));
}

TEST_F(AchievementsTest, ADestroyedManagerHearsNoMoreEventsAndIsNoLongerTheCheck) {
  MakeManager();
  engine::DestroyNow(&m_manager->Object());
  // The manager is reachable both by its class and by its interface, and both lookups must forget
  // it, or a caller would be handed a destroyed object.
  EXPECT_EQ(IAchievementCheck::instance(), nullptr);
  EXPECT_EQ(CAchievementMgr::instance(), nullptr);
  EventBus& bus = EventBus::instance();
  bus.Raise(EnemyDiedEvent("DragonBeetleBoss"));
  bus.Raise(QuibKilledEnemyEvent("CaveBoss"));
  // With a live manager this purchase would award ITEM_PURCHASE before the call returns.
  m_inventory->AddItem("healthPotion");   // raises InventoryEvent
  EXPECT_TRUE(Achieved().empty());
  // Checks the subscription itself: a listener that stayed registered but did nothing would pass
  // the line above.
  EXPECT_EQ(bus.ListenerCount<InventoryEvent>(), 0u);
}

/// The villager rules over the level records, with the game data service and, in some cases, a running
/// level's statistics.
class VillagerRulesTest : public AchievementsTest {
protected:
  static std::vector<std::string> AllTitles() {
    std::vector<std::string> titles;
    // Four zones of 8 levels and one of 4 make 36 titles, from "Forest 1-1" to "Castle 5-4". At
    // three villagers a level that is 108 in all.
    const std::pair<const char*, int> zones[] = {{"Forest 1-", 8}, {"Swamp 2-", 8}, {"Caves 3-", 8},
                                                 {"Lava 4-", 8}, {"Castle 5-", 4}};
    for (const auto& [prefix, levels] : zones)
      for (int level = 1; level <= levels; ++level) titles.push_back(prefix + std::to_string(level));
    return titles;
  }

  /// Records holding `found` villagers, three a level in table order.
  void SaveFound(int found, const std::vector<std::string>& titles) {
    // A record is saved for each title, with an empty list once the villagers run out. For 53 over
    // all titles, 17 levels get three, "Caves 3-2" gets two and the rest none.
    for (const std::string& title : titles) {
      LevelRecord record;
      record.levelId = title;
      for (int k = 0; k < 3 && found > 0; ++k, --found) record.villagersFound.push_back(title + "_" + std::to_string(k));
      m_save->savedLevelRecords().SaveLevelRecord(title, &record);
    }
  }
};

TEST_F(VillagerRulesTest, TheTotalAndZoneThresholdsAwardAtExactlyTheirCounts) {
  struct Case {
    int found;
    bool forestOnly;
    Ids achieved;
  };
  const std::vector<std::string> all = AllTitles();
  const std::vector<std::string> forest(all.begin(), all.begin() + 8);
  // Rows sit on both sides of the limits. A full zone of 8 levels needs 24 and half of all
  // villagers is 54. At 107 the first four zones take 96, which leaves Castle 11 of its 12, so
  // both its award and the one for all villagers are missing. The lists are in the order of
  // recording: zones first, then totals.
  const Case cases[] = {
      {23, true, {}},
      {24, true, {Ach::FOREST_VILLAGERS}},
      {53, false, {Ach::FOREST_VILLAGERS, Ach::SWAMP_VILLAGERS}},
      {54, false, {Ach::FOREST_VILLAGERS, Ach::SWAMP_VILLAGERS, Ach::HALF_VILLAGERS}},
      {107, false,
       {Ach::FOREST_VILLAGERS, Ach::SWAMP_VILLAGERS, Ach::CAVES_VILLAGERS, Ach::LAVA_VILLAGERS, Ach::HALF_VILLAGERS}},
      {108, false,
       {Ach::FOREST_VILLAGERS, Ach::SWAMP_VILLAGERS, Ach::CAVES_VILLAGERS, Ach::LAVA_VILLAGERS,
        Ach::CASTLE_VILLAGERS, Ach::HALF_VILLAGERS, Ach::ALL_VILLAGERS}},
  };
  // Supplies the game data service, without which the villager rules count nothing.
  test::AddTownAndForestLevels(*m_locator);
  MakeManager();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.found) + " found");
    SaveFound(c.found, c.forestOnly ? forest : all);
    m_manager->AchievementTester();
    EXPECT_EQ(Achieved(), c.achieved);
    // Records outside the list passed in must not count: with 53 found over all zones, the Forest
    // levels still give 24.
    EXPECT_EQ(m_manager->GetVillagerFoundCount(forest, "ACH_TEST"), std::min(c.found, 24));
    // Removes records and progress, so the next row has to earn its awards from its own villagers.
    m_save->Clear();
  }
}

TEST_F(VillagerRulesTest, TheRunningLevelCountsItsStatisticsInsteadOfItsRecordAndAllThreeAwardTheLevel) {
  test::AddTownAndForestLevels(*m_locator);
  MakeManager();
  SaveFound(1, {"Forest 1-1"});
  // Set before the statistics wake, because they take their starting villagers from the current
  // level's record.
  m_save->levelData().currentLevelId = "Forest 1-1";
  // Created asleep so that the component is attached before the object wakes.
  engine::SceneObject& o = m_engine.CreateObjectAsleep("LevelStatistics");
  LevelStatistics& statistics = o.AddComponent<LevelStatistics>();
  m_engine.WakeTree(o);
  for (const char* id : {"a", "b"}) statistics.AddVillagerFound(id);
  ASSERT_EQ(statistics.foundVillagerQuantity(), 3) << "the statistics start from the level's record";
  // The record's one villager plus a and b make 3. Adding the record on top of the statistics
  // would give 4; "Forest 1-2" has no record and adds nothing.
  EXPECT_EQ(m_manager->GetVillagerFoundCount({"Forest 1-1", "Forest 1-2"}, "ACH_TEST"), 3) << "the record says 1";
  EXPECT_FLOAT_EQ(SavedOf(Ach::LEVEL_ALL_VILLAGERS), 1.0f);

  statistics.AddVillagerFound("c");   // four: not exactly three
  // Puts the award back to 0, so a renewed award at four villagers would show.
  Saved().Set(Ach::LEVEL_ALL_VILLAGERS, 0.0f);
  // The count is not capped at three a level.
  EXPECT_EQ(m_manager->GetVillagerFoundCount({"Forest 1-1"}, "ACH_TEST"), 4);
  EXPECT_FLOAT_EQ(SavedOf(Ach::LEVEL_ALL_VILLAGERS), 0.0f);
}

TEST_F(VillagerRulesTest, WithoutTheGameDataServiceNothingIsCountedOrAwarded) {
  MakeManager();
  SaveFound(108, AllTitles());
  // All 108 villagers are in the records, yet the count is 0 because the service is not
  // registered.
  EXPECT_EQ(m_manager->GetVillagerFoundCount(AllTitles(), "ACH_TEST"), 0);
  m_manager->AchievementTester();
  EXPECT_TRUE(Achieved().empty());
}

TEST_F(AchievementsTest, TheItemRulesAwardByUpgradesConsumablesHeartContainersAndCoins) {
  struct Case {
    const char* name;
    // Runs on a cleared save, just before the rules are tested.
    std::function<void(InventoryService&, SaveService&)> prepare;
    Ids achieved;
  };
  // A new inventory earns nothing, and adding one more upgrade is enough for the first upgrade
  // award. A heart container also counts as an item purchase, so its rows expect both awards. The
  // coin rows lie one apart around the limit: 11239 gives nothing, 11240 gives the award.
  const Case cases[] = {
      {"a new inventory", [](InventoryService&, SaveService&) {}, {}},
      {"a second upgrade", []([[maybe_unused]] InventoryService& items, [[maybe_unused]] SaveService& save) { items.AddItem("Bat"); }, {Ach::UPGRADE_PURCHASE}},
      {"every upgrade (the second one bought already awards the first)",
       []([[maybe_unused]] InventoryService& items, [[maybe_unused]] SaveService& save) {
         for (const std::string& id : items.GetUnpurchasedUpgrades()) items.AddItem(id);
       },
       {Ach::UPGRADE_PURCHASE, Ach::UPGRADE_PURCHASE_ALL}},
      {"one consumable", []([[maybe_unused]] InventoryService& items, [[maybe_unused]] SaveService& save) { items.AddItem("healthPotion"); }, {Ach::ITEM_PURCHASE}},
      {"the first heart container",
       []([[maybe_unused]] InventoryService& items, [[maybe_unused]] SaveService& save) { save.keyActionData().SetKey(Consumable::FirstHeartContainer, true); },
       {Ach::HEARTCON_PURCHASE, Ach::ITEM_PURCHASE}},
      {"all three heart containers",
       []([[maybe_unused]] InventoryService& items, [[maybe_unused]] SaveService& save) {
         for (std::string_view id : {Consumable::FirstHeartContainer, Consumable::SecondHeartContainer,
                                     Consumable::ThirdHeartContainer})
           save.keyActionData().SetKey(id, true);
       },
       {Ach::HEARTCON_PURCHASE, Ach::ITEM_PURCHASE, Ach::HEARTCON_PURCHASE_ALL}},
      {"11239 coins", []([[maybe_unused]] InventoryService& items, [[maybe_unused]] SaveService& save) { save.gameStats().pixelsCollected = 11239; }, {}},
      {"11240 coins", []([[maybe_unused]] InventoryService& items, [[maybe_unused]] SaveService& save) { save.gameStats().pixelsCollected = 11240; },
       {Ach::COLLECTED_PIXELS}},
  };
  MakeManager();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears the seeded entries as well, so the expected lists follow the order of awarding. With
    // the seeds still in place, ITEM_PURCHASE would come before HEARTCON_PURCHASE.
    m_save->Clear();
    c.prepare(*m_inventory, *m_save);
    // Called directly, so rows that change keys or coins without adding an item are tested as
    // well.
    m_manager->ItemAchievementTester();
    EXPECT_EQ(Achieved(), c.achieved);
  }
}

TEST_F(AchievementsTest, TheItemRulesHaveRunBeforeAddItemReturnsAndProcessRunsBothRuleSetsAtOnce) {
  MakeManager();
  // No Step follows, so the checks below hold only if the rules run inside this call.
  m_inventory->AddItem("healthPotion");
  EXPECT_FLOAT_EQ(SavedOf(Ach::ITEM_PURCHASE), 1.0f);
  EXPECT_EQ(Banners(), Ids{"Good Customer"});

  // Takes the potion's award away again, which leaves the coins as the one thing Process can
  // reward.
  m_save->Clear();
  m_save->gameStats().pixelsCollected = 20000;
  // Goes through the interface, the way a caller that does not know the manager's class would.
  IAchievementCheck::instance()->Process();
  EXPECT_EQ(Achieved(), Ids{Ach::COLLECTED_PIXELS});
}

// One banner plays at a time: the next waits until the animator is back in a state tagged "0".
TEST_F(AchievementsTest, BannersPlayOneAfterAnotherInOrderAndATitleIsQueuedOnce) {
  engine::test::LogCapture quiet;
  MakeManager();
  engine::SceneObject& art = m_banner->Object();
  engine::Animator& animator = art.AddComponent<engine::Animator>();
  // The Award trigger moves Idle to Show, and the exit time of 0 lets Show fall back to Idle
  // without a condition, so the queue can move on within a few frames.
  animator.SetController(engine::AnimatorController::Parse(R"({
      "parameters": [{"name": "Award", "type": "trigger"}],
      "states": [{"name": "Idle", "tag": "0"}, {"name": "Show", "tag": "1"}],
      "transitions": [{"from": "Idle", "to": "Show", "conditions": [{"parameter": "Award"}]},
                      {"from": "Show", "to": "Idle", "exitTime": 0}],
      "defaultState": "Idle"})",
                                                            "banner test"));
  // Attached after MakeManager, whose banner has no animator and would just collect titles.
  m_banner->animator = engine::Ref<engine::Animator>(animator);
  engine::ui::Label& label = art.AddComponent<engine::ui::Label>();
  m_banner->achievementLabel = engine::Ref<engine::ui::Label>(label);
  Step();

  // The four calls come before the next frame, so "One" is still in the queue when it is awarded
  // again and the repeat is dropped.
  m_banner->Award("One", "trophy");
  m_banner->Award("Two", "trophy");
  m_banner->Award("One", "trophy");
  m_banner->Award("Three", "trophy");
  EXPECT_EQ(Banners(), (Ids{"One", "Two", "Three"}));
  Ids shown;
  // The limit of 12 frames makes a stuck queue fail at the comparison below instead of looping
  // forever.
  for (int frame = 0; frame < 12 && shown.size() < 3; ++frame) {
    Step();
    // A title may stay on the label for several frames, so it is noted when it changes. The first
    // frame is noted in any case and must therefore already show "One".
    if (shown.empty() || shown.back() != label.text()) shown.push_back(label.text());
  }
  EXPECT_EQ(shown, (Ids{"One", "Two", "Three"}));
}

// The story data awards through a state-machine action and through a component at its first frame.
TEST_F(AchievementsTest, TheStoryDataAwardsThroughItsActionAndItsComponent) {
  // The graph below names its action by type, so the economy types have to be registered before it
  // runs.
  RegisterEconomyTypes(m_engine.Service<engine::TypeRegistry>());
  MakeManager();
  engine::fsm::FsmRuntime::Current().Library().AddText("award", R"({"start": "Run", "states": [
      {"name": "Run", "actions": [{"type": "AchievementAction",
                                   "fields": {"m_achievementId": "ACH_FOREST_BOSS_DEFEATED", "m_progress": 0.5}}],
       "on": {"FINISHED": "Done"}}, {"name": "Done"}]})");
  // Kept asleep until the graph is set, so the state machine does not wake without one.
  engine::SceneObject& script = m_engine.CreateObjectAsleep("Script");
  engine::Fsm& fsm = script.AddComponent<engine::Fsm>();
  fsm.SetGraph("award");
  m_engine.WakeTree(script);
  Step(2);
  EXPECT_EQ(fsm.ActiveStateName(), "Done");
  // The action hands on its progress as given: half an achievement is saved as 0.5.
  EXPECT_FLOAT_EQ(SavedOf(Ach::FOREST_BOSS), 0.5f);

  // The id is assigned after the component is created but before the next frame, which is when it
  // awards.
  engine::SceneObject::Create("Ending").AddComponent<CAchievementAward>().m_AchievementId = Ach::COMPLETE_GAME;
  Step();
  EXPECT_FLOAT_EQ(SavedOf(Ach::COMPLETE_GAME), 1.0f);
  // The half-finished FOREST_BOSS is not reported; the platform hears of completed achievements.
  EXPECT_EQ(m_listener->heard, Ids{Ach::COMPLETE_GAME});
  EXPECT_TRUE(std::filesystem::exists(SlotFile(0))) << "completing the game saves the slot";
}

/// Buttons held by the test.
struct HeldButtons final : engine::Component, IInputSource {
  // Registration follows the enabled state, so ButtonInput does not keep a source whose object has
  // been disabled.
  void OnEnable() override { ButtonInput::RegisterInputSource(*this); }
  void OnDisable() override { ButtonInput::UnregisterInputSource(*this); }
  std::uint32_t GetButtons() override { return held; }
  std::uint32_t held = 0;
};

/// A page of two pages, the first holding a tile per fixture achievement and one more, each inactive.
class AchievementsPageTest : public AchievementsTest {
protected:
  AchievementsControl& MakePage() {
    engine::SceneObject& root = engine::SceneObject::Create("Achievements");
    m_page = &root.AddComponent<AchievementsControl>();
    m_page->statusText = engine::Ref<engine::ui::Label>(engine::SceneObject::Create("Status").AddComponent<engine::ui::Label>());
    for (int p = 0; p < 2; ++p) {
      engine::SceneObject& page = engine::SceneObject::Create("Page" + std::to_string(p));
      m_page->pages.push_back(engine::Ref<engine::SceneObject>(page));
    }
    // LAVA_BOSS has no asset in the fixture's manager, which shows whether a tile depends on the
    // saved progress or on the manager's list.
    for (const char* id : {Ach::ITEM_PURCHASE, Ach::COMPLETE_GAME, Ach::FOREST_BOSS, Ach::LAVA_BOSS}) {
      engine::SceneObject& tile = engine::SceneObject::Create(id);
      tile.SetActive(false);
      m_page->achievements.push_back(engine::Ref<engine::SceneObject>(tile));
    }
    // The page reads the saved progress in this frame, so a test sets its values before calling
    // MakePage.
    Step();
    return *m_page;
  }
  std::string Status() const { return m_page->statusText.Get()->text(); }
  Ids ActiveTiles() const {
    Ids active;
    // ActiveSelf reads the tile's own flag, whatever the state of its parents.
    for (const engine::Ref<engine::SceneObject>& tile : m_page->achievements)
      if (tile.Get()->ActiveSelf()) active.push_back(tile.Get()->Name());
    return active;
  }

  AchievementsControl* m_page = nullptr;
};

TEST_F(AchievementsPageTest, ThePageShowsTheAchievedTilesOfTheSlotAndCountsTheirPoints) {
  MakeManager();
  for (const char* id : {Ach::ITEM_PURCHASE, Ach::COMPLETE_GAME, Ach::LAVA_BOSS}) Saved().Set(id, 1.0f);
  // Half progress must neither show its tile nor add points.
  Saved().Set(Ach::FOREST_BOSS, 0.5f);
  MakePage();
  // Three complete achievements at 25 points give 75. The total of 20 does not come from this
  // page, which has four tiles.
  EXPECT_EQ(Status(), "3 of 20 Achievements (75 pts)");
  EXPECT_EQ(ActiveTiles(), (Ids{Ach::ITEM_PURCHASE, Ach::COMPLETE_GAME, Ach::LAVA_BOSS}));
}

TEST_F(AchievementsPageTest, WithNothingAchievedOrNoManagerThePageReadsNone) {
  for (const bool manager : {true, false}) {
    SCOPED_TRACE(manager ? "a fresh slot" : "no manager");
    if (manager) MakeManager();
    MakePage();
    EXPECT_EQ(Status(), "0 of 20 Achievements (0 pts)");
    EXPECT_TRUE(ActiveTiles().empty());
    // The second pass needs a world without a manager, so the first pass removes its own. MakePage
    // then builds another page, and m_page points to that one.
    if (manager) engine::DestroyNow(&m_manager->Object());
  }
}

TEST_F(AchievementsPageTest, LeftAndRightTurnThePagesAndStopAtBothEnds) {
  HeldButtons& buttons = engine::SceneObject::Create("Buttons").AddComponent<HeldButtons>();
  MakeManager();
  AchievementsControl& page = MakePage();
  // Holds the button for one frame and releases it for the next, so two calls with the same code
  // count as two presses.
  const auto press = [&](ButtonCode code) {
    buttons.held = std::uint32_t(code);
    Step();
    buttons.held = 0;
    Step();
    return page.currentPage;
  };
  EXPECT_EQ(press(ButtonCode::Left), 0) << "the first page";
  EXPECT_EQ(press(ButtonCode::Right), 1);
  EXPECT_TRUE(page.pages[1].Get()->ActiveSelf());
  EXPECT_FALSE(page.pages[0].Get()->ActiveSelf());
  // A press at the last page changes nothing: the index stays at 1 and that page stays open, with
  // no wrap to the first.
  EXPECT_EQ(press(ButtonCode::Right), 1) << "the last page";
  EXPECT_TRUE(page.pages[1].Get()->ActiveSelf());
  EXPECT_EQ(press(ButtonCode::Left), 0);
  // Takes effect at once; the checks below run without another frame.
  page.SelectPage(1);   // a page button
  EXPECT_EQ(page.currentPage, 1);
  EXPECT_TRUE(page.pages[1].Get()->ActiveSelf());
}

}  // namespace
}  // namespace game
