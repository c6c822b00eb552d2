// The level-end tally: the manager that starts it and fills the hero's health, the perfect-rescue
// branch, the lock-in of the villagers into the level record and the pixels line.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/combat/health_controller.h"
#include "framework/events/event_bus.h"
#include "framework/events/game_events.h"
#include "tests/world/story/story_test_fixture.h"
#include "world/progress/level_statistics.h"
#include "world/progress/saved_level_records.h"
#include "engine/core/time/time.h"
#include "engine/ui/grid.h"
#include "engine/ui/label.h"
#include "engine/ui/register_ui_types.h"
#include "input/buttons/register_input_buttons_types.h"
#include "presentation/audio/audio_manager.h"
#include "presentation/ui/counter.h"
#include "tests/presentation/audio/audio_test_fixture.h"
#include "tests/presentation/audio/counting_audio.h"
#include "presentation/ui/ov_widget_txt.h"
#include "world/game_data_service.h"
#include "world/game_data_service_registration.h"
#include "world/story/tally_coins.h"
#include "world/story/tally_identify_loot_action.h"
#include "world/story/tally_manager.h"
#include "world/story/tally_villagers_presenter.h"

namespace game {
namespace {

/// An icon loader that only says which item it is for.
struct NamedIconLoader final : IconLoader {
  explicit NamedIconLoader(std::string name) : name(std::move(name)) {}
  // The callback is dropped, so no icon object ever arrives from this loader. What the tests can
  // observe is the loader itself, whose name RecordingPlacement reads.
  void LoadObject(Callback) override {}
  void DestroyLoadedObject() override {}
  void ReleaseLoadedObject() override {}
  std::string name;
};

// Each call to icon() makes a fresh loader that carries the item's name, which is how a test can
// tell from a placement alone which item it was given.
struct LootItem final : ILootItem {
  explicit LootItem(std::string name) : name(std::move(name)) {}
  IconLoaderPtr icon() const override { return std::make_unique<NamedIconLoader>(name); }
  std::string name;
};

// The quantity counts as that many separate reveals: in the loot test a sponge with quantity 2
// fills two placements, each with a loader named "sponge".
struct LootConsumable final : ILootConsumable {
  LootConsumable(std::string name, std::int32_t quantity) : name(std::move(name)), quantity(quantity) {}
  IconLoaderPtr icon() const override { return std::make_unique<NamedIconLoader>(name); }
  std::int32_t lootQuantity() const override { return quantity; }
  std::string name;
  std::int32_t quantity;
};

/// A placement that remembers what it was given and when, on the frame clock.
struct RecordingPlacement final : engine::Component, IIconPlacement {
  // The name is copied out during the call, so the record does not depend on how long the loader
  // lives. A null loader, or one of another type, leaves "?" and so cannot pass for an expected
  // item.
  void Load(IconLoaderPtr loader) override {
    auto* named = dynamic_cast<NamedIconLoader*>(loader.get());
    shown = named != nullptr ? named->name : "?";
    at = engine::Time::time();
  }
  std::string shown;
  // Stays at -1 until Load is called, so an untouched placement cannot look as if it was filled at
  // the start.
  float at = -1.0f;
};

// Supplies the tally graph and two builders. Both create their object asleep, add the components
// and only then wake it, so that nothing starts half configured.
class TallyTest : public test::StoryTest {
protected:
  TallyTest() {
    // Idle waits 1000 s, far longer than the tests step, so reaching Darken shows that the
    // level-end event moved the machine on and not that the wait ran out. The text is added under
    // the name that MakeTally later passes to SetGraph.
    engine::fsm::FsmRuntime::Current().Library().AddText("tally test", R"({"start": "Idle", "states": [
        {"name": "Idle", "actions": [{"type": "GenericWaitAction", "fields": {"m_waitSeconds": 1000}}],
         "on": {"FINISHED": "Darken"}},
        {"name": "Darken"}]})");
  }

  /// The tally object: its machine, authored disabled, and the manager.
  engine::Fsm& MakeTally() {
    engine::SceneObject& o = m_engine.CreateObjectAsleep("Tally");
    engine::Fsm& fsm = o.AddComponent<engine::Fsm>();
    fsm.SetGraph("tally test");
    // Must come before WakeTree: a machine enabled at waking could enter the graph by itself, and
    // the test could no longer tell who started it.
    fsm.SetEnabled(false);
    o.AddComponent<TallyManager>();
    m_engine.WakeTree(o);
    return fsm;
  }

