// Timing rules of the state-machine runtime, each shown on a small inline graph.
#include <algorithm>

#include "tests/engine/fsm/fsm_test_support.h"

namespace fsmtest {
namespace {

// One row of the tables below: a graph, what is done to it, and the exact hooks that must follow.
// Rows are filled by position, so a field added or moved here means changing every row.
struct TimingCase {
  const char* name;
  const char* graph;
  // With the flag, the first physics tick enters the start state and the frame tick after it
  // already calls a.update. Without it, the frame tick enters the state and a.update comes one
  // frame later.
  bool physics;          // the machine handles physics steps
  // Sent before any state is active, so it waits in the queue until the start state has been
  // entered.
  const char* sendFirst; // sent from outside before the first frame, or nullptr
  int frames;
  // Written as "action.hook" parted by single spaces, in calling order. States without recording
  // actions leave nothing here.
  const char* journal;   // every hook after the prepare hooks
  const char* state;     // active state at the end
};

class MachineTiming : public FsmFixture {
protected:
  // The order of the steps matters: the flag is set and the event sent after the machine is made
  // but before its first tick, so both already count in frame one.
  void Run(const TimingCase& c) {
    SCOPED_TRACE(c.name);
    AddGraph(c.name, c.graph);
    Machine& m = Make(c.name);
    m.SetHandlesPhysicsStep(c.physics);
    // Making the machine calls the prepare hooks of all its states. Taking the journal empties it,
    // so the rows need not list them.
    Take();
    if (c.sendFirst != nullptr) m.SendEvent(c.sendFirst);
    for (int i = 0; i < c.frames; ++i) Step(m);
    // Compares the whole journal, so an extra hook fails a row as surely as a missing or misplaced
    // one.
    EXPECT_EQ(Take(), c.journal);
    // Needed beside the journal, since a final state such as "Idle" or "Death" may have no actions
    // and so leave no mark there.
    EXPECT_EQ(m.ActiveStateName(), c.state);
  }
};

// Shows which hooks a tick calls and in what order, with no events from outside. Late hooks
// already run in the frame that enters a state, frame hooks only from the next one.
TEST_F(MachineTiming, HookOrder) {
  // In the finishing row, a finishes in its update of frame two, so that frame has b.late but no
  // a.late, and frame three has b alone. In the last row, frame two runs a.update, which sends
  // "go", then a.exit, b.enter and b.late; b.update waits for frame three.
  const TimingCase cases[] = {
      {"enter, then tick hooks from the next tick in list order",
       R"({"start": "A", "states": [{"name": "A", "actions": [
           {"type": "Record", "fields": {"name": "a"}}, {"type": "Record", "fields": {"name": "b"}}]}]})",
       false, nullptr, 2, "a.enter b.enter a.late b.late a.update b.update a.late b.late", "A"},
      {"physics-step hooks only with the flag; the start comes at the first tick, the physics tick",
       R"({"start": "A", "states": [{"name": "A", "actions": [{"type": "Record", "fields": {"name": "a"}}]}]})",
       true, nullptr, 2, "a.enter a.update a.late a.fixed a.update a.late", "A"},
      {"a finished action gets no more tick hooks",
       R"({"start": "A", "states": [{"name": "A", "actions": [
           {"type": "Record", "fields": {"name": "a", "updateFinishes": true}},
           {"type": "Record", "fields": {"name": "b"}}]}]})",
       false, nullptr, 3, "a.enter b.enter a.late b.late a.update b.update b.late b.update b.late", "A"},
      {"a class without tick hooks is called only for enter",
       R"({"start": "A", "states": [{"name": "A", "actions": [{"type": "EnterOnly", "fields": {"name": "e"}}]}]})",
       true, nullptr, 2, "e.enter", "A"},
      {"the state entered in a tick gets its first frame hook in the next frame tick",
       R"({"start": "A", "states": [
           {"name": "A", "actions": [{"type": "Record", "fields": {"name": "a", "updateSends": "go"}}], "on": {"go": "B"}},
           {"name": "B", "actions": [{"type": "Record", "fields": {"name": "b"}}]}]})",
       false, nullptr, 3, "a.enter a.late a.update a.exit b.enter b.late b.update b.late", "B"},
  };
  // Run uses only expectations, not asserts, so one failing row does not keep the next from
  // running, and the trace gives its name.
  for (const TimingCase& c : cases) Run(c);
}

