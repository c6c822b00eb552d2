// The level's rooms: the hero's room at the start, switches at once or behind the fade, falls, the side
// exit, both room modes, reloads after a death and the lack of a menu manager.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/base/i_inventory_service.h"
#include "core/base/i_save_service.h"
#include "core/base/item_ids.h"
#include "framework/startup/app_startup.h"
#include "tests/support/log_capture.h"
#include "tests/world/achievement_check_stub.h"
#include "tests/core/base/save_stub.h"
#include "tests/world/rooms/level_fixture.h"
#include "tests/world/town_and_forest_levels.h"
#include "world/game_data_service.h"
#include "world/game_data_service_registration.h"
#include "world/gameplay_scene_presenter.h"
#include "world/progress/level_statistics.h"

namespace game::test {
namespace {

using engine::LogLevel;
using engine::Vec3;
using Entries = std::vector<std::string>;


TEST(WorldTest, TheLevelStartsInTheHerosRoomWithItsMusicAndOneRoomEvent) {
  LevelRig r;
  engine::test::LogCapture log;
  r.Build();
  r.StartLevel();
  EXPECT_EQ(r.ActiveName(), "Room1");
  EXPECT_EQ(r.m_log.Take(), (Entries{"Init Room1", "Room Room1"}));
  EXPECT_TRUE(r.m_music->IsPlaying(r.m_a));
  EXPECT_TRUE(log.Has(LogLevel::Info, "Room active: Forest/Section1/Room1"));
  EXPECT_TRUE(r.m_world->FindRoomWithQuib().room.Get()->Object().ActiveSelf());
  for (const char* other : {"Room2", "Room3", "Room4"})
    EXPECT_FALSE(engine::Engine::Current().Scenes().FindObject(other)) << other;   // still inactive
  r.m_universe->Init();   // a second start changes nothing
  EXPECT_TRUE(r.m_log.Take().empty());
}

/// The music playing when the game is unpaused: the switch starts the new room's music first.
struct MusicAtUnpause final : engine::Component {
  void Awake() override { EventBus::instance().AddListener<PauseEvent>(*this, &MusicAtUnpause::On); }
  void OnDestroy() override { EventBus::instance().RemoveListener<PauseEvent>(*this, &MusicAtUnpause::On); }
  void On(const PauseEvent& e) {
    if (e.paused()) return;
    const engine::AudioClip clip = music->GetCurrentMusic();
    heard = clip ? clip.name() : std::string("none");
  }
  MusicService* music = nullptr;
  std::string heard;
};

// Each case starts in one room and walks into another; a faded switch is completed by the test.
TEST(WorldTest, RoomSwitchesAreInstantOnlyWhenTheNewMusicIsAlreadyPlaying) {
  struct Case {
    const char* name;
    Vec3 start, to;
    const char* room;    // active after the switch
    bool faded;
    const char* music;   // playing after the switch
  };
  const Case cases[] = {
      {"on the shared edge", {3, 2, 0}, {31.5f, 2, 0}, "Room1", false, "A"},
      {"same zone music", {3, 2, 0}, {40, 2, 0}, "Room2", false, "A"},
      {"the room's own music", {40, 2, 0}, {70, 2, 0}, "Room3", true, "B"},
      {"the second zone's music", {70, 2, 0}, {100, 2, 0}, "Room5", true, "C"},
      {"a room without music", {100, 2, 0}, {130, 2, 0}, "Room6", true, "C"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::test::LogCapture quiet;
    LevelRig r;
    r.Build({.start = c.start});
    r.StartLevel();
    const std::string first = r.ActiveName();
    r.m_log.Clear();
    r.MoveHero(c.to);
    r.Step();
    if (!c.faded) {
      EXPECT_EQ(r.ActiveName(), c.room);
      EXPECT_EQ(r.m_gui->transitions, 0);
      EXPECT_EQ(r.m_log.Take(), first == c.room ? Entries{}
                                              : (Entries{"Exit " + first, std::string("Init ") + c.room,
                                                         std::string("Room ") + c.room}));
      EXPECT_EQ(r.MusicName(), c.music);
      continue;
    }
    // Paused for the hero, the new room waiting inactive behind the fade; a second move starts nothing.
    EXPECT_EQ(r.m_log.Take(), (Entries{"Pause 1 1"}));
    EXPECT_EQ(r.ActiveName(), first);
    EXPECT_EQ(r.m_world->queuedRoom().room.Get()->Object().Name(), c.room);
    EXPECT_FALSE(r.m_world->queuedRoom().room.Get()->Object().ActiveSelf());
    r.MoveHero(c.start);
    r.Step(3);
    r.MoveHero(c.to);
    r.Step(3);
    EXPECT_EQ(r.m_gui->transitions, 1);
    EXPECT_TRUE(r.m_log.Take().empty());
    MusicAtUnpause& unpause = engine::SceneObject::Create("Unpause").AddComponent<MusicAtUnpause>();
    unpause.music = r.m_music;
    r.m_gui->Fire();
    EXPECT_EQ(unpause.heard, c.music);
    EXPECT_EQ(r.ActiveName(), c.room);
    EXPECT_EQ(r.m_log.Take(), (Entries{"Pause 0 0", "Exit " + first, std::string("Init ") + c.room,
                                     std::string("Room ") + c.room}));
    EXPECT_EQ(r.MusicName(), c.music);
    r.Step(3);
    EXPECT_TRUE(r.m_log.Take().empty());
  }
}

/// Switches the new active room off as it comes in, as a room-change listener might.
struct RoomSwitcherOff final : engine::Component {
  void Off() {
    if (PixelRoom* room = world->activeRoom()) room->Object().SetActive(false);
  }
  World* world = nullptr;
};

// The faded switch ends by switching the active room on once more, whatever its listeners did.
TEST(WorldTest, AFadedSwitchEndsWithTheNewRoomOn) {
  LevelRig r;
  engine::test::LogCapture quiet;
  r.Build({.start = {40, 2, 0}});
  r.StartLevel();
  RoomSwitcherOff& off = engine::SceneObject::Create("Off").AddComponent<RoomSwitcherOff>();
  off.world = r.m_world;
  r.m_world->ActiveRoomChanged().Add(off, &RoomSwitcherOff::Off);
  r.MoveHero({70, 2, 0});
  r.Step();
  r.m_gui->Fire();
  ASSERT_EQ(r.ActiveName(), "Room3");
  EXPECT_TRUE(r.m_world->activeRoom()->Object().ActiveSelf());
}

TEST(WorldTest, WithoutAMenuManagerAFadedSwitchHappensAtOnceWithAWarning) {
  LevelRig r;
  engine::test::LogCapture log;
  r.Build({.withGui = false, .start = {40, 2, 0}});
  r.StartLevel();
  r.m_log.Clear();
  r.MoveHero({70, 2, 0});
  r.Step();
  EXPECT_EQ(r.ActiveName(), "Room3");
  EXPECT_EQ(r.m_log.Take(), (Entries{"Exit Room2", "Init Room3", "Room Room3"}));   // no pause either way
  EXPECT_TRUE(r.m_music->IsPlaying(r.m_b));
  EXPECT_TRUE(log.HasContainingAll(LogLevel::Warning, {"World", "no menu manager", "Forest/Section1/Room3"}));
}

// Below the room: nothing at 1.5, one death past 2, and a death object under the hero blocks the switch
// into the room below.
TEST(WorldTest, FallingOutOfTheBottom) {
  struct Case {
    const char* name;
    Vec3 start, to;
    bool deathObject;
    int deaths;
    const char* room;      // active afterwards
    int transitions;
  };
  const Case cases[] = {
      {"1.5 below, no room below", {40, 2, 0}, {40, -2.0f, 0}, false, 0, "Room2", 0},
      {"2.01 below, no room below", {40, 2, 0}, {40, -2.51f, 0}, false, 1, "Room2", 0},
      {"into the room below", {3, 2, 0}, {3, -1.0f, 0}, false, 0, "Room1", 1},
      {"a death object 8 below over the room below", {3, 2, 0}, {3, -1.0f, 0}, true, 0, "Room1", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::test::LogCapture quiet;
    LevelRig r;
    r.Build({.start = c.start});
    if (c.deathObject) r.AddDeathObject({c.to.x, c.to.y - 8.0f, 0.0f});
    r.StartLevel();
    r.MoveHero(c.to);
    r.Step(10);
    EXPECT_EQ(r.m_character->deaths, c.deaths);
    EXPECT_EQ(r.ActiveName(), c.room);
    EXPECT_EQ(r.m_gui->transitions, c.transitions);
    EXPECT_TRUE(r.m_app->places.empty());
  }
}

// The per-frame check searches every frame while the hero is outside every room (falling, above a room,
// past an edge): the warning comes once per such stay, again after he was back in a room.
TEST(WorldTest, AStayOutsideEveryRoomIsReportedOnce) {
  LevelRig r;
  engine::test::LogCapture log;
  r.Build({.start = {40, 2, 0}});
  r.StartLevel();
  const auto said = [&log] {
    int n = 0;
    for (const std::string& t : log.Texts(LogLevel::Warning))
      n += t.find("World World did not find quib in a room. Quib's position: ") != std::string::npos;
    return n;
  };
  struct Step { const char* name; Vec3 at; int frames; int total; };
  const Step steps[] = {
      {"1.5 below the room", {40, -2.0f, 0}, 10, 1},
      {"still out, above it", {40, 30.0f, 0}, 10, 1},
      {"back in the room", {40, 2, 0}, 2, 1},
      {"out again", {40, -2.0f, 0}, 10, 2},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    r.MoveHero(s.at);
    r.Step(s.frames);
    EXPECT_EQ(said(), s.total);
  }
  EXPECT_EQ(r.ActiveName(), "Room2");
  EXPECT_EQ(r.m_character->deaths, 0);
}

TEST(WorldTest, ADyingHeroIsNotTestedAgain) {
  LevelRig r;
  engine::test::LogCapture quiet;
  r.Build({.start = {40, 2, 0}});
  r.StartLevel();
  r.m_hero->dying = true;
  r.MoveHero({40, -5, 0});
  r.Step(5);
  EXPECT_EQ(r.m_character->deaths, 0);
}

TEST(WorldTest, TheSideExitLeavesForTheMapOnce) {
  LevelRig r;
  engine::test::LogCapture log;
  r.Build();
  r.StartLevel();
  r.MoveHero({-1, 2, 0});
  r.Step(10);
  EXPECT_EQ(r.m_app->places, (Entries{"map"}));
  int leaving = 0;
  for (const std::string& t : log.Texts(LogLevel::Info)) leaving += t == "Leaving level for map";
  EXPECT_EQ(leaving, 1);
}

TEST(WorldTest, InstantiateModeCopiesTheRoomUnderItsParentWithItsNameAndDestroysItOnLeaving) {
  LevelRig r;
  engine::test::LogCapture quiet;
  r.Build({.preload = false});
  r.StartLevel();
  PixelRoom* first = r.m_world->activeRoom();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->Object().Name(), "Room1");
  EXPECT_EQ(first->Object().Parent()->Name(), "Section1");
  EXPECT_EQ(first->ToString(), "Forest/Section1/Room1");
  EXPECT_TRUE(first->Object().ActiveSelf());
  const engine::Ref<PixelRoom> firstCopy(first);
  r.MoveHero({40, 2, 0});
  r.Step();
  PixelRoom* second = r.m_world->activeRoom();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->ToString(), "Forest/Section1/Room2");
  EXPECT_EQ(firstCopy.Get(), nullptr);   // destroyed at the end of the switching frame
  // Going back makes a fresh copy of the first room; its template stays inactive.
  r.MoveHero({3, 2, 0});
  r.Step();
  PixelRoom* again = r.m_world->activeRoom();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->Object().Name(), "Room1");
  int rooms1 = 0;
  for (std::size_t i = 0; i < again->Object().Parent()->GetTransform().ChildCount(); ++i)
    rooms1 += again->Object().Parent()->GetTransform().Child(i).Object().Name() == "Room1";
  EXPECT_EQ(rooms1, 2);   // the template and the live copy
}

// After a death the hero's room is rebuilt, the same room included, in both modes.
TEST(WorldTest, ReloadingTheSameRoomReinitialisesItInBothModes) {
  for (const bool preload : {true, false}) {
    SCOPED_TRACE(preload ? "preload" : "instantiate");
    engine::test::LogCapture quiet;
    LevelRig r;
    r.Build({.preload = preload});
    r.StartLevel();
    PixelRoom* before = r.m_world->activeRoom();
    r.m_log.Clear();
    r.MoveHero({5, 3, 0});   // his checkpoint, in the same room
    r.m_universe->ReloadCurrentRoom();
    EXPECT_EQ(r.m_log.Take(), (Entries{"Exit Room1", "Init Room1", "Room Room1"}));
    ASSERT_NE(r.m_world->activeRoom(), nullptr);
    EXPECT_EQ(r.m_world->activeRoom() == before, preload);   // instantiate mode makes a fresh copy
    EXPECT_TRUE(r.m_world->activeRoom()->Object().ActiveSelf());
  }
}

TEST(WorldTest, AReloadWithTheHeroOutsideEveryRoomKeepsTheRoomJustLeft) {
  for (const bool preload : {true, false}) {
    SCOPED_TRACE(preload ? "preload" : "instantiate");
    engine::test::LogCapture log;
    LevelRig r;
    r.Build({.preload = preload});
    r.StartLevel();
    r.m_log.Clear();
    r.MoveHero({-50, 50, 0});
    r.m_universe->ReloadCurrentRoom();
    EXPECT_EQ(r.ActiveName(), "Room1");
    EXPECT_EQ(r.m_log.Take(), (Entries{"Exit Room1", "Init Room1", "Room Room1"}));
    EXPECT_TRUE(log.HasContainingAll(LogLevel::Warning, {"no room holds the hero", "-50", "50"}));
    // and the level goes on: walking back in switches as usual
    r.MoveHero({40, 2, 0});
    r.Step();
    EXPECT_EQ(r.ActiveName(), "Room2");
  }
}

TEST(WorldTest, AReloadWithoutAnActiveRoomOnlyWarns) {
  LevelRig r;
  engine::test::LogCapture log;
  r.Build({.start = {-50, 50, 0}});
  r.StartLevel();
  EXPECT_EQ(r.ActiveName(), "none");
  EXPECT_TRUE(log.HasContainingAll(LogLevel::Warning, {"World World did not find quib in a room. Quib's position: "}));
  r.m_log.Clear();
  r.m_universe->ReloadCurrentRoom();
  EXPECT_TRUE(log.HasContaining(LogLevel::Warning,
                                "} Cannot reload current room because there is no current room to reload."));
  EXPECT_TRUE(r.m_log.Take().empty());
}

TEST(WorldTest, UnloadingTheLevelExitsTheActiveRoom) {
  LevelRig r;
  engine::test::LogCapture quiet;
  r.Build();
  r.StartLevel();
  r.m_log.Clear();
  r.m_world->Object().SetActive(false);
  EXPECT_EQ(r.m_log.Take(), (Entries{"Exit Room1"}));
  EXPECT_EQ(r.m_world->activeRoom(), nullptr);
}

}  // namespace
}  // namespace game::test