  /// Statistics that found `villagers` in this level, saving into `records`.
  LevelStatistics& MakeFoundVillagers(const std::vector<std::string>& villagers, SavedLevelRecords& records) {
    // Only the address is stored, and the caller keeps ownership. A test whose records are a local
    // variable has to clear m_save->records before that variable goes out of scope.
    m_save->records.push_back(&records);
    m_save->level.currentLevelId = "Forest 1-1";
    engine::SceneObject& o = m_engine.CreateObjectAsleep("LevelStatistics");
    LevelStatistics& statistics = o.AddComponent<LevelStatistics>();
    m_engine.WakeTree(o);
    for (const std::string& id : villagers) statistics.AddVillagerFound(id);
    return statistics;
  }
};

// Each pass wounds the hero, steps a few frames without the event, then raises it and expects both
// the Darken state and full health. The cleared case shows that the tally's fill does not go
// through the heal that is refused then.
TEST_F(TallyTest, NothingRunsBeforeTheLevelEndWhichStartsTheGraphAndFillsTheHerosHealth) {
  struct Case {
    bool levelCleared;   // the hero's own heal is refused once the level is cleared
  };
  for (const Case c : {Case{false}, Case{true}}) {
    SCOPED_TRACE(c.levelCleared ? "cleared" : "not cleared");
    MakeTaggedQuib(1, 3);
    test::LevelStatisticsStub& statistics = MakeStatistics();
    statistics.cleared = c.levelCleared;
    HealthController& health = *m_quib->healthController();
    // Lowered first so that the comparison with maxHealth below shows a real fill.
    health.SetCurrentHealth(1.0f);
    engine::Fsm& tally = MakeTally();
    Step(3);
    // Compared with Darken rather than with Idle, so the check holds whether the machine has no
    // active state yet or sits in its first one.
    EXPECT_NE(tally.ActiveStateName(), "Darken");

    // Capturing starts right before the event, so front() is the first Info text from the raise
    // onwards and messages from the setup cannot take its place.
    engine::test::LogCapture log;
    EventBus::instance().Raise(LevelEndReachedEvent());
    Step(2);
    EXPECT_EQ(tally.ActiveStateName(), "Darken");
    EXPECT_EQ(health.currentHealth(), health.maxHealth());
    EXPECT_EQ(log.Texts(engine::LogLevel::Info).front(), "Tally started");
    // Destroyed at once, so that the second pass does not run with two heroes, two statistics
    // objects or two tallies answering the same event.
    engine::DestroyNow(tally.Object());
    engine::DestroyNow(statistics.Object());
    engine::DestroyNow(m_quib->Object());
  }
}

// No hero is made here, so there is no health to fill. The warning has to name the tally's object,
// and the missing hero must not keep the graph from starting.
TEST_F(TallyTest, WithoutAHeroTheTallyWarnsAndStillStarts) {
  engine::Fsm& tally = MakeTally();
  engine::test::LogCapture log;
  EventBus::instance().Raise(LevelEndReachedEvent());
  Step(2);
  EXPECT_EQ(tally.ActiveStateName(), "Darken");
  EXPECT_TRUE(log.HasContainingAll(engine::LogLevel::Warning, {"TallyManager on Tally", "no hero"}));
}

TEST_F(TallyTest, APerfectRescueIsExactlyTheRequiredCount) {
  struct Case {
    std::vector<std::string> found;
    const char* expected;
  };
  // With 3 required, three found sends "yes" and ends in Yes. Two is too few and four is too many,
  // and both finish in Done, so the comparison is equality and not "at least".
  const std::vector<Case> cases = {{{"a", "b", "c"}, "Yes"}, {{"a", "b"}, "Done"}, {{"a", "b", "c", "d"}, "Done"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.found.size()) + " found");
    SavedLevelRecords records;
    LevelStatistics& statistics = MakeFoundVillagers(c.found, records);
    engine::Fsm& check = MakeOneState(
        R"({"type": "CheckForPerfectAction", "fields": {"m_eventToFire": "yes", "m_numVillagersRequiredForPerfect": 3}})");
    Step(2);
    EXPECT_EQ(check.ActiveStateName(), c.expected);
    engine::DestroyNow(statistics.Object());
    // The records belong to this pass of the loop, so the pointer to them has to go before the
    // pass ends.
    m_save->records.clear();
  }
}

