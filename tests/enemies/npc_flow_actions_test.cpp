// The enemy actions that wait, count and branch.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "core/base/game_time.h"
#include "core/controllers/base_controller.h"
#include "objects/paths/waypoint_manager.h"
#include "tests/enemies/enemy_fixture.h"

namespace game {
namespace {

// Run builds a graph around the given actions and steps once, entering "On". The active state then
// tells how the actions ended: "Done" for a finish or "grounded", "Off" for an exit the test asked
// for.
class NpcFlowActionsTest : public test::EnemyTest {
protected:
  /// "On" holds `actions`; it is left on "leave" (back on "back") and for "Done" when it finishes or on
  /// "grounded".
  Npc& Run(const std::string& actions, engine::Vec2 at = {4, 1},
           const std::function<void(engine::Fsm&)>& beforeStart = {}) {
    // The running number keeps each call's graph, with its own "count" and "path" variables, apart
    // from the earlier ones.
    const std::string graph = "flow " + std::to_string(m_graphs++);
    engine::fsm::FsmRuntime::Current().Library().AddText(
        graph, R"({"start": "Start", "globals": {"START": "On", "death": "Done"},
            "variables": {"count": {"type": "int", "value": 3}, "path": {"type": "object"}},
            "states": [{"name": "Start"}, {"name": "On", "actions": )" +
                   actions + R"(, "on": {"leave": "Off", "FINISHED": "Done", "grounded": "Done"}},
                       {"name": "Off", "on": {"back": "On"}}, {"name": "Done"}]})");
    Options o;
    o.graph = graph;
    o.at = at;
    Npc& npc = MakeEnemy(o);
    // Runs after the enemy exists but before its first step, the last moment to fill a variable
    // that an action reads on entry.
    if (beforeStart) beforeStart(MachineOf(npc));
    Step();
    return npc;
  }
  static engine::Fsm& MachineOf(Npc& npc) { return *npc.movementController()->movementFsm(); }
  /// Game seconds until the machine is in "Done" (-1 when it is not within 5 s).
  float SecondsUntilDone(Npc& npc) {
    // Time is taken from the game clock, so paused frames add nothing. The -1 is far outside the
    // tolerance around either expected time, so a wait that never ends fails the check that uses
    // it.
    const float from = GameTime::gameTime();
    if (!StepUntil([&] { return MachineOf(npc).ActiveStateName() == "Done"; }, 300)) return -1;
    return GameTime::gameTime() - from;
  }
  int m_graphs = 0;
};

TEST_F(NpcFlowActionsTest, AWaitLeftEarlyResumesOnlyWhenItPreservesItsTime) {
  // Both cases leave a 2 second wait after 1.5 seconds. Preserved, 2 - 1.5 = 0.5 seconds remain on
  // return; otherwise the full 2 seconds run again.
  struct Case {
    bool preserve;
    float remaining;
  };
  for (const Case c : {Case{true, 0.5f}, Case{false, 2.0f}}) {
    SCOPED_TRACE(c.preserve ? "preserving" : "starting over");
    Npc& npc = Run(std::string(R"([{"type": "NpcWaitAction", "fields": {"m_waitSeconds": 2, "preserveTimeUntilCompleted": )") +
                   (c.preserve ? "true" : "false") + "}}]");
    WaitGame(1.5f);
    MachineOf(npc).SendEvent("leave");
    Step();
    // Paused frames count for nothing.
    m_manager->Pause(true);
    Step(30);
    m_manager->Pause(false);
    MachineOf(npc).SendEvent("back");
    Step();
    // Two and a half frames of slack, about 0.04 seconds, take up the single steps spent on
    // entering, leaving and coming back.
    EXPECT_NEAR(SecondsUntilDone(npc), c.remaining, 2.5f / 60);
  }
}

TEST_F(NpcFlowActionsTest, AnUnsetWaitEndsAtOnce) {
  Npc& npc = Run(R"([{"type": "NpcWaitAction"}])");
  // Run takes one step only, so the wait must finish in the very frame it was entered.
  EXPECT_EQ(MachineOf(npc).ActiveStateName(), "Done");
}

TEST_F(NpcFlowActionsTest, AFallingEnemyIsGroundedOnItsFirstFrameOnTheFloor) {
  // Starts at height 3 instead of the usual 1, so there is a fall to wait through.
  Npc& npc = Run(R"([{"type": "WaitForIsGroundedAction"}])", {4, 3});
  BaseController* controller = npc.movementController()->controller();
  // -1 means not seen yet. The loop ends at the first "Done", or after 120 frames if the enemy
  // never lands.
  int firstGround = -1, firstDone = -1;
  for (int frame = 0; frame < 120 && firstDone < 0; ++frame) {
    Step();
    if (firstGround < 0 && controller->hitBelow()) firstGround = frame;
    if (MachineOf(npc).ActiveStateName() == "Done") firstDone = frame;
  }
  ASSERT_GT(firstGround, 0);   // it fell for a while, hearing "wait"
  // The frame hook reads the contact of the physics step before it: the same frame or the next.
  EXPECT_GE(firstDone, firstGround);
  EXPECT_LE(firstDone, firstGround + 1);
  EXPECT_LT(npc.GetTransform().Position().y, 1.0f);
}

TEST_F(NpcFlowActionsTest, CountersStepTheirVariable) {
  Npc& npc = Run(R"([{"type": "IncrementIntValue", "fields": {"intVariable": {"var": "count"}}},
                     {"type": "IncrementIntValue", "fields": {"intVariable": {"var": "count"}}},
                     {"type": "DecrementIntValue", "fields": {"intVariable": {"var": "count"}}}])");
  // The graph starts the variable at 3: 3 + 1 + 1 - 1 = 4.
  EXPECT_EQ(MachineOf(npc).FindVariable("count")->Get<int>(), 4);
}

