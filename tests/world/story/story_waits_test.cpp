// The story waits on one-state graphs: game time around a pause, kept time across entries, the ids and
// kills they listen for, items gained and lost, and the yes-or-no question's menu.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/base/game_time.h"
#include "framework/events/event_bus.h"
#include "framework/events/game_events.h"
#include "framework/events/gui_event.h"
#include "framework/events/id_event.h"
#include "core/contracts/i_universe.h"
#include "tests/world/story/story_test_fixture.h"
#include "world/rooms/pixel_room.h"
#include "world/contracts/i_yes_no_model.h"

namespace game {
namespace {

/// Keeps the menu requests raised on the bus, with the yes-or-no model of the last open.
struct MenuRequests final : engine::Component {
  void Awake() override { EventBus::instance().AddListener(*this, &MenuRequests::Heard); }
  void Heard(const GuiEvent& e) {
    seen.push_back(e.name() + (e.command() == GuiEvent::Command::OPEN ? " open" : " close") +
                   (e.showScrim() ? " scrim" : ""));
    // Only an open replaces the model, so the test can still reach the last question's model after
    // its menu has closed.
    if (e.command() == GuiEvent::Command::OPEN) model = ModelAs<IYesNoModel>(e.model());
  }
  std::vector<std::string> seen;
  // Shared ownership keeps the model alive after the action is done with it, which the late answer
  // in the yes-or-no test needs.
  std::shared_ptr<IYesNoModel> model;
};

class StoryWaitsTest : public test::StoryTest {
protected:
  /// Steps until the game clock has run `seconds` more; false if the script left "Run" before.
  bool RunsFor(engine::Fsm& script, float seconds) {
    // The target is a point on the game clock and not a number of frames, so paused frames do not
    // count towards it.
    const float until = GameTime::gameTime() + seconds;
    // The small margin stops a rounding error in the summed frame times from costing one more
    // frame.
    for (int frame = 0; GameTime::gameTime() < until - 1e-4f; ++frame) {
      // On a stopped clock the loop would never end. The limit is far above the longest wait here,
      // which is 1.9 seconds or about 114 frames at 60 a second.
      if (frame > 1000) {
        ADD_FAILURE() << "the game clock stands still";
        return false;
      }
      Step();
      // Checked after each frame, so a wait that ends too early is caught in the frame where it
      // happens.
      if (script.ActiveStateName() != "Run") return false;
    }
    return true;
  }
};

TEST_F(StoryWaitsTest, GenericWaitCountsOnlyUnpausedTimeAndSendsItsEvent) {
  engine::Fsm& script =
      MakeOneState(R"({"type": "GenericWaitAction", "fields": {"m_waitSeconds": 2, "m_finishedEvent": "yes"}})");
  // The state is entered before the measuring starts, so the seconds below are counted from inside
  // the wait.
  Step();
  EXPECT_TRUE(RunsFor(script, 1.0f));
  // The pause lasts longer than the whole 2 second wait, so the script would have left "Run" if
  // paused time counted.
  m_manager->Pause(true);
  for (int i = 0; i < 300; ++i) Step();   // 5 s of paused frames
  EXPECT_EQ(script.ActiveStateName(), "Run");
  m_manager->Pause(false);
  // 1.0 and 0.95 make 1.95 seconds, just short of 2; the eight frames after it add about 0.13 and
  // carry the wait past its end.
  EXPECT_TRUE(RunsFor(script, 0.95f));
  Step(8);
  EXPECT_EQ(script.ActiveStateName(), "Yes");
}

TEST_F(StoryWaitsTest, GenericWaitWithoutATimeCompletesAtOnceAndWithoutAManagerIsNotPaused) {
  engine::Fsm& immediate = MakeOneState(R"({"type": "GenericWaitAction", "fields": {"m_finishedEvent": "no"}})");
  // A single frame is enough, as a wait with no time set sends its event on the frame it is
  // entered.
  Step();
  EXPECT_EQ(immediate.ActiveStateName(), "No");

  // The game clock stands still without a manager unless told to ignore the pause.
  engine::DestroyNow(m_manager->Object());
  // This clock replaces the one that depended on the manager, so time runs and the wait can be
  // measured without him.
  engine::SceneObject::Create("Clock").AddComponent<GameTime>().SetIgnorePause(true);
  engine::Fsm& script = MakeOneState(R"({"type": "GenericWaitAction", "fields": {"m_waitSeconds": 2}})");
  Step();
  EXPECT_TRUE(RunsFor(script, 1.9f));
  // Twelve frames add about 0.2 seconds to the 1.9 already waited, which passes the 2 second mark.
  Step(12);
  EXPECT_EQ(script.ActiveStateName(), "Done");
}

TEST_F(StoryWaitsTest, GenericWaitKeepsItsTimeAcrossEntriesOnlyWhenAskedTo) {
  struct Case {
    bool preserve;
    float secondVisit;   // game seconds the second visit needs
  };
  // The first visit uses 1 of the 2 seconds. Kept time leaves 1 second for the second visit, and
  // reset time needs the full 2.
  const Case cases[] = {{true, 1.0f}, {false, 2.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.preserve ? "preserved" : "reset");
    const std::string name = std::string("kept ") + (c.preserve ? "1" : "0");
    // "leave" takes the machine out of the wait and "back" brings it in again.
    engine::fsm::FsmRuntime::Current().Library().AddText(name, R"({"start": "Run", "states": [
        {"name": "Run", "actions": [{"type": "GenericWaitAction", "fields": {"m_waitSeconds": 2,
           "preserveTimeUntilCompleted": )" + std::string(c.preserve ? "true" : "false") + R"(}}],
         "on": {"FINISHED": "Done", "leave": "Away"}},
        {"name": "Away", "on": {"back": "Run"}}, {"name": "Done"}]})");
    engine::Fsm& script = MakeScript(name, name);
    Step();
    EXPECT_TRUE(RunsFor(script, 1.0f));
    // Each event gets its own frame, because "back" is listened for only in "Away", which the
    // machine must have reached first.
    script.SendEvent("leave");
    Step();
    script.SendEvent("back");
    Step();
    // Still waiting after 0.9 or 1.9 seconds, then done within 12 more frames. In the reset case
    // this fails if the first second was kept, since the wait would then end after 1.
    EXPECT_TRUE(RunsFor(script, c.secondVisit - 0.1f));
    Step(12);
    EXPECT_EQ(script.ActiveStateName(), "Done");
  }
}

