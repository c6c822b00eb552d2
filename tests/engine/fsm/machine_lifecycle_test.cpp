// Starting, stopping, lookups and dropped events of a machine, driven directly.
#include "tests/engine/fsm/fsm_test_support.h"

namespace fsmtest {
namespace {

constexpr const char* TWO_STATES = R"({"start": "A", "globals": {"death": "Death"}, "states": [
    {"name": "A", "actions": [{"type": "Record", "fields": {"name": "a"}}], "on": {"go": "B"}},
    {"name": "B", "actions": [{"type": "Record", "fields": {"name": "b"}}], "on": {"back": "A", "FINISHED": "A"}},
    {"name": "Death", "actions": [{"type": "Record", "fields": {"name": "d", "updateStops": true}}]}]})";

using MachineLifecycle = FsmFixture;

/// Goes back to the state it came from in its frame hook.
class BackAction : public Action {
public:
  void OnUpdate() override { GoToPreviousState(); }
};

/// Counts its own entries in a member, which the runtime must never reset.
class CounterAction : public Action {
public:
  void OnEnter() override { entries.push_back(++m_count); }
  int m_count = 0;
  static inline std::vector<int> entries;
};

/// Notes the event data it sees when entered.
class DataAction : public Action {
public:
  void OnEnter() override {
    const auto& data = Machine().CurrentEventData();
    seen = data ? ToString(*data) : "none";
  }
  static inline std::string seen;
};

/// Keeps itself to act later from outside its hooks, as an event-bus listener would; with
/// m_finishAtOnce it finishes on entry and goes on listening.
class ListenerAction : public Action {
public:
  void Fields(engine::FieldSink& f) { f.Add("m_finishAtOnce", m_finishAtOnce); }
  void OnEnter() override {
    entered.push_back(this);
    if (m_finishAtOnce) Finish();
  }
  bool m_finishAtOnce = false;
  static inline std::vector<ListenerAction*> entered;
};


TEST_F(MachineLifecycle, StartAndStop) {
  struct Case {
    const char* name;
    bool restart;       // Run(restart) when enabled again
    const char* again;  // hooks after enabling again and one frame
    const char* state;
  };
  const Case cases[] = {
      {"without restart the machine runs on in its state, with no new enter hooks", false, "b.update b.late", "B"},
      {"with restart the start state is entered at the next tick, with no exit hooks", true, "a.enter a.late", "A"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AddGraph("two", TWO_STATES);
    Machine& m = Make("two");
    EXPECT_EQ(Take(), "a.prepare b.prepare d.prepare");
    EXPECT_EQ(m.ActiveStateName(), "");   // before the first tick
    Step(m);
    m.SendEvent("go");
    Step(m);
    EXPECT_EQ(Take(), "a.enter a.late a.exit b.enter b.late");
    m.SendEvent("back");   // queued, then cleared by the stop
    m.Stop();
    m.SendEvent("back");   // dropped while stopped
    EXPECT_EQ(Take(), "b.stopped");
    Step(m);
    EXPECT_EQ(Take(), "");
    m.Run(c.restart);
    Step(m);
    EXPECT_EQ(Take(), c.again);
    EXPECT_EQ(m.ActiveStateName(), c.state);
  }
}

TEST_F(MachineLifecycle, AFrameHookThatStopsItsMachineGetsNoExitHook) {
  AddGraph("two", TWO_STATES);
  Machine& m = Make("two");
  Step(m);
  m.SendEvent("death");
  Step(m);
  Take();
  Step(m);   // d's frame hook stops the machine: OnMachineStopped once, no exit
  EXPECT_EQ(Take(), "d.update d.stopped");
  m.Stop();
  EXPECT_EQ(Take(), "");
}

TEST_F(MachineLifecycle, Lookups) {
  AddGraph("two", TWO_STATES);
  Machine& m = Make("two");
  EXPECT_TRUE(m.HasState("Death"));
  EXPECT_FALSE(m.HasState("death"));   // names are case-sensitive
  EXPECT_EQ(m.PreviousStateName(), "");
  EXPECT_FALSE(m.ActiveStateHasTransitions());
  Step(m);
  EXPECT_TRUE(m.ActiveStateHasTransitions());
  m.SendEvent("death");
  Step(m);
  EXPECT_EQ(m.PreviousStateName(), "A");
  EXPECT_FALSE(m.ActiveStateHasTransitions());   // only the global leads anywhere from here
}

TEST_F(MachineLifecycle, EventsAndFinishFromALeftVisitAreDropped) {
  m_registry.AddAction<ListenerAction>("Listener");
  AddGraph("water", R"({"start": "A", "states": [
      {"name": "A", "actions": [{"type": "Listener"}, {"type": "Listener"}], "on": {"level": "B"}},
      {"name": "B", "actions": [{"type": "Record", "fields": {"name": "b"}}], "on": {"level": "C", "FINISHED": "C"}},
      {"name": "C"}]})");
  Machine& m = Make("water");
  ListenerAction::entered.clear();
  Step(m);
  ASSERT_EQ(ListenerAction::entered.size(), 2u);
  // Both actions of A hear one level change and send; the second's "level" must not reach B.
  ListenerAction::entered[0]->SendEvent("level");
  ListenerAction::entered[1]->SendEvent("level");
  Step(m);
  EXPECT_EQ(m.ActiveStateName(), "B");
  // Later calls from A's ended visit do nothing either.
  ListenerAction::entered[0]->Finish();
  EXPECT_FALSE(ListenerAction::entered[0]->IsFinished());
  ListenerAction::entered[1]->SendEvent("level");
  Step(m);
  EXPECT_EQ(m.ActiveStateName(), "B");
}