namespace game::test {
namespace {

// Ten frames past the edge leave once; only the town saves on its way out.
TEST(WorldTest, TheSideExitIsTakenOnceAndSavesOnlyInTheTown) {
  for (const char* level : {"Town", "Forest 1-1"}) {
    SCOPED_TRACE(level);
    engine::test::LogCapture quiet;
    LevelRig r;
    r.Build();
    AppStartup::SetAppStarted(true);
    ServiceLocator& locator = *ServiceLocator::Get();
    engine::SceneObject& save = engine::SceneObject::Create("Save");
    SaveStub& slot = save.AddComponent<SaveStub>();
    slot.level.currentLevelId = level;
    slot.stats.pixelsCollected = 12;
    locator.RegisterService<ISaveService>(save.AddComponent<GenericMBServiceRegistration<ISaveService>>());
    test::AddTownAndForestLevels(locator, "GameData");
    engine::SceneObject::Create("GameplayScene").AddComponent<GameplayScenePresenter>();

    r.StartLevel();
    r.MoveHero({-1, 2, 0});
    r.Step(10);
    EXPECT_EQ(r.m_app->places, (Entries{"map"}));
    const bool town = std::string(level) == "Town";
    EXPECT_EQ(slot.saves, town ? 1 : 0);
    EXPECT_EQ(slot.stats.pixelsCollected, 12) << "no level statistics count pixels yet: nothing is added";
    AppStartup::SetAppStarted(false);
  }
}

// The achievement rules run once inside the town's exit, after its save; other levels leave without them.
TEST(WorldTest, TheTownExitRunsTheAchievementCheckOnceRightAfterItsSave) {
  for (const char* level : {"Town", "Forest 1-1"}) {
    SCOPED_TRACE(level);
    engine::test::LogCapture quiet;
    LevelRig r;
    r.Build();
    AppStartup::SetAppStarted(true);
    ServiceLocator& locator = *ServiceLocator::Get();
    engine::SceneObject& save = engine::SceneObject::Create("Save");
    SaveStub& slot = save.AddComponent<SaveStub>();
    slot.level.currentLevelId = level;
    locator.RegisterService<ISaveService>(save.AddComponent<GenericMBServiceRegistration<ISaveService>>());
    test::AddTownAndForestLevels(locator, "GameData");
    engine::SceneObject::Create("GameplayScene").AddComponent<GameplayScenePresenter>();
    AchievementCheckStub& check = engine::SceneObject::Create("_AchievementMgr").AddComponent<AchievementCheckStub>();
    check.savesSoFar = [&slot] { return slot.saves; };

    r.StartLevel();
    r.MoveHero({-1, 2, 0});
    r.Step(10);
    EXPECT_EQ(r.m_app->places, (Entries{"map"}));
    const bool town = std::string(level) == "Town";
    EXPECT_EQ(check.order, town ? Entries{"process after 1 save"} : Entries{});
    EXPECT_EQ(slot.saves, town ? 1 : 0);
    AppStartup::SetAppStarted(false);
  }
}

/// The inventory's coins, set by the test.
struct CoinsStub final : engine::Component, IInventoryService {
  int GetQuantity(std::string_view id) const override { return id == ItemIds::COIN ? coins : 0; }
  void AddItem(std::string_view) override {}
  void AddItem(std::string_view, int, bool) override {}
  bool RemoveItem(std::string_view, int) override { return false; }
  std::string UseItem(std::string_view) override { return "not here"; }
  int coins = 0;
};

// The town's exit adds the pixels the level statistics counted to the slot's total; a loss counts as none.
TEST(WorldTest, TheTownExitAddsThePixelsCollectedAndNeverTakesAny) {
  for (const int coinsAtExit : {9, 1}) {
    SCOPED_TRACE(coinsAtExit);
    engine::test::LogCapture quiet;
    LevelRig r;
    r.Build();
    AppStartup::SetAppStarted(true);
    ServiceLocator& locator = *ServiceLocator::Get();
    engine::SceneObject& save = engine::SceneObject::Create("Save");
    SaveStub& slot = save.AddComponent<SaveStub>();
    slot.level.currentLevelId = "Town";
    slot.stats.pixelsCollected = 12;
    locator.RegisterService<ISaveService>(save.AddComponent<GenericMBServiceRegistration<ISaveService>>());
    engine::SceneObject& items = engine::SceneObject::Create("Items");
    CoinsStub& coins = items.AddComponent<CoinsStub>();
    coins.coins = 4;
    locator.RegisterService<IInventoryService>(items.AddComponent<GenericMBServiceRegistration<IInventoryService>>());
    test::AddTownAndForestLevels(locator, "GameData");
    engine::SceneObject::Create("GameplayScene").AddComponent<GameplayScenePresenter>();
    engine::SceneObject::Create("LevelStatistics").AddComponent<LevelStatistics>();

    r.StartLevel();
    coins.coins = coinsAtExit;
    r.MoveHero({-1, 2, 0});
    r.Step(10);
    EXPECT_EQ(slot.saves, 1);
    EXPECT_EQ(slot.stats.pixelsCollected, 12 + std::max(0, coinsAtExit - 4));
    AppStartup::SetAppStarted(false);
  }
}

}  // namespace
}  // namespace game::test