TEST_F(NpcFlowActionsTest, AOneStepActionActsOnEntryOnExitOrBothAsItsGraphSays) {
  using Read = std::function<int(Npc&)>;
  const Read count = [](Npc& n) { return MachineOf(n).FindVariable("count")->Get<int>(); };
  const Read spikey = [](Npc& n) { return n.isSpikey() ? 1 : 0; };
  struct Case {
    std::string actions;
    Read read;
    int afterEntry;
    int afterExit;
  };
  // A long wait beside each keeps the state until the test leaves it.
  const std::string wait = R"(, {"type": "NpcWaitAction", "fields": {"m_waitSeconds": 100}}])";
  // Left open on purpose, inside "fields": each case either closes it with two braces or adds
  // further fields first. `wait` then begins with the comma and ends with the bracket that
  // completes the list.
  const std::string increment = R"([{"type": "IncrementIntValue", "fields": {"intVariable": {"var": "count"})";
  // From a count of 3, the default acts on entry only (4, 4), exit only gives 3 then 4, and both
  // give 4 then 5. The last row does the same for a flag, read as 1 or 0: still spikey after
  // entry, no longer after exit.
  const Case cases[] = {
      {increment + "}}" + wait, count, 4, 4},
      {increment + R"(, "executeOnEnter": false, "executeOnExit": true}})" + wait, count, 3, 4},
      {increment + R"(, "executeOnExit": true}})" + wait, count, 4, 5},
      {R"([{"type": "NpcSetSpikey", "fields": {"isSpikey": false, "executeOnEnter": false, "executeOnExit": true}})" +
           wait,
       spikey, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.actions);
    Npc& npc = Run(c.actions);
    EXPECT_EQ(c.read(npc), c.afterEntry);
    MachineOf(npc).SendEvent("leave");
    Step();
    // Shows that the exit came from "leave" and not from a finished action, which would have led
    // to "Done".
    EXPECT_EQ(MachineOf(npc).ActiveStateName(), "Off");
    EXPECT_EQ(c.read(npc), c.afterExit);
  }
}

