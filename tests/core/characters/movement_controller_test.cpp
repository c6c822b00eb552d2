/*
 * Checks how a character's movement controller drives its state machine: Init switches the machine
 * on and sends START, Kill sends death, and DeathComplete passes the end of a death up to the
 * character above. The small graph turns each event into a state that can be read by name. START
 * and death are global there, so they are taken from whatever state is active. The tests run a
 * frame after each change before they read the state.
 */
#include "core/characters/movement_controller.h"

#include <gtest/gtest.h>

#include "core/base/pool/template_pool.h"
#include "core/base/register_core_base_types.h"
#include "core/register_core_types.h"
#include "engine/core/engine.h"
#include "engine/core/reflect/type_registry.h"
#include "engine/core/register_core_types.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/scene/transform.h"
#include "engine/fsm/fsm.h"
#include "engine/fsm/fsm_runtime.h"
#include "engine/fsm/register_fsm_types.h"
#include "tests/core/characters/character_stubs.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/log_capture.h"

namespace game {
namespace {

using engine::LogLevel;

/// Counts the movement contract's events as states: each "START" and "death" enters a fresh state.
constexpr const char* GRAPH = R"({"start": "Fresh", "globals": {"START": "Started", "death": "Dead"}, "states": [
    {"name": "Fresh", "actions": []},
    {"name": "Started", "actions": [], "on": {"again": "Started"}},
    {"name": "Dead", "actions": []}]})";

class MovementControllerTest : public engine::test::EngineTest {
protected:
  // The types and the graph must be registered before Character() runs, because it adds an Fsm and
  // picks the graph by the name "movement".
  MovementControllerTest() {
    engine::TypeRegistry& registry = m_engine.Service<engine::TypeRegistry>();
    engine::RegisterFsmTypes(registry);
    RegisterCoreBaseTypes(registry);
    game::RegisterCoreTypes(registry);
    engine::fsm::FsmRuntime::Current().Library().AddText("movement", GRAPH);
  }

  MovementController& Character(engine::SceneObject* parent = nullptr) {
    // Made asleep so that the Fsm is there when the controller wakes and looks for it. Otherwise
    // the controller would log the error that the test without a machine expects.
    engine::SceneObject& o = m_engine.CreateObjectAsleep("enemy", parent);
    o.AddComponent<engine::Fsm>().SetGraph("movement");
    // Off the origin on purpose, so that the move to (0, 0, 0) made by Init can be seen.
    o.GetTransform().SetLocalPosition({2, 3, 0});
    MovementController& m = o.AddComponent<MovementController>();
    m_engine.WakeTree(o);
    return m;
  }
};

TEST_F(MovementControllerTest, InitStartsTheMachineAndKillSendsDeathWithoutStoppingIt) {
  MovementController& m = Character();
  engine::Fsm& machine = *m.fsm();
  EXPECT_FALSE(machine.IsEnabled()) << "disabled at creation";
  EXPECT_TRUE(machine.restartOnEnable());

  m.Init();
  Step();
  EXPECT_TRUE(machine.IsEnabled());
  EXPECT_EQ(machine.ActiveStateName(), "Started");
  EXPECT_EQ(m.GetTransform().LocalPosition(), engine::Vec3(0, 0, 0));

  m.Kill();
  Step();
  EXPECT_EQ(machine.ActiveStateName(), "Dead");
  EXPECT_TRUE(machine.IsEnabled()) << "Kill leaves the machine running";
  m.Init();
  Step();
  EXPECT_EQ(machine.ActiveStateName(), "Started");
  // A restart would pass through Fresh and leave that as the previous state. Dead shows that START
  // went straight to the machine Kill had left running.
  EXPECT_EQ(machine.PreviousStateName(), "Dead") << "START reached the running machine; no restart";
}

TEST_F(MovementControllerTest, APooledCharacterRestartsItsMachineWhenTakenAgain) {
  MovementController& m = Character();
  m.Init();
  Step();
  m.Object().SetActive(false);  // back in the pool
  m.Object().SetActive(true);   // taken again
  // Init hasn't run again yet, so the machine is back in Fresh. Reaching Started takes the START
  // that the next Init sends.
  Step();
  EXPECT_EQ(m.fsm()->ActiveStateName(), "Fresh") << "restarted from its start state";
  m.Init();
  Step();
  EXPECT_EQ(m.fsm()->ActiveStateName(), "Started");
}

TEST_F(MovementControllerTest, WithoutAMachineLogsTheError) {
  engine::test::LogCapture log;
  MovementController& m = m_engine.CreateObject("stray").AddComponent<MovementController>();
  EXPECT_TRUE(log.HasContainingAll(
      LogLevel::Error, {"} The MovementController on stray could not find the required Fsm FSM."}));
  m.Init();  // nothing to start; no crash
  m.Kill();
}

TEST_F(MovementControllerTest, TheEndOfADeathReachesTheCharacterAboveIt) {
  engine::SceneObject& enemy = m_engine.CreateObject("enemy");
  test::StubCharacter& character = enemy.AddComponent<test::StubCharacter>();
  // The controller sits on a child object and the character on its parent, so the lookup has to go
  // up the tree.
  MovementController& m = Character(&enemy);
  EXPECT_EQ(m.character(), &character);
  m.DeathComplete();
  EXPECT_EQ(character.deathsCompleted, 1);

  MovementController& stray = Character();
  EXPECT_EQ(stray.character(), nullptr);
  stray.DeathComplete();  // no character: nothing
}

}  // namespace
}  // namespace game
