// The story checks and changes, each on a one-state graph: which branch every check takes in its
// prepared state, the changes they see, and the hero that is not there.
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/base/i_repairable_building_tracker.h"
#include "framework/events/event_bus.h"
#include "framework/events/id_event.h"
#include "tests/support/log_capture.h"
#include "tests/world/achievement_check_stub.h"
#include "tests/world/story/story_test_fixture.h"
#include "world/progress/saved_level_records.h"

namespace game {
namespace {

/// The save slot's repaired buildings, refusing nothing.
struct TrackerStub final : IRepairableBuildingTracker {
  bool IsRepaired(const std::string& id) const override { return repaired.count(id) > 0; }
  void Repair(const std::string& id) override { repaired.insert(id); }
  // A set holds a repeated repair once, and comparing it whole also shows that no empty id slipped
  // in.
  std::set<std::string> repaired;
};

/// An inventory whose shops still offer the upgrades the test lists.
struct UpgradeInventory final : engine::Component, IInventoryService {
  // The item calls give empty answers, because the upgrade check is tested through the list of
  // unpurchased upgrades alone.
  int GetQuantity(std::string_view) const override { return 0; }
  void AddItem(std::string_view) override {}
  void AddItem(std::string_view, int, bool) override {}
  bool RemoveItem(std::string_view, int) override { return false; }
  std::string UseItem(std::string_view) override { return "no"; }
  std::vector<std::string> GetUnpurchasedUpgrades() const override { return unpurchased; }
  std::vector<std::string> unpurchased;
};

/// Remembers the ids raised on the bus.
struct IdListener final : engine::Component {
  // The subscription is made on waking, so a test must wake the listener's object before it raises
  // ids it wants recorded.
  void Awake() override { EventBus::instance().AddListener(*this, &IdListener::Heard); }
  // Ids are kept in order of arrival, repeats included, which lets a test compare what came before
  // and after an exit.
  void Heard(const IdEvent& e) { ids.push_back(e.eventId()); }
  std::vector<std::string> ids;
};

class StoryChecksTest : public test::StoryTest {
protected:
  // Makes a new graph and machine on each call, so one test can ask the same check again after
  // changing the world. The result is the state after two frames: "Run" means the action is still
  // waiting. Earlier machines stay in the scene in the state they reached.
  std::string RunOne(const std::string& actions) {
    engine::Fsm& script = MakeOneState(actions);
    Step(2);
    return script.ActiveStateName();
  }
};

TEST_F(StoryChecksTest, ItemQuantityCheckFinishesWithEnoughAndFailsBeforeTheRestOfItsState) {
  struct Case {
    int held;
    const char* expected;
    int markers;   // the action after the check ran
  };
  // Three coins are required: exactly 3 passes and the next action gives one marker, while 2 fails
  // and leaves the state before that action can run.
  const Case cases[] = {{3, "Done", 1}, {4, "Done", 1}, {2, "Failed", 0}, {0, "Failed", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.held) + " held");
    // Replaces the whole content, which also drops the marker given in the case before; otherwise
    // the second case would count 2 instead of 1.
    m_items->items = {{"coin", c.held}};
    EXPECT_EQ(RunOne(R"({"type": "ItemQuantityCheck", "fields": {"m_quantity": 3, "m_itemIdToCheck": "coin"}},
                        {"type": "GiveItemAction", "fields": {"m_itemIdToGive": "marker", "m_quantity": 1}})"),
              c.expected);
    EXPECT_EQ(m_items->GetQuantity("marker"), c.markers);
  }
}

TEST_F(StoryChecksTest, RepairedCheckSaysNoUntilTheBuildingIsRepairedAndNoWithoutATracker) {
  const std::string check = R"({"type": "RepairedCheck", "fields": {"m_buildingIdToCheck": "well"}})";
  const std::string allOn = R"({"type": "RequireAllOnAction", "fields": {"m_buildingIdToCheck": "well"}})";
  EXPECT_EQ(RunOne(check), "No") << "no tracker in the save";

  TrackerStub tracker;
  // The save gets the address of a local, so the list has to be cleared before the test returns.
  m_save->records.push_back(&tracker);
  // The answer is the same as without a tracker, but now it comes from a tracker that has no
  // "well" yet.
  EXPECT_EQ(RunOne(check), "No");
  EXPECT_EQ(RunOne(R"({"type": "RepairBuildingAction", "fields": {"m_buildingIdToRepair": "well"}})"), "Done");
  EXPECT_EQ(RunOne(check), "Yes");
  EXPECT_EQ(RunOne(allOn), "Yes");
  // The tracker is present and "well" is repaired by now, so this "No" is due to the empty id
  // alone.
  EXPECT_EQ(RunOne(R"({"type": "RepairedCheck", "fields": {"m_buildingIdToCheck": ""}})"), "No");
  EXPECT_EQ(RunOne(R"({"type": "RepairBuildingAction", "fields": {"m_buildingIdToRepair": ""}})"), "Done");
  EXPECT_EQ(tracker.repaired, std::set<std::string>{"well"}) << "an empty id repairs nothing";
  m_save->records.clear();
}

TEST_F(StoryChecksTest, VillagerRescuedCheckReadsTheSavedRecordsAndSaysNoForAnEmptyId) {
  SavedLevelRecords records;
  LevelRecord record;
  record.levelId = "Forest 1-1";
  record.villagersFound = {"forest11_a"};
  records.SaveLevelRecord("Forest 1-1", &record);
  // Both the records and the save's pointer to them last only for this test, hence the clear at
  // its end.
  m_save->records.push_back(&records);
  struct Case {
    const char* fields;
    const char* expected;
  };
  // One villager was found and one was not; the last two cases show that an empty id and a field
  // left out both answer "No".
  const Case cases[] = {{R"("m_villagerIdToCheck": "forest11_a")", "Yes"},
                        {R"("m_villagerIdToCheck": "forest11_b")", "No"},
                        {R"("m_villagerIdToCheck": "")", "No"},
                        {"", "No"}};
  for (const Case& c : cases) {
    EXPECT_EQ(RunOne(std::string(R"({"type": "VillagerRescuedCheck", "fields": {)") + c.fields + "}}"), c.expected)
        << c.fields;
  }
  m_save->records.clear();
}

TEST_F(StoryChecksTest, HasAllUpgradesCheckSaysYesOnlyWhenNothingIsLeftToBuy) {
  ServiceLocator& locator = *ServiceLocator::Get();
  // The fixture's inventory has to go first, so that the check meets a locator with none.
  locator.UnregisterService<IInventoryService>();
  const std::string check = R"({"type": "HasAllUpgradesCheck"})";
  EXPECT_EQ(RunOne(check), "No") << "no inventory";

  engine::SceneObject& items = engine::SceneObject::Create("Upgrades", &locator.Object());
  UpgradeInventory& inventory = items.AddComponent<UpgradeInventory>();
  locator.RegisterService<IInventoryService>(items.AddComponent<GenericMBServiceRegistration<IInventoryService>>());
  // The new inventory lists no upgrades, which means all are bought; an empty list answers "Yes"
  // where a missing inventory answers "No".
  EXPECT_EQ(RunOne(check), "Yes");
  // The list is changed in place on the registered inventory, and the next RunOne reads it with a
  // fresh machine.
  inventory.unpurchased = {"heartUpgrade"};
  EXPECT_EQ(RunOne(check), "No");
}

TEST_F(StoryChecksTest, RequireItemActionFinishesInItsFirstFrame) {
  engine::Fsm& script = MakeOneState(R"({"type": "RequireItemAction", "fields": {"m_itemId": "key"}})");
  // Single steps are used here because the frame matters: entering the state takes the first, and
  // the action finishes in the second.
  Step();
  EXPECT_EQ(script.ActiveStateName(), "Run") << "entered this frame: no frame hook yet";
  Step();
  EXPECT_EQ(script.ActiveStateName(), "Done");
}

TEST_F(StoryChecksTest, EventIdActionRaisesANonEmptyIdOnEntryOrOnExit) {
  IdListener& listener = engine::SceneObject::Create("Ids").AddComponent<IdListener>();
  // Without waking, the listener would never subscribe and each list would stay empty.
  m_engine.WakeTree(listener.Object());
  struct Case {
    const char* fields;
    std::vector<std::string> atEntry, afterLeaving;
  };
  // The listener also hears the "leave" that ends the state. An id raised on entry therefore
  // stands before it, and one raised on exit after it, since the exit is the answer to "leave".
  // Empty or absent ids add nothing in either mode.
  const std::vector<Case> cases = {
      {R"("m_eventIdToFire": "doorOpen")", {"doorOpen"}, {"doorOpen", "leave"}},
      {R"("m_eventIdToFire": "doorOpen", "executeOnExit": true)", {}, {"leave", "doorOpen"}},
      {R"("m_eventIdToFire": "")", {}, {"leave"}},
      {R"("m_eventIdToFire": "", "executeOnExit": true)", {}, {"leave"}},
      {"", {}, {"leave"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fields);
    // One listener serves all the cases, so the ids of the previous case are dropped first.
    listener.ids.clear();
    // A second, waiting action holds the state, so its exit comes only with "leave".
    engine::Fsm& script = MakeOneState(std::string(R"({"type": "EventIdAction", "fields": {)") + c.fields + R"(}},
        {"type": "WaitForEventAction", "fields": {"m_eventId": "leave", "m_transitionToFire": "no"}})");
    Step(2);
    EXPECT_EQ(listener.ids, c.atEntry);
    // The waiting action turns this id into "no", which takes the machine to "No" and runs the
    // exit of both actions.
    EventBus::instance().Raise(IdEvent("leave"));
    Step(2);
    EXPECT_EQ(script.ActiveStateName(), "No");
    EXPECT_EQ(listener.ids, c.afterLeaving);
  }
}

TEST_F(StoryChecksTest, TheHerosChangesLevelAndGrantOrWarnWithoutHim) {
  MakeTaggedQuib(1, 3);
  EXPECT_EQ(RunOne(R"({"type": "LevelQuib"})"), "Done");
  EXPECT_EQ(m_quib->stats()->level(), 2);
  // LevelQuib has just brought him to level 2, so the wait is met without any further change of
  // level.
  EXPECT_EQ(RunOne(R"({"type": "WaitForQuibLevel", "fields": {"m_level": 2}})"), "Done") << "already at the level";
  {
    // The block limits this capture to the empty ability id; the cases below each open their own.
    engine::test::LogCapture log;
    EXPECT_EQ(RunOne(R"({"type": "UnlockAbilityAction", "fields": {"m_abilityId": ""}})"), "Done");
    EXPECT_TRUE(log.HasContainingAll(engine::LogLevel::Warning, {"} Cannot grant Quib a null or empty ability."}));
  }
  // From here on the same actions run with no hero in the scene.
  engine::DestroyNow(m_quib->Object());

  struct Case {
    const char* action;
    const char* expected;
  };
  // Only the level wait stays in "Run", as a hero may still come. The animation action finishes
  // although it was told to wait, since there is no animation to wait for.
  const Case cases[] = {{R"({"type": "LevelQuib"})", "Done"},
                        {R"({"type": "UnlockAbilityAction", "fields": {"m_abilityId": "run"}})", "Done"},
                        {R"({"type": "WaitForQuibLevel", "fields": {"m_level": 2}})", "Run"},
                        {R"({"type": "QuibAnimAction", "fields": {"m_animName": "celebrate", "m_waitForAnimToFinish": true}})",
                         "Done"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.action);
    engine::test::LogCapture log;
    EXPECT_EQ(RunOne(c.action), c.expected);
    // Exactly one warning after two frames also shows that the wait, which is still running, does
    // not repeat it each frame.
    EXPECT_EQ(CountContaining(log, engine::LogLevel::Warning, "no hero to act on"), 1);
    EXPECT_TRUE(log.HasContainingAll(engine::LogLevel::Warning, {"state 'Run'"}));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
  }
}

TEST_F(StoryChecksTest, TheSaveActionRunsTheAchievementCheckOnceAfterSavingAndGoesOnWithoutOne) {
  EXPECT_EQ(RunOne(R"({"type": "InvisibleSaveAction"})"), "Done");
  EXPECT_EQ(m_save->saves, 1) << "no achievement check: it only saves";

  test::AchievementCheckStub& check =
      engine::SceneObject::Create("_AchievementMgr").AddComponent<test::AchievementCheckStub>();
  // The count is read when the check calls this, not when it is set, so it tells how many saves
  // had happened by then.
  check.savesSoFar = [this] { return m_save->saves; };
  EXPECT_EQ(RunOne(R"({"type": "InvisibleSaveAction"})"), "Done");
  // The first run saved once and this one makes it 2. A check run before the save would have noted
  // 1, and a second run would have added another entry.
  EXPECT_EQ(check.order, std::vector<std::string>{"process after 2 save"});
}

}  // namespace
}  // namespace game
