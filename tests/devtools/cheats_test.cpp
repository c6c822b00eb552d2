// The cheat panel, its soft reset and three-finger level end, the debug buttons, the event-id key and the
// screen that returns to the title, over the hero and the level records built in code.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "devtools/cheats/announce_event_id_on_key_code.h"
#include "devtools/cheats/cheat_script.h"
#include "devtools/cheats/debug_button_click_script.h"
#include "devtools/cheats/restart_on_any_key.h"
#include "engine/core/app/application.h"
#include "engine/core/app/development_build_override.h"
#include "engine/core/scene/scene_manager.h"
#include "engine/core/scene/ref.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/time/time.h"
#include "engine/device/device_sample.h"
#include "engine/device/input.h"
#include "engine/ui/button.h"
#include "framework/events/event_bus.h"
#include "framework/events/game_events.h"
#include "framework/events/id_event.h"
#include "tests/presentation/ui/ui_test_support.h"
#include "tests/support/log_capture.h"
#include "tests/world/progress/progress_fixture.h"
#include "world/level/villager_database.h"

namespace game {
namespace {

using engine::KeyCode;
using engine::LogLevel;

/// What the cheats raise on the bus.
struct CheatEvents final : engine::Component {
  // Awake and OnDestroy handle the same three events. A listener added here has to be removed
  // below too, or the bus would go on calling a destroyed component.
  void Awake() override {
    EventBus::instance().AddListener<LevelEndReachedEvent>(*this, &CheatEvents::OnLevelEnd);
    EventBus::instance().AddListener<EnemyDiedEvent>(*this, &CheatEvents::OnEnemyDied);
    EventBus::instance().AddListener<IdEvent>(*this, &CheatEvents::OnId);
  }
  void OnDestroy() override {
    EventBus::instance().RemoveListener<LevelEndReachedEvent>(*this, &CheatEvents::OnLevelEnd);
    EventBus::instance().RemoveListener<EnemyDiedEvent>(*this, &CheatEvents::OnEnemyDied);
    EventBus::instance().RemoveListener<IdEvent>(*this, &CheatEvents::OnId);
  }
  void OnLevelEnd(const LevelEndReachedEvent&) { seen.push_back("level end"); }
  // The quotes make an empty id visible: the form cheat's event is recorded as enemy died ''.
  void OnEnemyDied(const EnemyDiedEvent& e) { seen.push_back("enemy died '" + e.enemyId() + "'"); }
  void OnId(const IdEvent& e) { seen.push_back("id " + e.eventId()); }
  std::vector<std::string> seen;
};

/// The hero in a level with its records, keys and touches the test holds, and a build list whose scene 1
/// is the title, so a load of the title shows as "build title".
class CheatTest : public test::ProgressTest {
protected:
  CheatTest() {
    // The sample is handed to Input at the start of a frame's input stage. What Hold and Touches
    // set therefore works from the next Step on and stays until it is replaced.
    m_engine.AddStage(engine::Stage::Input, "test input", [this] { engine::Input::BeginFrame(m_sample); });
    m_engine.Scenes().SetBuildList({"init", "title", "gameplay"}, "build list");
    // Nothing is built for a loaded scene; only its name and the time are noted, and returning
    // true reports the load as done.
    m_engine.Scenes().SetBuilder([this](engine::Scene&, const std::string& name, int) {
      m_built.push_back(name);
      m_builtAt = engine::Time::timeAsDouble();
      return true;
    });
    // The three-second count in the reset tests is worked out for steps of 0.02 s.
    engine::Time::SetFixedDeltaTime(0.02f);
    // The object is created asleep and woken after its component is added, so Awake does not run
    // on a half-built object. The tests below build theirs the same way.
    engine::SceneObject& events = m_engine.CreateObjectAsleep("CheatEvents");
    m_events = &events.AddComponent<CheatEvents>();
    m_engine.WakeTree(events);
  }