TEST_F(TallyTest, TheLockInWritesTheFoundVillagersIntoACompletedLevelRecord) {
  SavedLevelRecords records;
  MakeFoundVillagers({"forest11_a", "forest11_b"}, records);
  engine::Fsm& lockIn = MakeOneState(R"({"type": "LockInRescuedVillagersAction"})");
  Step(2);
  EXPECT_EQ(lockIn.ActiveStateName(), "Done");
  const LevelRecord* record = records.GetLevelRecord("Forest 1-1");
  // Stops the test here if the level has no record, since the lines below read through the
  // pointer.
  ASSERT_NE(record, nullptr);
  EXPECT_TRUE(record->isCompleted);
  // Comparing whole vectors also checks the order: the ids must be stored in the order they were
  // found.
  EXPECT_EQ(record->villagersFound, (std::vector<std::string>{"forest11_a", "forest11_b"}));
  m_save->records.clear();
}

// Two villagers rescued, one more found whom the table does not know: the label counts the two at once,
// and they appear in the grid at 1 s and 2 s of real time, after which the presenter stops.
TEST_F(TallyTest, TheRescuedVillagersAreCountedAtOnceAndShownOneASecond) {
  engine::RegisterUiTypes(m_engine.Service<engine::TypeRegistry>());
  ServiceLocator& locator = *ServiceLocator::Get();
  engine::SceneObject& data = engine::SceneObject::Create("GameData", &locator.Object());
  GameDataService& service = data.AddComponent<GameDataService>();
  auto table = std::make_shared<VillagerDatabase>();
  table->SetPath("assets/villagers.json");
  for (const char* id : {"forest11_a", "forest11_b"}) {
    engine::SceneObject& look = m_engine.CreateObjectAsleep(std::string("Look ") + id);
    look.SetActive(false);
    VillagerData row;
    row.m_id = id;
    row.m_animationTemplate = engine::AssetRef<engine::TemplateAsset>(
        std::make_shared<engine::TemplateAsset>(engine::Ref<engine::SceneObject>(look), false));
    table->m_villagerData.push_back(row);
  }
  service.m_villagerDatabase = engine::AssetRef<VillagerDatabase>(table);
  locator.RegisterService<GameDataService>(data.AddComponent<GameDataServiceRegistration>());
  SavedLevelRecords records;
  // The unknown id stands between the two known ones on purpose. The second known villager is
  // still expected at 2 s, so the stranger must not use up a second of its own.
  MakeFoundVillagers({"forest11_a", "stranger", "forest11_b"}, records);

  engine::SceneObject& display = m_engine.CreateObjectAsleep("Display");
  // Switched off before the tree is woken, so that the presenter starts at the SetActive(true)
  // below, right after shownAt is read.
  display.SetActive(false);
  engine::SceneObject& label = m_engine.CreateObjectAsleep("Label", &display);
  label.AddComponent<engine::ui::Label>();
  OvWidgetTxt& text = label.AddComponent<OvWidgetTxt>();
  engine::SceneObject& gridObject = m_engine.CreateObjectAsleep("Grid", &display);
  engine::ui::Grid& grid = gridObject.AddComponent<engine::ui::Grid>();
  TallyVillagersPresenter& presenter = display.AddComponent<TallyVillagersPresenter>();
  presenter.m_villagerText = engine::Ref<OvUITxt>(text);
  presenter.m_villagerGrid = engine::Ref<engine::ui::Grid>(grid);
  m_engine.WakeTree(display);

  engine::test::LogCapture log;
  const float shownAt = engine::Time::realTime();
  display.SetActive(true);
  // Checked without a Step in between: the text has to be set during the activation itself.
  EXPECT_EQ(text.text(), "Villagers Rescued: 2 of 3");
  EXPECT_TRUE(log.HasContainingAll(engine::LogLevel::Warning, {"Cannot find villager data for rescued villager with id stranger"}));
  std::vector<float> appeared;
  for (int frame = 0; frame < 240; ++frame) {
    Step();
    // Notes the time whenever the grid has more children than times noted so far. The loop does
    // not stop at two, so a third child would be noted as well and fail the size check below.
    if (gridObject.GetTransform().ChildCount() > appeared.size()) appeared.push_back(engine::Time::realTime() - shownAt);
  }
  ASSERT_EQ(appeared.size(), 2u);
  EXPECT_NEAR(appeared[0], 1.0f, 0.02f);
  EXPECT_NEAR(appeared[1], 2.0f, 0.02f);
  EXPECT_FALSE(presenter.IsEnabled()) << "it stops after the last villager";
  EXPECT_FLOAT_EQ(gridObject.GetTransform().Child(0).LocalScale().x, TallyVillagersPresenter::VILLAGER_SCALE);
  m_save->records.clear();
}

