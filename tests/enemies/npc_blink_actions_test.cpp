// The actions that start and stop an enemy's blink.
#include <gtest/gtest.h>

#include "tests/enemies/enemy_fixture.h"
#include "world/scene/blink.h"

namespace game {
namespace {

// Each test puts an enemy with a Blink on a small graph whose two actions reach that Blink through
// the "blinker" variable, then checks the Blink and the name of the active state. m_blink holds
// the Blink of the latest MakeBlinker call.
class NpcBlinkActionsTest : public test::EnemyTest {
protected:
  NpcBlinkActionsTest() {
    // "Lit" is reached only through FINISHED, so a machine found there shows that BlinkAction has
    // ended; "Done" shows the same for StopBlinkAction.
    engine::fsm::FsmRuntime::Current().Library().AddText("blinking", R"({"start": "Start",
        "variables": {"blinker": {"type": "object"}},
        "globals": {"START": "Blinking", "death": "Done"},
        "states": [{"name": "Start"},
                   {"name": "Blinking", "actions": [{"type": "BlinkAction", "fields": {
                        "blinker": {"var": "blinker"}, "blinkDuration": 5, "blinkDelay": 0.5,
                        "overrideSpeed": true, "speedOverride": 10}}],
                    "on": {"FINISHED": "Lit"}},
                   {"name": "Lit", "on": {"stop": "Stopping"}},
                   {"name": "Stopping", "actions": [{"type": "StopBlinkAction", "fields": {"blinker": {"var": "blinker"}}}],
                    "on": {"FINISHED": "Done"}},
                   {"name": "Done"}]})");
  }
  /// An enemy with a blink on its root; the graph's "blinker" names it unless `named` is false.
  Npc& MakeBlinker(bool named = true) {
    Options o;
    o.graph = "blinking";
    Npc& npc = MakeEnemy(o);
    m_blink = &npc.Object().AddComponent<Blink>();
    // The variable is declared without a value, so skipping this leaves both actions without an
    // object to work on.
    if (named) {
      MachineOf(npc).FindVariable("blinker")->Set(
          engine::fsm::ObjectValue{engine::Ref<engine::SceneObject>(npc.Object()), {}});
    }
    return npc;
  }
  static engine::Fsm& MachineOf(Npc& npc) { return *npc.movementController()->movementFsm(); }
  Blink* m_blink = nullptr;
};

TEST_F(NpcBlinkActionsTest, ABlinkStartsAfterItsDelayInGameTimeAtItsOwnSpeedAndStopsOnRequest) {
  Npc& npc = MakeBlinker();
  Step();
  WaitGame(0.4f);
  // Paused time is no part of the delay.
  m_manager->Pause(true);
  // Thirty frames are half a second at 60 a second. If they counted, 0.4 + 0.5 would pass the 0.5
  // delay and the blink would already be active.
  Step(30);
  m_manager->Pause(false);
  EXPECT_FALSE(m_blink->isActive());
  // 0.4 + 0.15 = 0.55 seconds of game time, just past the delay of 0.5.
  WaitGame(0.15f);
  Step();
  EXPECT_TRUE(m_blink->isActive());
  EXPECT_EQ(m_blink->blinkSpeed, 10.0f);
  EXPECT_EQ(MachineOf(npc).ActiveStateName(), "Lit");

  MachineOf(npc).SendEvent("stop");
  Step();
  EXPECT_FALSE(m_blink->isActive());
  EXPECT_EQ(MachineOf(npc).ActiveStateName(), "Done");
}

TEST_F(NpcBlinkActionsTest, AnUnnamedBlinkerIsOneErrorAndTheActionsFinish) {
  engine::test::LogCapture log;
  Npc& npc = MakeBlinker(false);
  Step();
  WaitGame(0.6f);
  Step();
  EXPECT_EQ(MachineOf(npc).ActiveStateName(), "Lit");
  MachineOf(npc).SendEvent("stop");
  Step();
  EXPECT_EQ(MachineOf(npc).ActiveStateName(), "Done");
  const auto errors = log.Texts(engine::LogLevel::Error);
  // One error for each of the two actions, in the order their states were entered. Each text holds
  // graph/state/action.field, so a graph's author can find the place.
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("blinking/Blinking/BlinkAction.blinker"), std::string::npos) << errors[0];
  EXPECT_NE(errors[1].find("blinking/Stopping/StopBlinkAction.blinker"), std::string::npos) << errors[1];
}

}  // namespace
}  // namespace game
