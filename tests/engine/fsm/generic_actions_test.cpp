// The runtime's own actions: SetVariable, CompareVariable, Wait, SendEvent, NextFrame.
#include "engine/core/engine.h"
#include "engine/core/reflect/type_registry.h"
#include "engine/core/scene/scene_object.h"
#include "engine/fsm/fsm.h"
#include "engine/fsm/fsm_runtime.h"
#include "engine/fsm/register_fsm_types.h"
#include "tests/engine/fsm/fsm_test_support.h"
#include "tests/support/engine_fixture.h"

namespace fsmtest {
namespace {

// Runs one action at a time in a small graph and reads the result from the state the machine ends
// in.
class GenericActions : public engine::test::EngineTest {
protected:
  GenericActions() {
    m_engine.GetClock().SetFixedDeltaTime(1.0 / 60.0);   // one physics step per frame
    engine::RegisterFsmTypes(m_engine.Service<engine::TypeRegistry>());
  }
  // The object is created asleep so that its tag and graph are in place before WakeTree wakes it.
  // AddText files the graph under the given name, which is why the table-driven tests use their
  // case names as graph names.
  engine::Fsm& Make(const std::string& name, const std::string& graph, const std::string& tag = "Untagged") {
    FsmRuntime::Current().Library().AddText(name, graph);
    engine::SceneObject& o = m_engine.CreateObjectAsleep(name);
    o.SetTag(tag);
    engine::Fsm& fsm = o.AddComponent<engine::Fsm>();
    fsm.SetGraph(name);
    m_engine.WakeTree(o);
    return fsm;
  }
  /// A graph whose start state runs `action` and leads to "True", "False", "Done" or "Other".
  static std::string Graph(const std::string& variables, const std::string& action) {
    // The variables argument is spliced inside existing braces, so it is a bare list of members,
    // while the action argument is a complete JSON object. The four target states have no actions
    // or transitions, so the machine stays where the first event took it.
    return R"({"start": "Run", "variables": {)" + variables + R"(}, "states": [
        {"name": "Run", "actions": [)" + action + R"(], "on": {"yes": "True", "no": "False", "done": "Done", "FINISHED": "Finished"}},
        {"name": "True"}, {"name": "False"}, {"name": "Done"}, {"name": "Finished"}]})";
  }
};