TEST_F(StoryWaitsTest, WaitToGetItemCountsGainsOfAnySizeAndNoLosses) {
  engine::Fsm& script =
      MakeOneState(R"({"type": "WaitToGetItem", "fields": {"m_quantity": 5, "m_itemIdToCheck": "coin"}})");
  Step();
  EventBus& bus = EventBus::instance();
  // The two numbers are the quantity before and after, here from 10 down to 0.
  bus.Raise(InventoryEvent("coin", 10, 0, true));   // spent
  // The last flag is false as in a gain, so the loss can be told only from 3 going down to 2.
  bus.Raise(InventoryEvent("coin", 3, 2, false));   // the rollback at a death
  bus.Raise(InventoryEvent("heart", 0, 1, false));  // another item
  // The gains run 0 to 5, 5 to 10, 10 to 15 and 15 to 20. Each counts as one, whatever its size;
  // if coins were counted, the first alone would meet the quantity of 5.
  for (int gain = 0; gain < 4; ++gain) bus.Raise(InventoryEvent("coin", gain * 5, gain * 5 + 5, false));
  Step(2);
  EXPECT_EQ(script.ActiveStateName(), "Run") << "four gains so far";
  bus.Raise(InventoryEvent("coin", 20, 21, false));
  Step(2);
  EXPECT_EQ(script.ActiveStateName(), "Done");
}

TEST_F(StoryWaitsTest, WaitForEventFinishingAtOnceStillSendsItsTransitionOnEveryLaterMatch) {
  // The second action holds the state, so the early finish alone does not leave it.
  engine::fsm::FsmRuntime::Current().Library().AddText("listen", R"({"start": "Run", "states": [
      {"name": "Run", "actions": [
         {"type": "WaitForEventAction", "fields": {"m_eventId": "bell", "m_transitionToFire": "rang",
                                                   "m_finishImmediately": true}},
         {"type": "WaitForEventAction", "fields": {"m_eventId": "never"}}],
       "on": {"rang": "Rang"}},
      {"name": "Rang", "on": {"again": "Run"}}]})");
  engine::Fsm& script = MakeScript("listener", "listen");
  Step(2);
  EventBus& bus = EventBus::instance();
  bus.Raise(IdEvent("Bell"));   // the case counts
  Step(2);
  EXPECT_EQ(script.ActiveStateName(), "Run");
  // The second round shows that the wait listens again after the state has been left and entered
  // anew.
  for (int ring = 0; ring < 2; ++ring) {
    bus.Raise(IdEvent("bell"));
    Step(2);
    EXPECT_EQ(script.ActiveStateName(), "Rang") << "ring " << ring;
    script.SendEvent("again");
    Step(2);
  }
}