TEST_F(MachineLifecycle, AFinishedActionStillSendsWhileItsStateIsActive) {
  m_registry.AddAction<ListenerAction>("Listener");
  AddGraph("wait", R"({"start": "A", "states": [
      {"name": "A", "actions": [{"type": "Listener", "fields": {"m_finishAtOnce": true}},
                                {"type": "Record", "fields": {"name": "a"}}], "on": {"heard": "B"}},
      {"name": "B"}]})");
  Machine& m = Make("wait");
  ListenerAction::entered.clear();
  Step(m);
  ASSERT_EQ(ListenerAction::entered.size(), 1u);
  EXPECT_TRUE(ListenerAction::entered[0]->IsFinished());
  ListenerAction::entered[0]->SendEvent("heard");
  Step(m);
  EXPECT_EQ(m.ActiveStateName(), "B");
}

TEST_F(MachineLifecycle, GoToPreviousState) {
  m_registry.AddAction<BackAction>("Back");
  AddGraph("frawg", R"({"start": "Idle", "globals": {"hit": "GetHit"}, "states": [
      {"name": "Idle", "on": {"walk": "Walk"}},
      {"name": "Walk"},
      {"name": "GetHit", "actions": [{"type": "Back"}]}]})");
  LogCapture log;
  Machine& m = Make("frawg");
  m.SendEvent("walk");
  Step(m);
  m.SendEvent("hit");
  Step(m);
  EXPECT_EQ(m.ActiveStateName(), "GetHit");
  Step(m);
  EXPECT_EQ(m.ActiveStateName(), "Walk");   // back where it came from

  AddGraph("alone", R"({"start": "GetHit", "states": [{"name": "GetHit", "actions": [{"type": "Back"}]}]})");
  Machine& alone = Make("alone");
  Step(alone);
  Step(alone);
  EXPECT_EQ(alone.ActiveStateName(), "GetHit");
  EXPECT_EQ(log.Count(engine::LogLevel::Warning, {"alone.json", "no previous state"}), 1);
}

TEST_F(MachineLifecycle, ActionObjectsKeepTheirFieldsAcrossReentryAndRestart) {
  m_registry.AddAction<CounterAction>("Counter");
  AddGraph("count", R"({"start": "A", "states": [{"name": "A", "actions": [{"type": "Counter"}], "on": {"again": "A"}}]})");
  Machine& m = Make("count");
  Step(m);
  m.SendEvent("again");
  Step(m);
  m.Stop();
  m.Run(true);
  Step(m);
  EXPECT_EQ(CounterAction::entries, (std::vector<int>{1, 2, 3}));
}

TEST_F(MachineLifecycle, EventDataIsSeenInTheEnterHooksOfTheTransitionItCauses) {
  m_registry.AddAction<DataAction>("Data");
  AddGraph("data", R"({"start": "A", "states": [{"name": "A", "actions": [{"type": "Data"}], "on": {"hit": "A"}}]})");
  Machine& m = Make("data");
  Step(m);
  EXPECT_EQ(DataAction::seen, "none");
  m.SendEvent("hit", VarValue(engine::Vec3{1, 2, 0}));
  Step(m);
  EXPECT_EQ(DataAction::seen, "[1, 2, 0]");
}

}  // namespace
}  // namespace fsmtest