TEST_F(GenericActions, SetVariable) {
  struct Case {
    const char* name;
    const char* fields;
    const char* expected;   // the variable afterwards; "none" for unset
  };
  // The variable starts at 1 and "other" at 7, so each outcome is distinct: -1 for the literal, 7
  // for the copy, none after null, and 1 when the mismatched string is refused.
  const Case cases[] = {
      {"a literal of the variable's type", R"({"variable": "facing", "value": -1})", "-1"},
      {"another variable", R"({"variable": "facing", "value": {"var": "other"}})", "7"},
      {"null unsets it", R"({"variable": "facing", "value": null})", "none"},
      {"a value of another type leaves it", R"({"variable": "facing", "value": "left"})", "1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture quiet;
    engine::Fsm& fsm = Make(c.name, Graph(R"("facing": {"type": "int", "value": 1}, "other": {"type": "int", "value": 7})",
                                          std::string(R"({"type": "SetVariable", "fields": )") + c.fields + "}"));
    Step();
    Variable* v = fsm.FindVariable("facing");
    // IsNone is asked first because an unset variable has no int to read.
    EXPECT_EQ(v->IsNone() ? std::string("none") : std::to_string(v->Get<int>()), c.expected);
    EXPECT_EQ(fsm.ActiveStateName(), "Finished");   // it finishes in its enter hook
  }
}

TEST_F(GenericActions, CompareVariable) {
  struct Case {
    const char* name;
    const char* variables;
    const char* fields;
    const char* state;
  };
  // With hp at 2, "hp < 3" sends the true event and "hp >= 3" the false one. An unset variable or
  // an ordering on strings also takes the false event, so a graph still gets an answer from it.
  const Case cases[] = {
      {"int <", R"("hp": {"type": "int", "value": 2})", R"("variable": "hp", "op": "<", "value": 3)", "True"},
      {"int >=", R"("hp": {"type": "int", "value": 2})", R"("variable": "hp", "op": ">=", "value": 3)", "False"},
      {"float <= another variable", R"("a": {"type": "float", "value": 1.5}, "b": {"type": "float", "value": 1.5})",
       R"("variable": "a", "op": "<=", "value": {"var": "b"})", "True"},
      {"string ==", R"("s": {"type": "string", "value": "dirt"})", R"("variable": "s", "op": "==", "value": "dirt")", "True"},
      {"vector3 !=", R"("v": {"type": "vector3", "value": [1, 2, 3]})", R"("variable": "v", "op": "!=", "value": [1, 2, 3])", "False"},
      {"an unset variable is false", R"("hp": {"type": "int"})", R"("variable": "hp", "op": "==", "value": 0)", "False"},
      {"an ordering on a string is false", R"("s": {"type": "string", "value": "a"})", R"("variable": "s", "op": "<", "value": "b")", "False"},
      {"an unset event sends nothing: the plain finish", R"("hp": {"type": "int", "value": 2})",
       R"("variable": "hp", "op": "<", "value": 3, "trueEvent": null)", "Finished"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture quiet;
    std::string fields = std::string("{") + c.fields;
    // Adds the true event unless the case names its own. The last case sets it to null: 2 < 3
    // holds, nothing is sent, and the plain finish leads to "Finished". The added fields start
    // with a comma and close the brace opened above.
    if (fields.find("trueEvent") == std::string::npos) fields += R"(, "trueEvent": "yes")";
    fields += R"(, "falseEvent": "no"})";
    engine::Fsm& fsm = Make(c.name, Graph(c.variables, R"({"type": "CompareVariable", "fields": )" + fields + "}"));
    Step();
    EXPECT_EQ(fsm.ActiveStateName(), c.state);
  }
}

TEST_F(GenericActions, Wait) {
  struct Case {
    const char* name;
    const char* fields;
    double timeScale;
    int frames;          // frames until it is done, the start frame included
    const char* state;
  };
  // At 1/60 s a frame, 0.04 s is passed by the third frame after the start (0.033, then 0.05), so
  // four in all. At half scale a frame adds 0.0083 s, so the fifth passes it (0.0417), six in all.
  // Real time is back to four.
  const Case cases[] = {
      {"0 s: done in its enter hook", R"({"seconds": 0, "finishedEvent": "done"})", 1, 1, "Done"},
      {"unset: done in its enter hook", R"({"finishedEvent": "done"})", 1, 1, "Done"},
      {"0.04 s of scaled frame time, counted from the next frame", R"({"seconds": 0.04})", 1, 4, "Finished"},
      {"half time scale takes twice as long", R"({"seconds": 0.04, "finishedEvent": "done"})", 0.5, 6, "Done"},
      {"real time ignores the time scale", R"({"seconds": 0.04, "realTime": true, "finishedEvent": "done"})", 0.5, 4, "Done"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The clock is shared by all the cases, so each sets its own scale before its machine starts.
    m_engine.GetClock().SetTimeScale(c.timeScale);
    engine::Fsm& fsm = Make(c.name, Graph("", std::string(R"({"type": "Wait", "fields": )") + c.fields + "}"));
    // Checking the frame before as well pins the exact frame: a wait that ends too early fails
    // here, one that ends too late fails below. One-frame cases have no earlier frame to check.
    if (c.frames > 1) {
      Step(c.frames - 1);
      EXPECT_EQ(fsm.ActiveStateName(), "Run");
    }
    Step();
    EXPECT_EQ(fsm.ActiveStateName(), c.state);
  }
}

TEST_F(GenericActions, SendEventToSelfObjectTagAndEveryone) {
  // "Heard" has no way out, so a receiver that got the event still shows it when the checks run.
  const std::string receiver = R"({"start": "Idle", "states": [{"name": "Idle", "on": {"hello": "Heard"}}, {"name": "Heard"}]})";
  engine::Fsm& tagged = Make("tagged", receiver, "Npc");
  engine::Fsm& target = Make("target", receiver);
  engine::Fsm& other = Make("other", receiver);
  struct Case {
    const char* how;
    bool self, tagged, object, other;
  };
  const Case cases[] = {
      {"Self", true, false, false, false},
      {"Object", false, false, true, false},
      {"Tag", false, true, false, false},
      {"Broadcast", true, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    // The receivers are reused, so one may still be in "Heard" from the previous case. With
    // restartOnEnable set, switching them off and on makes them begin again in "Idle".
    for (engine::Fsm* f : {&tagged, &target, &other}) {
      f->SetRestartOnEnable(true);
      f->SetEnabled(false);
      f->SetEnabled(true);
    }
    // Object and tag are filled in for all four cases, so the target field alone decides who hears
    // the event. A sender that does not reach itself ends in "Sent" through its finish.
    engine::Fsm& sender = Make(std::string("sender ") + c.how, R"({"start": "Send", "variables": {"who": {"type": "object"}}, "states": [
        {"name": "Send", "actions": [{"type": "SendEvent", "fields": {"event": "hello", "target": ")" +
                                         std::string(c.how) + R"(", "object": {"var": "who"}, "tag": "Npc"}}],
         "on": {"hello": "Heard", "FINISHED": "Sent"}},
        {"name": "Sent"}, {"name": "Heard"}]})");
    // Set before the first Step, since the action reads the variable when the start state is
    // entered.
    sender.FindVariable("who")->Set(ObjectValue{engine::Ref<engine::SceneObject>(target.Object()), {}});
    Step(2);   // sent in the first frame, heard by the others at their next tick
    EXPECT_EQ(sender.ActiveStateName() == "Heard", c.self);
    EXPECT_EQ(tagged.ActiveStateName() == "Heard", c.tagged);
    EXPECT_EQ(target.ActiveStateName() == "Heard", c.object);
    EXPECT_EQ(other.ActiveStateName() == "Heard", c.other);
    // Stops this sender, so a later Broadcast does not find it still running.
    sender.SetEnabled(false);
  }
}

// The sender uses the wrong tag in two states in turn, yet one warning is expected: it is given
// once for the tag, not once per send. "Npcs" must not match the object tagged "Npc" either.
TEST_F(GenericActions, SendEventToAMisspeltTagReachesNobodyAndSaysSoOnce) {
  engine::Fsm& npc = Make("npc", R"({"start": "Idle", "states": [{"name": "Idle", "on": {"hello": "Heard"}}, {"name": "Heard"}]})",
                          "Npc");
  LogCapture log;
  engine::Fsm& sender = Make("sender", R"({"start": "Send", "states": [
      {"name": "Send", "actions": [{"type": "SendEvent", "fields": {"event": "hello", "target": "Tag", "tag": "Npcs"}}],
       "on": {"FINISHED": "Again"}},
      {"name": "Again", "actions": [{"type": "SendEvent", "fields": {"event": "hello", "target": "Tag", "tag": "Npcs"}}]}]})");
  Step(3);
  EXPECT_EQ(sender.ActiveStateName(), "Again");
  EXPECT_EQ(npc.ActiveStateName(), "Idle");
  EXPECT_EQ(log.Count(engine::LogLevel::Warning, {"tag \"Npcs\" is not in the tags of data/project.json"}), 1);
}