TEST_F(StoryWaitsTest, WaitForEnemyKillsMatchesAnyLetterCaseAndRewritesItsId) {
  // The id is bound to a variable and not written as plain text, so the test can see what the
  // action stores back into it.
  engine::fsm::FsmRuntime::Current().Library().AddText("kills", R"({"start": "Run",
      "variables": {"enemy": {"type": "string", "value": "Beetle"}},
      "states": [{"name": "Run", "actions": [{"type": "WaitForEnemyKills",
                    "fields": {"m_enemyId": {"var": "enemy"}, "m_quantityRequired": 2}}],
                  "on": {"FINISHED": "Done"}}, {"name": "Done"}]})");
  engine::Fsm& script = MakeScript("hunter", "kills");
  Step();
  EventBus& bus = EventBus::instance();
  // The bat does not count and "BEETLE" does, which leaves one of the two required kills open.
  bus.Raise(EnemyDiedEvent("bat"));
  bus.Raise(EnemyDiedEvent("BEETLE"));
  Step(2);
  EXPECT_EQ(script.ActiveStateName(), "Run");
  bus.Raise(EnemyDiedEvent("beetle"));
  Step(2);
  EXPECT_EQ(script.ActiveStateName(), "Done");
  // The variable began as "Beetle", so the action has written the lower-case form through its
  // field, and whatever reads the variable later gets that form.
  EXPECT_EQ(script.FindVariable("enemy")->Get<std::string>(), "beetle");
}