  void Hold(std::initializer_list<KeyCode> keys) {
    // The held keys are replaced, not added to, so Hold({}) lets go of everything.
    m_sample.keys.reset();
    for (KeyCode k : keys) m_sample.keys.set(static_cast<std::size_t>(k));
  }
  void Touches(int count) {
    // Old contacts are dropped first, so count is the exact number of fingers down. Ids run from
    // 0, and the fingers stand 100 apart.
    m_sample.contacts.clear();
    for (int i = 0; i < count; ++i) m_sample.contacts.push_back({i, {100.0f * float(i + 1), 100.0f}, false});
    m_sample.contactIdsAreFingerIds = true;
  }

  /// The panel as the gameplay scene holds it: the toggle, the hidden panel and its five buttons.
  CheatScript& MakePanel() {
    // Toggle, panel and buttons are assigned while the tree sleeps, so the script finds its refs
    // filled when it wakes.
    engine::SceneObject& root = m_engine.CreateObjectAsleep("CheatPanel");
    CheatScript& cheats = root.AddComponent<CheatScript>();
    auto button = [&](const std::string& name, engine::SceneObject* parent) {
      return engine::Ref<engine::ui::Button>(m_engine.CreateObjectAsleep(name, parent).AddComponent<engine::ui::Button>());
    };
    cheats._debugButton = button("DBG", &root);
    engine::SceneObject& panel = m_engine.CreateObjectAsleep("Panel", &root);
    // The panel starts hidden with four of the five buttons inside. Tests press them through
    // onClick.Execute, which does not need the button to be visible.
    panel.SetActive(false);
    cheats._debugPanel = engine::Ref<engine::SceneObject>(panel);
    cheats._levelUpQuibButton = button("Form up", &panel);
    cheats._addHeartPieceButton = button("Heart piece", &panel);
    cheats._endLevelButton = button("End level", &panel);
    cheats._unlockAllVillagersButton = button("All villagers", &panel);
    m_engine.WakeTree(root);
    return cheats;
  }