TEST_F(TallyTest, ThePixelsLineTicksWhileItCountsAndNotAtAllForNone) {
  auto owned = std::make_unique<test::CountingAudio>();
  // Taken before the move, because the audio manager owns the object afterwards. The reference is
  // good only until SetImpl replaces it at the end.
  test::CountingAudio& audio = *owned;
  AudioManager::SetImpl(std::move(owned));
  SavedLevelRecords records;
  LevelStatistics& statistics = MakeFoundVillagers({}, records);
  statistics.pixelsCollectedThisLevel();   // the level starts with no coins

  struct Case {
    int coins;
    int minTicks;   // a tick each 0.05 s of the one-second count
    int maxTicks;
  };
  // One second divided by 0.05 s gives at most 20 ticks. The lower limit of 14 leaves room for
  // ticks that can start only on a frame. With no coins both limits are 0, so a single tick fails.
  const Case cases[] = {{0, 0, 0}, {5, 14, 20}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.coins);
    m_items->items["coin"] = c.coins;
    engine::SceneObject& display = m_engine.CreateObjectAsleep("Display");
    display.SetActive(false);
    Counter& counter = display.AddComponent<Counter>();
    TallyCoins& coins = display.AddComponent<TallyCoins>();
    coins.m_coinCounter = engine::Ref<Counter>(counter);
    coins.m_counterSfx = test::MakeTestClip(0.05f, "tick");
    m_engine.WakeTree(display);
    // Reset just before the display comes on, so that each case counts only its own ticks.
    audio.plays = 0;
    display.SetActive(true);
    Step(75);
    EXPECT_EQ(counter.current(), c.coins);
    EXPECT_GE(audio.plays, c.minTicks);
    EXPECT_LE(audio.plays, c.maxTicks);
    const int ticks = audio.plays;
    Step(30);
    EXPECT_EQ(audio.plays, ticks) << "the tick stops with the counter";
    engine::DestroyNow(&display);
  }
  m_save->records.clear();
  // The implementation is set on the class and would outlast this test, so it is taken out again
  // here. This comes after the last use of audio.
  AudioManager::SetImpl(nullptr);
}

TEST_F(TallyTest, TheButtonWaitReadsItsButtonByNameAndSendsItsEventOrFinishes) {
  RegisterInputButtonsTypes(m_engine.Service<engine::TypeRegistry>());
  struct Case {
    const char* fields;
    ButtonCode button;
    const char* expected;
  };
  // The first case names an event and must end in Yes. The second leaves m_eventToFire out, so the
  // action just finishes and the machine ends in Done.
  const Case cases[] = {{R"({"m_waitForThisButton": "Ok", "m_eventToFire": "yes"})", ButtonCode::Ok, "Yes"},
                        {R"({"m_waitForThisButton": "Cancel"})", ButtonCode::Cancel, "Done"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fields);
    engine::test::LogCapture log;
    engine::Fsm& script = MakeOneState(std::string(R"({"type": "WaitForButtonInputAction", "fields": )") + c.fields + "}");
    m_buttons->Hold(ButtonCode::Jump);
    Step(3);
    EXPECT_EQ(script.ActiveStateName(), "Run") << "another button";
    m_buttons->Hold(c.button);
    Step(2);
    EXPECT_EQ(script.ActiveStateName(), c.expected);
    // Lets go of the buttons and gives the release a frame, so that the next case does not begin
    // with a button already down.
    m_buttons->held = 0;
    Step();
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
  }
}

