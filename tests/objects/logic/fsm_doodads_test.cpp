// Level objects that carry a state machine: the one handed over by the placement, and the one the
// hero's entry switches on.
#include <gtest/gtest.h>

#include "core/contracts/i_quib.h"
#include "core/doodads/doodad_parameter_components.h"
#include "core/register_core_types.h"
#include "engine/core/reflect/type_registry.h"
#include "engine/fsm/fsm.h"
#include "engine/fsm/fsm_runtime.h"
#include "engine/fsm/machine.h"
#include "engine/fsm/register_fsm_types.h"
#include "objects/logic/fsm_doodad.h"
#include "objects/logic/fsm_trigger_doodad.h"
#include "objects/register_objects_types.h"
#include "tests/engine/physics/physics_scene.h"
#include "tests/support/log_capture.h"

namespace game {
namespace {

// Checks how level objects obtain and start a state machine. FsmDoodad takes the machine from the
// parameter passed to OnInit, while FsmTriggerDoodad finds one in its own hierarchy, keeps it
// switched off and starts it when the hero enters. FsmRoom supplies the scene, registered types
// and a one-state graph, and this stub marks a collider's object as the hero by carrying IQuib.
struct HeroStub final : engine::Component, IQuib {
  engine::Transform& quibTransform() const override { return GetTransform(); }
};

// One idle state: enough to see whether the machine has started.
constexpr const char* COUNTING_GRAPH = R"({"start": "Idle", "states": [{"name": "Idle"}]})";

struct FsmRoom {
  engine::test::PhysicsScene scene;

  // The graph is stored under the name \"idle\" before any object is built, because the tests'
  // machines refer to it by that name through SetGraph.
  FsmRoom() {
    engine::TypeRegistry& registry = scene.engine.Service<engine::TypeRegistry>();
    engine::RegisterFsmTypes(registry);
    RegisterCoreTypes(registry);
    RegisterObjectsTypes(registry);
    engine::fsm::FsmRuntime::Current().Library().AddText("idle", COUNTING_GRAPH);
  }

  // Hero and crate have the same box at the same place; apart from the object's name, only the
  // IQuib component tells them apart.
  engine::BoxCollider& Toucher(bool hero) {
    engine::BoxCollider& box = scene.Box(hero ? "Quib" : "Crate", {0, 0, 0}, {1, 1, 1});
    if (hero) box.Object().AddComponent<HeroStub>();
    return box;
  }

  /// A trigger with the machine on a child, or on the trigger's own object.
  FsmTriggerDoodad& Trigger(bool machineOnChild) {
    // Built asleep so that collider, machine and trigger are all in place when the tree wakes;
    // OnInit follows the waking.
    engine::SceneObject& root = scene.engine.CreateObjectAsleep("FsmTrigger");
    root.AddComponent<engine::BoxCollider>().SetIsTrigger(true);
    engine::SceneObject& holder = machineOnChild ? scene.engine.CreateObjectAsleep("Patrol", &root) : root;
    holder.AddComponent<engine::Fsm>().SetGraph("idle");
    FsmTriggerDoodad& trigger = root.AddComponent<FsmTriggerDoodad>();
    scene.engine.WakeTree(root);
    trigger.OnInit(nullptr);
    return trigger;
  }
};

TEST(FsmDoodads, TheStateMachineIsTheParametersOneOrNone) {
  FsmRoom room;
  engine::SceneObject& placement = room.scene.engine.CreateObjectAsleep("Placement");
  placement.AddComponent<engine::Fsm>().SetGraph("idle");
  // The parameter sits on the same object as the machine, and that machine is the one the doodad
  // is expected to report.
  FsmParameter& parameter = placement.AddComponent<FsmParameter>();
  room.scene.engine.WakeTree(placement);
  FsmDoodad& doodad = room.scene.Object("Ghost").AddComponent<FsmDoodad>();

  const std::vector<DoodadParameters*> with{&parameter};
  doodad.OnInit(&with);
  EXPECT_EQ(doodad.stateMachine(), placement.GetComponent<engine::Fsm>());

  // A later activation without the parameter forgets the machine instead of keeping a stale one.
  const std::vector<DoodadParameters*> without;
  doodad.OnInit(&without);
  EXPECT_EQ(doodad.stateMachine(), nullptr);
}

TEST(FsmDoodads, TheTriggersChildMachineStartsOnTheHerosEntryOnly) {
  FsmRoom room;
  FsmTriggerDoodad& trigger = room.Trigger(true);
  engine::SceneObject& patrol = trigger.m_stateMachine.Get()->Object();
  // A frame runs before each check, so a machine that started late would be noticed too.
  room.scene.engine.Frame(1.0 / 60.0);
  EXPECT_FALSE(patrol.ActiveSelf()) << "switched off at creation";

  // The entry is reported by a direct call, so the result does not depend on the physics step
  // finding a contact.
  trigger.OnTriggerEnter(room.Toucher(false));
  room.scene.engine.Frame(1.0 / 60.0);
  EXPECT_FALSE(patrol.ActiveSelf()) << "only the hero starts it";

  trigger.OnTriggerEnter(room.Toucher(true));
  room.scene.engine.Frame(1.0 / 60.0);
  // Three things must hold: the child is active, its graph has been built into a machine, and that
  // machine has entered its start state.
  ASSERT_TRUE(patrol.IsActiveInHierarchy());
  ASSERT_NE(trigger.m_stateMachine.Get()->Machine(), nullptr);
  EXPECT_EQ(trigger.m_stateMachine.Get()->ActiveStateName(), "Idle");
}

TEST(FsmDoodads, AMachineOnTheTriggerItselfWarnsAndSwitchesTheTriggerOff) {
  FsmRoom room;
  // The capture must exist before the trigger is built, since the warning comes while the trigger
  // is being woken and initialised.
  engine::test::LogCapture log;
  FsmTriggerDoodad& trigger = room.Trigger(false);
  EXPECT_TRUE(log.HasContaining(engine::LogLevel::Warning, "should be on a child object"));
  // Machine and trigger share one object here, so switching off the machine's object takes the
  // trigger with it.
  EXPECT_FALSE(trigger.Object().ActiveSelf());
}

}  // namespace
}  // namespace game