TEST_F(StoryWaitsTest, YesNoOpensItsMenuAnswersThroughTheModelAndClosesOnAnyWayOut) {
  MenuRequests& menus = engine::SceneObject::Create("Menus").AddComponent<MenuRequests>();
  m_engine.WakeTree(menus.Object());
  struct Case {
    const char* answer;   // "yes", "no", or another way out of the state
    const char* expected;
  };
  // The third case answers nothing and leaves by "fail", to show that the menu is closed even when
  // the question was never answered.
  const Case cases[] = {{"yes", "Yes"}, {"no", "No"}, {"leave", "Failed"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    menus.seen.clear();
    // The second action offers the way out that does not go through the menu: "leave" makes it
    // send "fail".
    engine::Fsm& script = MakeOneState(R"({"type": "YesNoAction", "fields": {"m_headerText": "Q", "m_messageText": "Go?"}},
        {"type": "WaitForEventAction", "fields": {"m_eventId": "leave", "m_transitionToFire": "fail"}})");
    Step(2);
    ASSERT_EQ(menus.seen, std::vector<std::string>{"YesNoMenu open"});
    // An assertion that stops the test, since the lines below read through this pointer.
    ASSERT_NE(menus.model, nullptr);
    EXPECT_EQ(menus.model->headerText(), "Q");
    EXPECT_EQ(menus.model->messageText(), "Go?");
    if (std::string(c.answer) == "leave") EventBus::instance().Raise(IdEvent("leave"));
    else menus.model->SetResponse(std::string(c.answer) == "yes");
    Step(2);
    EXPECT_EQ(script.ActiveStateName(), c.expected);
    // One close for each way out, never two; it carries the scrim flag, which the open does not.
    EXPECT_EQ(menus.seen, (std::vector<std::string>{"YesNoMenu open", "YesNoMenu close scrim"}));
    // The machine has left the question, so a late "yes" must not move it, not even in the case
    // that ended in "No".
    menus.model->SetResponse(true);   // a stale answer after the question is over
    Step(2);
    EXPECT_EQ(script.ActiveStateName(), c.expected);
    // The texts are emptied once the question is over, although the test still holds the model.
    EXPECT_EQ(menus.model->headerText(), "");
  }
}

TEST_F(StoryWaitsTest, WaitForQuibDeathFinishesAtHisDeathOnly) {
  engine::Fsm& script = MakeOneState(R"({"type": "WaitForQuibDeath"})");
  Step(2);
  EventBus& bus = EventBus::instance();
  // Another creature's death comes first, to show that the wait does not end at just any death.
  bus.Raise(EnemyDiedEvent("beetle"));
  Step(2);
  EXPECT_EQ(script.ActiveStateName(), "Run");
  // The event alone is enough: no hero was made in this test.
  bus.Raise(QuibDeathEvent({}));
  Step(2);
  EXPECT_EQ(script.ActiveStateName(), "Done");
}

/// The level as WaitForQuibInit asks after it: a universe whose active room may not be there yet.
struct RoomStub final : IPixelRoom {
  const std::vector<engine::Ref<IMovingPlatform>>& movingPlatforms() override { return platforms; }
  std::vector<engine::Ref<IMovingPlatform>> platforms;
};
struct UniverseStub final : engine::Component, IUniverse {
  IPixelRoom* activeRoom() const override { return room; }
  // Null until a test sets it, and not owned, so whoever sets it must keep the room alive or reset
  // it.
  IPixelRoom* room = nullptr;
};

TEST_F(StoryWaitsTest, WaitForQuibInitHoldsUntilTheHeroTheUniverseAndItsRoomAllExist) {
  engine::Fsm& script = MakeOneState(R"({"type": "WaitForQuibInit"})");
  Step(2);
  EXPECT_EQ(script.ActiveStateName(), "Run") << "nothing yet";
  // Made after the script began to wait, so the action has to look for the universe again in later
  // frames.
  UniverseStub& universe = engine::SceneObject::Create("Universe").AddComponent<UniverseStub>();
  Step(2);
  EXPECT_EQ(script.ActiveStateName(), "Run") << "no hero, no room";
  MakeTaggedQuib(1, 3);
  Step(2);
  EXPECT_EQ(script.ActiveStateName(), "Run") << "no active room";
  // With the hero and universe already there, the active room is the last condition, and setting
  // it alone ends the wait.
  RoomStub room;
  universe.room = &room;
  Step(2);
  EXPECT_EQ(script.ActiveStateName(), "Done");
  // The universe outlives this local room, so its pointer is taken back before the room goes.
  universe.room = nullptr;
}

TEST_F(StoryWaitsTest, WaitForRoomMatchesZoneSectionAndRoomInAnyLetterCase) {
  // Rooms name themselves by their object and its two parents; asleep, they only need to exist.
  auto makeRoom = [this](const char* zone, const char* section, const char* name) -> PixelRoom& {
    engine::SceneObject& z = m_engine.CreateObjectAsleep(zone);
    engine::SceneObject& s = m_engine.CreateObjectAsleep(section, &z);
    return m_engine.CreateObjectAsleep(name, &s).AddComponent<PixelRoom>();
  };
  // The first two rooms each differ from the wanted one in a single part, the zone or the room
  // name, so a match on the other parts is not enough.
  PixelRoom& otherZone = makeRoom("Cave", "Section1", "Room3");
  PixelRoom& otherRoom = makeRoom("Forest", "Section1", "Room2");
  // The parts are spelled in other cases than the script's fields, so only a comparison that
  // ignores case can match.
  PixelRoom& wanted = makeRoom("FOREST", "section1", "ROOM3");
  engine::Fsm& script = MakeOneState(R"({"type": "WaitForRoomAction",
      "fields": {"m_zoneName": "Forest", "m_sectionName": "Section1", "m_roomName": "Room3"}})");
  Step(2);
  EventBus& bus = EventBus::instance();
  // The cast gives the null the same type as the other entries, which the list in the loop needs.
  for (PixelRoom* room : {&otherZone, &otherRoom, static_cast<PixelRoom*>(nullptr)}) {
    // The null entry is raised as a change to no room, which must leave the script waiting.
    bus.Raise(RoomChangeEvent(room != nullptr ? engine::Ref<PixelRoom>(*room) : engine::Ref<PixelRoom>()));
    Step(2);
    EXPECT_EQ(script.ActiveStateName(), "Run");
  }
  bus.Raise(RoomChangeEvent(engine::Ref<PixelRoom>(wanted)));
  Step(2);
  EXPECT_EQ(script.ActiveStateName(), "Done");
}

}  // namespace
}  // namespace game