// Covers when an event takes effect and when it is lost. What an action sends counts only while
// its visit to the state lasts, what is sent to the machine is queued, and FINISHED comes after
// the queue is empty.
TEST_F(MachineTiming, Events) {
  // Two rows differ only in how an exit hook sends. Through the action, "back" belongs to the
  // ended visit and is dropped, so the machine stays in B. Through the machine, "forceIdle" is
  // queued until b1 and b2 are both entered, then B is left for Idle. In the row with Empty, the
  // journal goes from a.exit straight to c.enter, because a state without actions is finished as
  // soon as it is entered and has no hooks to record.
  const TimingCase cases[] = {
      {"an event from an enter hook leaves at once: later actions are neither entered nor exited",
       R"({"start": "A", "states": [
           {"name": "A", "actions": [{"type": "Record", "fields": {"name": "a1", "enterSends": "go"}},
                                     {"type": "Record", "fields": {"name": "a2"}}], "on": {"go": "B"}},
           {"name": "B", "actions": [{"type": "Record", "fields": {"name": "b"}}]}]})",
       false, nullptr, 1, "a1.enter a1.exit b.enter b.late", "B"},
      {"two events from one hook: the first that matches wins, the second is from a left visit",
       R"({"start": "A", "states": [
           {"name": "A", "actions": [{"type": "Record", "fields": {"name": "a", "enterSends": "nothing", "enterSendsToo": "attack"}},
                                     {"type": "Record", "fields": {"name": "a2", "updateSends": "walk"}}],
            "on": {"attack": "B", "walk": "C"}},
           {"name": "B", "actions": [{"type": "Record", "fields": {"name": "b"}}], "on": {"walk": "C"}},
           {"name": "C"}]})",
       false, nullptr, 1, "a.enter a.exit b.enter b.late", "B"},
      {"both events match: the first wins and the second is dropped",
       R"({"start": "A", "states": [
           {"name": "A", "actions": [{"type": "Record", "fields": {"name": "a", "enterSends": "attack", "enterSendsToo": "walk"}}],
            "on": {"attack": "B", "walk": "C"}},
           {"name": "B", "actions": [{"type": "Record", "fields": {"name": "b"}}], "on": {"walk": "C"}},
           {"name": "C"}]})",
       false, nullptr, 1, "a.enter a.exit b.enter b.late", "B"},
      {"an exiting action's own event is dropped",
       R"({"start": "A", "states": [
           {"name": "A", "actions": [{"type": "Record", "fields": {"name": "a", "updateSends": "go", "exitSends": "back"}}],
            "on": {"go": "B"}},
           {"name": "B", "actions": [{"type": "Record", "fields": {"name": "b"}}], "on": {"back": "A"}}]})",
       false, nullptr, 2, "a.enter a.late a.update a.exit b.enter b.late", "B"},
      {"code sending from an exit hook is queued and handled once the new state is entered",
       R"({"start": "A", "states": [
           {"name": "A", "actions": [{"type": "Record", "fields": {"name": "a", "updateSends": "go", "exitSendsToMachine": "forceIdle"}}],
            "on": {"go": "B"}},
           {"name": "B", "actions": [{"type": "Record", "fields": {"name": "b1"}}, {"type": "Record", "fields": {"name": "b2"}}],
            "on": {"forceIdle": "Idle"}},
           {"name": "Idle"}]})",
       false, nullptr, 2, "a.enter a.late a.update a.exit b1.enter b2.enter b1.exit b2.exit", "Idle"},
      {"an event from outside waits for the next tick, then runs after the start state is entered",
       R"({"start": "Wait", "states": [
           {"name": "Wait", "actions": [{"type": "Record", "fields": {"name": "w"}}], "on": {"START": "Run"}},
           {"name": "Run", "actions": [{"type": "Record", "fields": {"name": "r"}}]}]})",
       false, "START", 1, "w.enter w.exit r.enter r.late", "Run"},
      {"an unmatched event is ignored, and so is an unset event field",
       R"({"start": "A", "states": [
           {"name": "A", "actions": [{"type": "Record", "fields": {"name": "a", "updateSends": "grounded", "enterSends": null}}]}]})",
       false, "nobody", 2, "a.enter a.late a.update a.late", "A"},
      {"actions finishing on entry take FINISHED in the same tick, and so does a state without actions",
       R"({"start": "A", "states": [
           {"name": "A", "actions": [{"type": "Record", "fields": {"name": "a", "enterFinishes": true}}], "on": {"FINISHED": "Empty"}},
           {"name": "Empty", "on": {"FINISHED": "C"}},
           {"name": "C", "actions": [{"type": "Record", "fields": {"name": "c"}}]}]})",
       false, nullptr, 1, "a.enter a.exit c.enter c.late", "C"},
      {"queued events are handled before FINISHED",
       R"({"start": "A", "states": [
           {"name": "A", "actions": [{"type": "Record", "fields": {"name": "a", "enterSends": "DeathComplete", "enterFinishes": true}}],
            "on": {"FINISHED": "Finished", "DeathComplete": "Idle"}},
           {"name": "Finished"}, {"name": "Idle"}]})",
       false, nullptr, 1, "a.enter a.exit", "Idle"},
      {"code may send FINISHED",
       R"({"start": "A", "states": [
           {"name": "A", "actions": [{"type": "Record", "fields": {"name": "a"}}], "on": {"FINISHED": "B"}},
           {"name": "B"}]})",
       false, "FINISHED", 1, "a.enter a.exit", "B"},
      {"an event from outside leaves a state whose actions are partly finished, exiting all entered",
       R"({"start": "A", "states": [
           {"name": "A", "actions": [{"type": "Record", "fields": {"name": "a", "enterFinishes": true}},
                                     {"type": "Record", "fields": {"name": "b"}}], "on": {"late": "B"}},
           {"name": "B"}]})",
       false, "late", 1, "a.enter b.enter a.exit b.exit", "B"},
  };
  for (const TimingCase& c : cases) Run(c);
}

