// Sub-machines: a graph that runs inside a state of another.
#include "tests/engine/fsm/fsm_test_support.h"

namespace fsmtest {
namespace {

class SubMachine : public FsmFixture {
protected:
  void SetUp() override {
    FsmFixture::SetUp();
    AddGraph("swim", R"({"start": "Float", "variables": {"depth": {"type": "float", "value": 2}}, "states": [
        {"name": "Float", "actions": [{"type": "Record", "fields": {"name": "float"}}], "on": {"dive": "Dive"}},
        {"name": "Dive", "actions": [{"type": "Record", "fields": {"name": "dive", "enterSends": "waterExit"}}]}]})");
    AddGraph("hero", R"({"start": "Idle", "variables": {"speed": {"type": "float", "value": 4}}, "states": [
        {"name": "Idle", "on": {"waterEnter": "Swim"}},
        {"name": "Swim", "subMachine": "swim",
         "actions": [{"type": "Record", "fields": {"name": "swim"}}, {"type": "Record", "fields": {"name": "swim2"}}],
         "on": {"waterExit": "Idle", "dive": "Idle"}}]})");
  }
};

TEST_F(SubMachine, RunsInsideItsHostState) {
  Machine& m = Make("hero");
  EXPECT_EQ(Take(), "swim.prepare swim2.prepare float.prepare dive.prepare");
  m.SendEvent("waterEnter");
  Step(m);
  // The child starts right after the host's enter hooks, in the same tick.
  EXPECT_EQ(Take(), "swim.enter swim2.enter float.enter swim.late swim2.late float.late");
  ASSERT_NE(m.ActiveSubMachine(), nullptr);
  EXPECT_EQ(m.ActiveSubMachine()->ActiveStateName(), "Float");
  Step(m);
  EXPECT_EQ(Take(), "swim.update swim2.update float.update swim.late swim2.late float.late");

  // An event sent to the parent is not passed down: "dive" ends the host state instead.
  m.SendEvent("dive");
  Step(m);
  // The child is exited before the host's actions.
  EXPECT_EQ(Take(), "float.exit swim.exit swim2.exit");
  EXPECT_EQ(m.ActiveStateName(), "Idle");
  EXPECT_EQ(m.ActiveSubMachine(), nullptr);
}

TEST_F(SubMachine, AnEventTheChildDoesNotHandleEndsTheHostState) {
  Machine& m = Make("hero");
  m.SendEvent("waterEnter");
  Step(m);
  Take();
  m.ActiveSubMachine()->SendEvent("dive");   // code talks to the child directly
  Step(m);
  // Dive sends "waterExit", which the child has no transition for: it goes up and ends Swim.
  // The child ticks after the host's actions.
  EXPECT_EQ(Take(), "swim.update swim2.update float.exit dive.enter dive.exit swim.exit swim2.exit");
  EXPECT_EQ(m.ActiveStateName(), "Idle");
}

TEST_F(SubMachine, VariablesFallBackToTheHost) {
  Machine& m = Make("hero");
  m.SendEvent("waterEnter");
  Step(m);
  Machine* child = m.ActiveSubMachine();
  ASSERT_NE(child, nullptr);
  ASSERT_NE(child->FindVariable("depth"), nullptr);
  Variable* speed = child->FindVariable("speed");
  ASSERT_NE(speed, nullptr);
  EXPECT_EQ(speed, m.FindVariable("speed"));
  EXPECT_EQ(m.FindVariable("depth"), nullptr);   // the parent does not see the child's
}

TEST_F(SubMachine, AskingASubMachineForPhysicsStepsSwitchesThemOnForTheWholeMachine) {
  Machine& m = Make("hero");
  m.SendEvent("waterEnter");
  Step(m);
  Machine* child = m.ActiveSubMachine();
  ASSERT_NE(child, nullptr);
  child->SetHandlesPhysicsStep(true);   // as a character action of the child does when prepared
  EXPECT_TRUE(m.handlesPhysicsStep());
  Take();
  m.RunTick(Tick::Fixed);
  EXPECT_EQ(Take(), "swim.fixed swim2.fixed float.fixed");
}

TEST_F(SubMachine, StoppingStopsTheChildFirst) {
  Machine& m = Make("hero");
  m.SendEvent("waterEnter");
  Step(m);
  Take();
  m.Stop();
  EXPECT_EQ(Take(), "float.stopped swim.stopped swim2.stopped");
  m.Run(false);
  Step(m);
  EXPECT_EQ(Take(), "swim.update swim2.update float.update swim.late swim2.late float.late");
}

TEST_F(SubMachine, AGraphThatHostsItselfIsRejected) {
  struct Case {
    const char* name;
    const char* first;    // the graph loaded
    const char* rejected; // the file that names the cycle
  };
  const Case cases[] = {{"directly", "self", "self.json"}, {"through another graph", "ring_a", "ring_b.json"}};
  m_library.AddText("self", R"({"start": "A", "states": [{"name": "A", "subMachine": "self"}]})");
  m_library.AddText("ring_a", R"({"start": "A", "states": [{"name": "A", "subMachine": "ring_b"}]})");
  m_library.AddText("ring_b", R"({"start": "A", "states": [{"name": "A", "subMachine": "ring_a"}]})");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    m_library.Get(c.first);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, {c.rejected, "state 'A'", "states[0].subMachine", "host itself"}), 1);
    Machine& m = Make(c.first);   // the state is kept and runs without the cycle
    Step(m);
    EXPECT_EQ(m.ActiveStateName(), "A");
  }
}

}  // namespace
}  // namespace fsmtest
