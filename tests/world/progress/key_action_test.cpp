// The story's key flags through the two actions, in one-state graphs: how long a flag of each lifetime
// lasts across room changes in both room modes, a death, a quit and a reload of a new save.
#include "world/progress/set_key_action.h"

#include <gtest/gtest.h>

#include "tests/world/progress/progress_fixture.h"

namespace game {
namespace {

using test::ProgressTest;

enum class After { SameRoom, ReentryInstantiated, ReentryPreloaded, Death, Quit, FreshLoad };

const char* Name(After a) {
  switch (a) {
    case After::SameRoom: return "in the same room";
    case After::ReentryInstantiated: return "after re-entry, instantiate mode";
    case After::ReentryPreloaded: return "after re-entry, preload mode";
    case After::Death: return "after a death";
    case After::Quit: return "after a quit";
    case After::FreshLoad: return "after a new save's load";
  }
  return "";
}

TEST_F(ProgressTest, EachKeyLifetimeLastsAsLongAsItsOwner) {
  struct Case {
    const char* length;
    After after;
    const char* answer;
  };
  const std::vector<Case> cases = {
      {"Room", After::SameRoom, "Yes"},     {"Room", After::ReentryInstantiated, "No"},
      {"Room", After::ReentryPreloaded, "Yes"}, {"Room", After::Death, "No"},
      {"Room", After::Quit, "No"},          {"Room", After::FreshLoad, "Yes"},
      {"Level", After::SameRoom, "Yes"},    {"Level", After::ReentryInstantiated, "Yes"},
      {"Level", After::ReentryPreloaded, "Yes"}, {"Level", After::Death, "Yes"},
      {"Level", After::Quit, "No"},         {"Level", After::FreshLoad, "Yes"},
      {"Forever", After::SameRoom, "Yes"},  {"Forever", After::ReentryInstantiated, "Yes"},
      {"Forever", After::ReentryPreloaded, "Yes"}, {"Forever", After::Death, "Yes"},
      {"Forever", After::Quit, "No"},       {"Forever", After::FreshLoad, "No"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.length) + " " + Name(c.after));
    m_save->Load();
    m_save->level.currentLevelId = "Forest 1-1";
    LevelStatistics& statistics = MakeLevelStatistics();
    PixelRoom& room = MakeRoom();
    Quib& quib = MakeQuib();   // the start-up checkpoint
    Step();

    SetKey(c.length);
    switch (c.after) {
      case After::SameRoom: break;
      case After::ReentryInstantiated: MakeRoom(); break;
      case After::ReentryPreloaded:
        // The preloaded room is switched off while the hero is elsewhere and back on when he returns.
        room.Object().SetActive(false);
        Step();
        room.Object().SetActive(true);
        break;
      case After::Death:
        // The revival rebuilds the room he died in.
        EventBus::instance().Raise(QuibDeathEvent(engine::Ref<PixelRoom>(room)));
        MakeRoom();
        break;
      case After::Quit:
        // The map replaces the gameplay scene and the level with it.
        EventBus::instance().Raise(QuitToMapEvent());
        engine::DestroyNow(&statistics.Object());
        engine::DestroyNow(&m_universe->room.Get()->Object());
        break;
      case After::FreshLoad: m_save->Load(); break;
    }
    EXPECT_EQ(CheckKey(), c.answer);

    if (LevelStatistics* s = LevelStatistics::instance()) engine::DestroyNow(&s->Object());
    engine::DestroyNow(&quib.Object());
  }
}

TEST_F(ProgressTest, AKeySetAgainOrClearedWhenAbsentChangesNothing) {
  LevelStatistics& statistics = MakeLevelStatistics();
  PixelRoom& room = MakeRoom();
  Step();
  for (const char* length : {"Room", "Level", "Forever"}) {
    SCOPED_TRACE(length);
    SetKey(length);
    SetKey(length);
  }
  EXPECT_EQ(room.keyActionKeys(), std::vector<std::string>{"door"});
  EXPECT_EQ(statistics.currentData.levelKeyActionKeys, std::vector<std::string>{"door"});
  EXPECT_EQ(m_keys.savedKeys(), std::vector<std::string>{"door"});

  for (const char* length : {"Room", "Level", "Forever"}) SetKey(length, false);
  for (const char* length : {"Room", "Level", "Forever"}) SetKey(length, false);
  EXPECT_TRUE(room.keyActionKeys().empty());
  EXPECT_TRUE(statistics.currentData.levelKeyActionKeys.empty());
  EXPECT_TRUE(m_keys.savedKeys().empty());
  EXPECT_EQ(CheckKey(), "No");
}

TEST_F(ProgressTest, AnEmptyKeyAnswersNoAndAMissingScopeIsSkipped) {
  engine::fsm::FsmRuntime::Current().Library().AddText("check empty", R"({"start": "Check",
      "states": [{"name": "Check", "actions": [{"type": "CheckKeyAction", "fields": {"m_key": ""}}],
                  "on": {"yes": "Yes", "no": "No"}}, {"name": "Yes"}, {"name": "No"}]})");
  m_keys.SetSavedKeys({""});
  EXPECT_EQ(RunGraph("check empty"), "No");

  // No statistics, universe or room: the room and level flags have nowhere to go, the saved flag does.
  SetKey("Room");
  SetKey("Level");
  EXPECT_EQ(CheckKey(), "No");
  SetKey("Forever");
  EXPECT_EQ(CheckKey(), "Yes");
}

}  // namespace
}  // namespace game