// Shows how an event finds its target: the state's own transitions come first, then the globals,
// less those the state ignores.
TEST_F(MachineTiming, Globals) {
  // In the list row, "forceIdle" is ignored in frame one, so a.late still runs; "death" is not on
  // the list, so a.update in frame two leads to Death. Entering the active state again is a full
  // exit and entry: a.enter a.exit a.enter, then a.late in the same frame.
  const TimingCase cases[] = {
      {"a global is taken from any state",
       R"({"start": "A", "globals": {"death": "Death"}, "states": [
           {"name": "A", "actions": [{"type": "Record", "fields": {"name": "a"}}]}, {"name": "Death"}]})",
       false, "death", 1, "a.enter a.exit", "Death"},
      {"the state's own transition wins over the global",
       R"({"start": "A", "globals": {"death": "Death"}, "states": [
           {"name": "A", "actions": [{"type": "Record", "fields": {"name": "a"}}], "on": {"death": "Own"}},
           {"name": "Death"}, {"name": "Own"}]})",
       false, "death", 1, "a.enter a.exit", "Own"},
      {"ignoreGlobals true ignores every global",
       R"({"start": "A", "globals": {"death": "Death"}, "states": [
           {"name": "A", "ignoreGlobals": true, "actions": [{"type": "Record", "fields": {"name": "a"}}]}, {"name": "Death"}]})",
       false, "death", 1, "a.enter a.late", "A"},
      {"ignoreGlobals as a list ignores only those",
       R"({"start": "A", "globals": {"forceIdle": "Idle", "death": "Death"}, "states": [
           {"name": "A", "ignoreGlobals": ["forceIdle"], "actions": [{"type": "Record", "fields": {"name": "a", "updateSends": "death"}}]},
           {"name": "Idle"}, {"name": "Death"}]})",
       false, "forceIdle", 2, "a.enter a.late a.update a.exit", "Death"},
      {"a self-transition exits and enters again",
       R"({"start": "A", "states": [
           {"name": "A", "actions": [{"type": "Record", "fields": {"name": "a"}}], "on": {"attack": "A"}}]})",
       false, "attack", 1, "a.enter a.exit a.enter a.late", "A"},
      {"a global into the active state enters it again",
       R"({"start": "A", "globals": {"wallJump": "A"}, "states": [
           {"name": "A", "actions": [{"type": "Record", "fields": {"name": "a"}}]}]})",
       false, "wallJump", 1, "a.enter a.exit a.enter a.late", "A"},
  };
  for (const TimingCase& c : cases) Run(c);
}

// Both states finish as soon as they are entered and lead to each other, so without a cap the
// first tick would never return.
TEST_F(MachineTiming, CycleOfFinishingStatesIsCappedAndLogged) {
  AddGraph("loop", R"({"start": "A", "states": [
      {"name": "A", "actions": [{"type": "Record", "fields": {"name": "a", "enterFinishes": true}}], "on": {"FINISHED": "B"}},
      {"name": "B", "on": {"FINISHED": "A"}}]})");
  LogCapture log;
  Machine& m = Make("loop");
  // A single tick instead of Step, so the counts below belong to one run of transitions.
  m.RunTick(Tick::Frame);
  EXPECT_EQ(log.Count(engine::LogLevel::Error, {"loop.json", "more than 100 transitions", "'A'", "'B'"}), 1);
  // 100 transitions after the start: A, then 50 times B and A; then the cap, and the next tick goes on.
  EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "a.enter"), 51);
  m.RunTick(Tick::Frame);
  // The capture still holds the first error, so 2 means one more: the cap starts afresh with each
  // tick and is logged each time it is hit.
  EXPECT_EQ(log.Count(engine::LogLevel::Error, {"more than 100 transitions"}), 2);
}

}  // namespace
}  // namespace fsmtest
