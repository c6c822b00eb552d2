// Room objects handed to a placed enemy through its machine's object variables: written before the
// machine starts, and a name the graph does not declare as an object variable is reported, not guessed.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "enemies/core/fsm_object_variables_parameter.h"
#include "engine/fsm/fsm.h"
#include "engine/fsm/variable.h"
#include "tests/enemies/actions/enemy_action_fixture.h"
#include "tests/support/log_capture.h"

namespace game {
namespace {

// Builds an enemy whose graph declares variables of several types, hands it a placement that pairs
// variable names with room objects, then reads the machine's variables back. Placement makes the
// parameter component, Place spawns the enemy with it and runs one step, and ObjectIn fetches what
// a variable holds. The tests cover entries that match object variables, and a mix of bad entries
// with a good one.
class FsmObjectVariablesParameterTest : public test::EnemyActionTest {
protected:
  FsmObjectVariablesParameterTest() {
    // Only "corner" and "spare" are single-object variables. "speed" and "points" exist under
    // other types, so an entry naming them finds a variable that cannot take one object.
    engine::fsm::FsmRuntime::Current().Library().AddText("arena enemy", R"({"start": "Init",
        "variables": {"corner": {"type": "object"}, "spare": {"type": "object"}, "speed": {"type": "float", "value": 2},
                      "points": {"type": "object[]"}},
        "globals": {"START": "Alive", "death": "Dead"},
        "states": [{"name": "Init"}, {"name": "Alive"}, {"name": "Dead", "ignoreGlobals": true}]})");
  }

  /// A placement named "BossPlacement" carrying the parameter with `entries`.
  FsmObjectVariablesParameter& Placement(std::vector<FsmObjectVariablesParameter::Entry> entries) {
    engine::SceneObject& placement = m_engine.CreateObject("BossPlacement");
    auto& parameter = placement.AddComponent<FsmObjectVariablesParameter>();
    parameter.m_variables = std::move(entries);
    return parameter;
  }

  Npc& Place(FsmObjectVariablesParameter& parameter) {
    Options o;
    o.graph = "arena enemy";
    std::vector<DoodadParameters*> parameters{&parameter};
    Npc& npc = MakeEnemy<Npc>(o, &parameters);
    Step();
    return npc;
  }

  // The lookup result is dereferenced unchecked, so the name must be one the graph declares, with
  // type "object".
  static engine::SceneObject* ObjectIn(Npc& npc, const char* name) {
    return MachineOf(npc).FindVariable(name)->Get<engine::fsm::ObjectValue>().object.Get();
  }
};

TEST_F(FsmObjectVariablesParameterTest, EachEntryLandsInTheMachineVariableOfItsName) {
  engine::SceneObject& corner = Point("TopLeft", {-8, 10});
  engine::SceneObject& spare = Point("Spare", {8, 10});
  Npc& npc = Place(Placement({{"corner", engine::Ref<engine::SceneObject>(&corner)},
                              {"spare", engine::Ref<engine::SceneObject>(&spare)}}));
  EXPECT_EQ(ObjectIn(npc, "corner"), &corner);
  EXPECT_EQ(ObjectIn(npc, "spare"), &spare);
  // The room object stays where the room has it while the enemy moves.
  npc.GetTransform().SetPosition({3, 3, 0});
  // The enemy now stands at x 3, so -8 shows the variable still refers to the room's own object.
  EXPECT_FLOAT_EQ(ObjectIn(npc, "corner")->GetTransform().Position().x, -8.0f);
}

TEST_F(FsmObjectVariablesParameterTest, AMissingOrNonObjectVariableIsOneErrorEachAndTheRestAreWritten) {
  engine::SceneObject& corner = Point("TopLeft", {-8, 10});
  const engine::Ref<engine::SceneObject> ref(&corner);
  engine::test::LogCapture log;
  // The valid "corner" comes last, so it is written only if the three bad entries before it do not
  // end the work.
  Npc& npc = Place(Placement({{"cornr", ref}, {"speed", ref}, {"points", ref}, {"corner", ref}}));

  EXPECT_EQ(ObjectIn(npc, "corner"), &corner);
  // Still the graph's starting value.
  EXPECT_FLOAT_EQ(MachineOf(npc).FindVariable("speed")->Get<float>(), 2.0f);
  for (const char* name : {"\"cornr\"", "\"speed\"", "\"points\""}) {
    EXPECT_EQ(CountContaining(log, engine::LogLevel::Error, name), 1) << name;
  }
  // Three bad entries give three errors, each naming the placement and the graph; "corner" adds
  // none.
  EXPECT_EQ(CountContaining(log, engine::LogLevel::Error, "BossPlacement"), 3);
  EXPECT_EQ(CountContaining(log, engine::LogLevel::Error, "arena enemy"), 3);
}

}  // namespace
}  // namespace game