TEST_F(TallyTest, TheLootIsRevealedItemByItemAndNoLootFinishesAtOnce) {
  m_engine.App().GetState().contentPath = std::string(QUIB_TEST_FIXTURES) + "/content";   // the reveal effect
  // This loot is shared through the class, not owned by one action. The test fills it before
  // making the second machine and empties it at the end, so that no later test finds these items
  // or placements.
  TallyLoot& loot = TallyFsmAction::loot();
  const char* reveal = R"({"type": "TallyIdentifyLootAction", "fields": {"m_maxAllItemsRevealTime": 2,
      "m_maxSingleItemRevealTime": 1, "m_revealEffectTemplate": "templates/RevealSparkle.json"}})";

  // Nothing found in the level: nothing to share the time out over, so it finishes on entry.
  engine::Fsm& none = MakeOneState(reveal);
  Step();
  EXPECT_EQ(none.ActiveStateName(), "Done");

  // Four items (a potion, two sponges, a bat) but three placements: the bat still takes its turn.
  loot.unidentifiedConsumables = {std::make_shared<LootConsumable>("potion", 1),
                                  std::make_shared<LootConsumable>("sponge", 2)};
  loot.unidentifiedEquipment = {std::make_shared<LootItem>("bat")};
  std::vector<RecordingPlacement*> placements;
  // The icons stand at x 0, 2 and 4, all at y 1 and z 0, and the effect's position below is worked
  // out from the first of them.
  for (int i = 0; i < 3; ++i) {
    engine::SceneObject& icon = engine::SceneObject::Create("Icon" + std::to_string(i));
    icon.GetTransform().SetPosition({2.0f * float(i), 1.0f, 0.0f});
    placements.push_back(&icon.AddComponent<RecordingPlacement>());
    loot.icons.emplace_back(*placements.back());
  }
  const float start = engine::Time::time();
  engine::Fsm& four = MakeOneState(reveal);
  float finishedAt = -1.0f;
  // Ends at the first frame that shows Done. If that does not happen within 150 frames, finishedAt
  // stays at -1 and fails the lower limit below.
  for (int frame = 0; frame < 150 && finishedAt < 0.0f; ++frame) {
    Step();
    if (four.ActiveStateName() == "Done") finishedAt = engine::Time::time() - start;
  }
  // The limits give 0.5 s an item: the first in the first frame, then once 0.5, 1 and 1.5 s have passed.
  const struct {
    const char* shown;
    float after;
  } expected[] = {{"potion", 0.0f}, {"sponge", 0.5f}, {"sponge", 1.0f}};
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(placements[i]->shown, expected[i].shown);
    EXPECT_GT(placements[i]->at - start, expected[i].after);
    EXPECT_LT(placements[i]->at - start, expected[i].after + 0.05f);
  }
  // The third and last placement is filled just after 1 s, so finishing only after 1.5 s shows
  // that the bat had its turn without a place to appear in.
  EXPECT_GT(finishedAt, 1.5f);
  EXPECT_LT(finishedAt, 1.55f) << "finished with the fourth reveal";

  // Each shown icon got the effect half a unit in front of it, for 5 s.
  const auto effects = [this] {
    // Looks for the effects by clone name among the scene roots, and is called again later to see
    // that they are gone.
    std::vector<engine::SceneObject*> roots, found;
    m_engine.Scenes().CollectAllRoots(roots);
    for (engine::SceneObject* o : roots)
      if (o->Name() == "RevealSparkle(Clone)") found.push_back(o);
    return found;
  };
  const std::vector<engine::SceneObject*> shown = effects();
  // Three effects for four items: the bat had no placement and so got none.
  ASSERT_EQ(shown.size(), 3u);
  // The first icon is at (0, 1, 0), and half a unit along z gives (0, 1, 0.5).
  EXPECT_EQ(shown[0]->GetTransform().Position(), engine::Vec3(0.0f, 1.0f, 0.5f));
  Step(300);
  EXPECT_TRUE(effects().empty());
  loot = {};
}

}  // namespace
}  // namespace game