TEST_F(NpcFlowActionsTest, TheArtTurnsExactlyItsAmountOverUnevenFrames) {
  Npc& npc = Run(R"([{"type": "NpcRotateArtAction",
                      "fields": {"m_rotateTimeInSeconds": 1, "m_rotateAmountInDegrees": 90}}])");
  engine::Transform& art = npc.characterAnimation()->transform();
  // The five frames add up to 0.106 seconds, so one second takes about 47 of them and its end need
  // not fall on a frame's edge. The last frame's turn has to be cut to what is left, or the art
  // would end beyond 90 degrees.
  const double deltas[] = {0.011, 0.027, 0.019, 0.033, 0.016};
  int frames = 0;
  while (MachineOf(npc).ActiveStateName() != "Done" && frames < 200) Step(1, deltas[frames++ % 5]);
  ASSERT_EQ(MachineOf(npc).ActiveStateName(), "Done");
  EXPECT_GT(frames, 30);   // it turned over the second, not at once
  // After a quarter turn the art's right axis is vertical, so x is near 0 and y near 1 or -1. The
  // angle checked below settles the size of the turn.
  const engine::Vec3 right = art.Right();
  EXPECT_NEAR(right.x, 0.0f, 1e-5f);
  EXPECT_NEAR(std::fabs(right.y), 1.0f, 1e-5f);
  EXPECT_NEAR(art.EulerAngles().z, 90.0f, 1e-3f);
}

TEST_F(NpcFlowActionsTest, APathRunByTheGraphStopsWhenItEndsOrItsStateIsLeft) {
  struct Case {
    const char* what;
    bool leaveEarly;
    const char* state;
  };
  // Both ways out must stop the path: the state's exit before the end, and the path's own end,
  // which finishes the action and leads to "Done".
  for (const Case c : {Case{"left early", true, "Off"}, Case{"run to its end", false, "Done"}}) {
    SCOPED_TRACE(c.what);
    engine::SceneObject& mover = m_engine.CreateObject("Mover");
    // Created asleep and woken only after the points, edge and moving object are set, so the path
    // starts with its data complete.
    engine::SceneObject& pathObject = m_engine.CreateObjectAsleep("Path");
    for (int i = 0; i < 2; ++i)
      m_engine.CreateObjectAsleep("P" + std::to_string(i), &pathObject).GetTransform().SetPosition({float(i * 4), 8, 0});
    WaypointManager& path = pathObject.AddComponent<WaypointManager>();
    path.wrapMode = WaypointWrapMode::once;
    path.playOnStart = false;
    path.waypoints = std::vector<Waypoint>(2);
    // The edge begins at speed 1, so the 8 read later can only have come from the action's "speed"
    // field.
    path.waypointEdges = {WaypointEdge{"", 1.0f}};
    path.movingObject = engine::Ref<engine::SceneObject>(mover);
    m_engine.WakeTree(pathObject);

    Npc& npc = Run(R"([{"type": "PlayWaypointManagerAction", "fields": {"waypointManager": {"var": "path"}, "speed": 8}}])",
                   {4, 1}, [&](engine::Fsm& fsm) {
                     // The graph names the path through a variable. It is set before the first
                     // step because the action looks for its path as soon as "On" is entered.
                     fsm.FindVariable("path")->Set(engine::fsm::ObjectValue{engine::Ref<engine::SceneObject>(pathObject), {}});
                   });
    EXPECT_TRUE(path.isPlaying());
    EXPECT_EQ(path.waypointEdges[0].speed, 8.0f);
    if (c.leaveEarly) {
      WaitGame(0.1f);
      MachineOf(npc).SendEvent("leave");
      Step();
    } else {
      StepUntil([&] { return MachineOf(npc).ActiveStateName() == "Done"; }, 120);
    }
    EXPECT_EQ(MachineOf(npc).ActiveStateName(), c.state);
    EXPECT_FALSE(path.isPlaying());
    // Both flags must be down: the path is neither moving nor still marked as started.
    EXPECT_FALSE(path.isStarted());
  }
}

}  // namespace
}  // namespace game
