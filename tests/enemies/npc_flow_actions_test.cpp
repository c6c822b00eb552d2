// The enemy actions that wait, count and branch.
#include <gtest/gtest.h>

#include "core/base/game_time.h"
#include "core/controllers/base_controller.h"
#include "tests/enemies/enemy_fixture.h"

namespace game {
namespace {

class NpcFlowActionsTest : public test::EnemyTest {
protected:
  /// "On" holds `actions`; it is left on "leave" (back on "back") and for "Done" when it finishes or on
  /// "grounded".
  Npc& Run(const std::string& actions, engine::Vec2 at = {4, 1}) {
    const std::string graph = "flow " + std::to_string(m_graphs++);
    engine::fsm::FsmRuntime::Current().Library().AddText(
        graph, R"({"start": "Start", "globals": {"START": "On", "death": "Done"},
            "variables": {"count": {"type": "int", "value": 3}},
            "states": [{"name": "Start"}, {"name": "On", "actions": )" +
                   actions + R"(, "on": {"leave": "Off", "FINISHED": "Done", "grounded": "Done"}},
                       {"name": "Off", "on": {"back": "On"}}, {"name": "Done"}]})");
    Options o;
    o.graph = graph;
    o.at = at;
    Npc& npc = MakeEnemy(o);
    Step();
    return npc;
  }
  static engine::Fsm& MachineOf(Npc& npc) { return *npc.movementController()->movementFsm(); }
  /// Game seconds until the machine is in "Done" (-1 when it is not within 5 s).
  float SecondsUntilDone(Npc& npc) {
    const float from = GameTime::gameTime();
    if (!StepUntil([&] { return MachineOf(npc).ActiveStateName() == "Done"; }, 300)) return -1;
    return GameTime::gameTime() - from;
  }
  int m_graphs = 0;
};

TEST_F(NpcFlowActionsTest, AWaitLeftEarlyResumesOnlyWhenItPreservesItsTime) {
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
    EXPECT_NEAR(SecondsUntilDone(npc), c.remaining, 2.5f / 60);
  }
}

TEST_F(NpcFlowActionsTest, AnUnsetWaitEndsAtOnce) {
  Npc& npc = Run(R"([{"type": "NpcWaitAction"}])");
  EXPECT_EQ(MachineOf(npc).ActiveStateName(), "Done");
}

TEST_F(NpcFlowActionsTest, AFallingEnemyIsGroundedOnItsFirstFrameOnTheFloor) {
  Npc& npc = Run(R"([{"type": "WaitForIsGroundedAction"}])", {4, 3});
  BaseController* controller = npc.movementController()->controller();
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
  EXPECT_EQ(MachineOf(npc).FindVariable("count")->Get<int>(), 4);
}

}  // namespace
}  // namespace game