TEST_F(GenericActions, NextFrameEnteredDuringAPhysicsStepWaitsForTheNextFrame) {
  FsmRuntime::Current().Library().AddText("next", R"({"start": "A", "states": [
      {"name": "A", "actions": [{"type": "Record", "fields": {"name": "a", "fixedSends": "go"}}], "on": {"go": "B"}},
      {"name": "B", "actions": [{"type": "NextFrame", "fields": {"event": "done"}}], "on": {"done": "C"}},
      {"name": "C"}]})");
  // The fixture's constructor does not add the journaling action, so this test registers it for
  // state A.
  m_engine.Service<engine::TypeRegistry>().AddAction<RecordAction>("Record");
  engine::SceneObject& o = m_engine.CreateObjectAsleep("o");
  // Built by hand because Make wakes the object before returning, and here the physics flag is set
  // before the wake.
  engine::Fsm& fsm = o.AddComponent<engine::Fsm>();
  fsm.SetGraph("next");
  fsm.SetHandlesPhysicsStep(true);
  m_engine.WakeTree(o);
  Step();   // A entered in the physics tick
  Step();   // A's physics hook sends "go": B entered in this frame's physics step; its frame hook waits
  // B was entered in this frame's physics step, before the frame tick. If NextFrame took that tick
  // as the next frame, the machine would already be in "C" here.
  EXPECT_EQ(fsm.ActiveStateName(), "B");
  Step();
  EXPECT_EQ(fsm.ActiveStateName(), "C");
}

}  // namespace
}  // namespace fsmtest