  engine::DeviceSample m_sample;
  std::vector<std::string> m_built;
  double m_builtAt = -1.0;   // engine time of the frame whose end made the last scene
  CheatEvents* m_events = nullptr;
};

TEST_F(CheatTest, HoldingTheResetKeysLoadsTheTitleOnTheFrameTheirStepsReachThreeSeconds) {
  const struct {
    const char* name;
    std::initializer_list<KeyCode> keys;
  } cases[] = {{"Backslash", {KeyCode::Backslash}},
               {"the four-key chord", {KeyCode::LeftControl, KeyCode::LeftShift, KeyCode::LeftAlt, KeyCode::R}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    m_built.clear();
    CheatScript& cheats = MakePanel();
    Step();
    Hold(c.keys);
    Step(150);
    // 150 float additions of the 0.02 s step fall just short of 3.
    EXPECT_LT(cheats.resetInputTime(), 3.0f);
    // The exact shortfall is pinned because the expected frame depends on it: with a sum of
    // exactly 3 the title would load on frame 150 and not on 151.
    EXPECT_NEAR(cheats.resetInputTime(), 2.9999979f, 1e-6f);
    EXPECT_TRUE(m_built.empty());
    Step();
    EXPECT_EQ(m_built, (std::vector<std::string>{"title"})) << "the 151st frame";
    // The keys are let go for one frame, so the next case begins its hold from nothing.
    Hold({});
    Step();
  }
}

TEST_F(CheatTest, ReleasingOrHoldingHalfTheChordStartsTheCountAgain) {
  CheatScript& cheats = MakePanel();
  Hold({KeyCode::Backslash});
  Step(100);
  Hold({});
  Step();
  EXPECT_EQ(cheats.resetInputTime(), 0.0f);
  Hold({KeyCode::LeftControl, KeyCode::LeftShift, KeyCode::LeftAlt});   // no R
  // 200 frames are 4 s, well over the limit, so a chord that counted without R would have loaded
  // the title by now.
  Step(200);
  EXPECT_EQ(cheats.resetInputTime(), 0.0f);
  Hold({KeyCode::Backslash});
  Step(100);
  // The two Backslash holds are 2 s each. Together they would pass three seconds, so an empty list
  // shows that the release really cleared the count.
  EXPECT_TRUE(m_built.empty()) << "the first 100 frames did not count";
}

TEST_F(CheatTest, ExactlyThreeFingersEndTheLevelOnEveryFrameTheyAreDown) {
  MakePanel();
  Step();
  for (int fingers : {2, 3, 4}) {
    SCOPED_TRACE(fingers);
    m_events->seen.clear();
    Touches(fingers);
    Step(3);
    // Three frames with three fingers give three events, so the cheat answers to the state and not
    // to the moment of touching. Two and four fingers give none.
    EXPECT_EQ(m_events->seen.size(), fingers == 3 ? 3u : 0u);
  }
}

TEST_F(CheatTest, FormUpCheatOpensTheNextFormUpToTheThirdAndAlwaysTriesToLevelUp) {
  const struct {
    int level, maxLevel;
    int levelAfter, maxLevelAfter;
  } cases[] = {{1, 1, 2, 2}, {3, 3, 3, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.maxLevel);
    Quib& quib = MakeQuib(c.level, c.maxLevel);
    CheatScript& cheats = MakePanel();
    Step();
    m_events->seen.clear();
    cheats._levelUpQuibButton->onClick.Execute();
    EXPECT_EQ(quib.stats()->maxLevel(), c.maxLevelAfter);
    EXPECT_EQ(quib.stats()->level(), c.levelAfter);
    EXPECT_EQ(m_events->seen, (std::vector<std::string>{"enemy died ''"}));
    // Hero and panel are destroyed at once, so the next case does not find two of them.
    engine::DestroyNow(&quib.Object());
    engine::DestroyNow(&cheats.Object());
  }
}

TEST_F(CheatTest, PanelButtonsOpenThePanelAddAHeartPieceAndEndTheLevel) {
  Quib& quib = MakeQuib();
  CheatScript& cheats = MakePanel();
  Step();
  engine::SceneObject& panel = *cheats._debugPanel;
  cheats._debugButton->onClick.Execute();
  EXPECT_TRUE(panel.ActiveSelf());

  const int before = quib.stats()->maxHealth();
  cheats._addHeartPieceButton->onClick.Execute();
  EXPECT_EQ(quib.stats()->maxHealth(), before + 1);

  m_events->seen.clear();
  cheats._endLevelButton->onClick.Execute();
  EXPECT_EQ(m_events->seen, (std::vector<std::string>{"level end"}));
  // Ending the level also closes the panel that the first button opened.
  EXPECT_FALSE(panel.ActiveSelf());
}

TEST_F(CheatTest, UnlockingVillagersTwiceListsEachOnceInTheRecordOfItsLevel) {
  auto table = std::make_shared<VillagerDatabase>();
  auto row = [](std::string id, WorldType world, int level) {
    VillagerData v;
    v.m_id = std::move(id);
    v.m_world = world;
    v.m_level = level;
    return v;
  };
  // World and level choose the record: forest and level 1 belong to Forest 1-1. Level 9 matches no
  // level, so that row must be skipped without creating a record.
  table->m_villagerData = {row("forest11_a", WorldType::forest, 1), row("forest11_b", WorldType::forest, 1),
                           row("ice11_a", WorldType::ice, 1), row("nowhere", WorldType::forest, 9)};
  ServiceLocator::Get()->GetService<GameDataService>()->m_villagerDatabase = engine::AssetRef<VillagerDatabase>(table);
  LevelRecord forest;
  forest.levelId = "Forest 1-1";
  // One of the two forest villagers is already found, so the cheat has to add only the missing one
  // behind it and leave the completed flag as it was.
  forest.villagersFound = {"forest11_b"};
  forest.isCompleted = true;
  m_levelRecords.SaveLevelRecord("Forest 1-1", &forest);

  CheatScript& cheats = MakePanel();
  Step();
  cheats._unlockAllVillagersButton->onClick.Execute();
  // The second press finds all villagers listed and must not list them again.
  cheats._unlockAllVillagersButton->onClick.Execute();
  const LevelRecord* f = m_levelRecords.GetLevelRecord("Forest 1-1");
  const LevelRecord* ice = m_levelRecords.GetLevelRecord("Ice 1-1");
  ASSERT_NE(f, nullptr);
  ASSERT_NE(ice, nullptr);
  EXPECT_EQ(f->villagersFound, (std::vector<std::string>{"forest11_b", "forest11_a"}));
  EXPECT_TRUE(f->isCompleted) << "the stored record is kept, not replaced";
  EXPECT_EQ(ice->levelId, "Ice 1-1");
  EXPECT_EQ(ice->villagersFound, (std::vector<std::string>{"ice11_a"}));
  EXPECT_EQ(m_levelRecords.levelRecords().size(), 2u) << "a villager of no level adds no record";
  EXPECT_EQ(m_save->saves, 0) << "memory only, until the next save point";
}

TEST_F(CheatTest, OutsideADevelopmentBuildThePanelAndTheDebugButtonsSwitchOffButTheCardIsLogged) {
  for (bool development : {true, false}) {
    SCOPED_TRACE(development);
    engine::SetDevelopmentBuildOverride(development);
    engine::test::LogCapture log;
    CheatScript& cheats = MakePanel();
    engine::SceneObject& row = m_engine.CreateObjectAsleep("DebugButtons");
    row.AddComponent<DebugButtonClickScript>();
    m_engine.WakeTree(row);
    Step();
    EXPECT_TRUE(log.Has(LogLevel::Info, "Current graphics card is: headless"));
    EXPECT_EQ(cheats.Object().ActiveSelf(), development);
    EXPECT_EQ(row.ActiveSelf(), development);
    // Execute runs even when the panel's root is switched off, so a panel that stays hidden shows
    // that no handler was attached.
    cheats._debugButton->onClick.Execute();
    EXPECT_EQ(cheats._debugPanel->ActiveSelf(), development) << "hooked only in a development build";
    engine::DestroyNow(&cheats.Object());
    engine::DestroyNow(&row);
  }
}

TEST_F(CheatTest, DebugButtonsShowMemoryAndStepTheForm) {
  // The hero starts at form 1 with 3 open, so there is room to step up and back down.
  Quib& quib = MakeQuib(1, 3);
  engine::SceneObject& row = m_engine.CreateObjectAsleep("DebugButtons");
  DebugButtonClickScript& script = row.AddComponent<DebugButtonClickScript>();
  auto button = [&](const char* name) {
    return &m_engine.CreateObjectAsleep(name, &row).AddComponent<test::StubOvBtn>();
  };
  test::StubOvBtn* memory = button("Memory");
  test::StubOvBtn* down = button("FormDown");
  test::StubOvBtn* up = button("FormUp");
  test::StoredOvTxt& text = m_engine.CreateObjectAsleep("Label", &row).AddComponent<test::StoredOvTxt>();
  script.m_cheatButton = engine::Ref<OvUIBtn>(*memory);
  script.m_levelDownButton = engine::Ref<OvUIBtn>(*down);
  script.m_levelUpButton = engine::Ref<OvUIBtn>(*up);
  script.m_textToUpdate = engine::Ref<OvUITxt>(text);
  // Waking comes after the refs are assigned, so the script can bind to the three buttons and the
  // label.
  m_engine.WakeTree(row);
  Step();

  up->Clicked().Invoke();
  EXPECT_EQ(quib.stats()->level(), 2);
  EXPECT_EQ(text.shown(), "Quib is now level 2.");
  down->Clicked().Invoke();
  EXPECT_EQ(text.shown(), "Quib is now level 1.");

  engine::TextureRef texture = engine::Texture::Create(1000, 1000);   // 4 MB more than before
  engine::test::LogCapture log;
  memory->Clicked().Invoke();
  // Searching backwards from position 0 succeeds only if the text starts with these words. The
  // amounts themselves are not compared, since they depend on what is loaded.
  EXPECT_EQ(text.shown().rfind("TextureMemory: ", 0), 0u) << text.shown();
  EXPECT_NE(text.shown().find(" MB. AudioMemory: "), std::string::npos);
  EXPECT_EQ(text.shown().substr(text.shown().size() - 4), " MB.");
  EXPECT_TRUE(log.HasContaining(LogLevel::Info, "****** Texture Memory ******"));
  EXPECT_TRUE(log.HasContaining(LogLevel::Info, "****** Sound Memory ******"));

  engine::DestroyNow(&row);
  EXPECT_EQ(up->Clicked().Count(), 0u) << "unbound when destroyed";
}

TEST_F(CheatTest, TheEventIdKeyAnnouncesItsIdOnceAPressAndAnEmptyIdNever) {
  engine::SceneObject& o = m_engine.CreateObjectAsleep("Announcer");
  AnnounceEventIdOnKeyCode& key = o.AddComponent<AnnounceEventIdOnKeyCode>();
  // Neither key nor id is set here, so the test runs on the component's defaults: the Period key
  // and DebugEventId.
  m_engine.WakeTree(o);
  Step();
  m_events->seen.clear();
  Hold({KeyCode::Period});
  // The key stays down for three frames but is announced on the first only.
  Step(3);
  Hold({});
  // A frame without the key makes the next Hold a new press. Otherwise the silence could come from
  // the key being held and not from the empty id.
  Step();
  key.m_eventIdToAnnounce.clear();
  Hold({KeyCode::Period});
  Step();
  EXPECT_EQ(m_events->seen, (std::vector<std::string>{"id DebugEventId"}));
}

TEST_F(CheatTest, AnyKeyReturnsToTheTitleNoSoonerThanThreeSecondsAfterTheLoadNorOneAfterTheKey) {
  const struct {
    float keyAt;
    float titleAt;
  } cases[] = {{0.5f, 3.0f}, {5.0f, 6.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keyAt);
    m_built.clear();
    // The wait is measured in scene time, so the time spent in the first case must not count for
    // the second.
    m_engine.GetClock().ResetSceneTime();
    const double loadedAt = engine::Time::timeAsDouble();
    engine::SceneObject& o = m_engine.CreateObjectAsleep("Thanks");
    o.AddComponent<RestartOnAnyKey>();
    m_engine.WakeTree(o);
    // Loading the title may destroy the object, so it is held through a Ref, which is asked again
    // before the cleanup at the end.
    const engine::Ref<engine::SceneObject> thanks(o);
    // The loop below allows for half a frame, so rounding in the summed time cannot shift the key
    // press by a whole frame.
    const double frame = 0.05;
    while (engine::Time::sceneTime() + frame / 2 < c.keyAt) Step(1, frame);
    Hold({KeyCode::Space});
    Step(1, frame);
    Hold({});
    // 200 frames of 0.05 s are 10 s, which bounds the wait if no title is ever loaded.
    for (int i = 0; i < 200 && m_built.empty(); ++i) Step(1, frame);
    ASSERT_EQ(m_built, (std::vector<std::string>{"title"}));
    EXPECT_NEAR(m_builtAt - loadedAt, c.titleAt, frame + 1e-3);
    if (engine::SceneObject* alive = thanks.Get()) engine::DestroyNow(alive);
  }
}

}  // namespace
}  // namespace game
