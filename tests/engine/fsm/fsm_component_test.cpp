// The Fsm component on a scene object: waking, the frame phases, enabling and disabling.
#include <nlohmann/json.hpp>

#include "engine/core/data/instantiate.h"
#include "engine/core/data/scene_file_reader.h"
#include "engine/core/engine.h"
#include "engine/core/reflect/field_context.h"
#include "engine/core/reflect/type_registry.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/scene/transform.h"
#include "engine/fsm/component_value.h"
#include "engine/fsm/fsm.h"
#include "engine/fsm/fsm_runtime.h"
#include "engine/fsm/register_fsm_types.h"
#include "tests/engine/fsm/fsm_test_support.h"
#include "tests/support/engine_fixture.h"

namespace fsmtest {
namespace {

/// Notes where its object stands when the state is entered.
class WhereAction : public Action {
public:
  void OnEnter() override { where = Owner().GetTransform().Position(); }
  static inline engine::Vec3 where{};
};

/// Completes a death once per entry, then disables its machine the way a death that ends disables it.
class DeathAction : public Action {
public:
  void OnUpdate() override {
    if (m_done) return;
    Owner().GetComponent<engine::Fsm>()->SetEnabled(false);   // the machine stops here...
    m_done = true;                                              // ...before the death is marked complete
    ++completions;
  }
  void OnExit() override {
    if (!m_done) ++completions;   // an exit on disable would complete it a second time
  }
  void OnMachineStopped() override { ++stops; }
  bool m_done = false;
  static inline int completions = 0;
  static inline int stops = 0;
};

/// Finds the machine on the object its field names.
class PeerAction : public Action {
public:
  void Fields(engine::FieldSink& f) { f.Add("m_peer", m_peer); }
  void OnEnter() override { found = m_peer.Component(); }
  ComponentValue<engine::Fsm> m_peer;
  static inline engine::Fsm* found = nullptr;
};

class FsmComponent : public engine::test::EngineTest {
protected:
  FsmComponent() {
    engine::TypeRegistry& registry = m_engine.Service<engine::TypeRegistry>();
    engine::RegisterFsmTypes(registry);
    registry.AddAction<RecordAction>("Record");
    registry.AddAction<WhereAction>("Where");
    registry.AddAction<DeathAction>("Death");
    registry.AddAction<PeerAction>("Peer");
    Library().AddText("life", R"({"start": "A", "states": [
        {"name": "A", "actions": [{"type": "Record", "fields": {"name": "a"}}], "on": {"go": "B"}},
        {"name": "B", "actions": [{"type": "Record", "fields": {"name": "b"}}]}]})");
    Journal().clear();
  }
  static GraphLibrary& Library() { return FsmRuntime::Current().Library(); }

  /// An object with a machine on `graph`, woken as a scene load would wake it.
  engine::Fsm& Make(const std::string& graph, bool enabled = true, bool restart = false) {
    engine::SceneObject& o = m_engine.CreateObjectAsleep("Machine");
    engine::Fsm& fsm = o.AddComponent<engine::Fsm>();
    fsm.SetGraph(graph);
    fsm.SetRestartOnEnable(restart);
    fsm.SetEnabled(enabled);
    m_engine.WakeTree(o);
    return fsm;
  }
};

TEST_F(FsmComponent, PreparesAtWakeAlsoWhenDisabledAndStartsAtItsFirstTick) {
  engine::Fsm& fsm = Make("life", false);
  EXPECT_EQ(TakeJournal(), "a.prepare b.prepare");
  Step(2);
  EXPECT_EQ(TakeJournal(), "");
  EXPECT_EQ(fsm.ActiveStateName(), "");
  fsm.SetEnabled(true);
  Step();
  EXPECT_EQ(TakeJournal(), "a.enter a.late");
  EXPECT_EQ(fsm.ActiveStateName(), "A");
}

TEST_F(FsmComponent, StoppingAndStartingAgain) {
  struct Case {
    const char* name;
    bool restart;
    std::function<void(engine::Fsm&)> stop, start;
    const char* again;   // the first frame after starting again
  };
  const auto disable = [](engine::Fsm& f) { f.SetEnabled(false); };
  const auto enable = [](engine::Fsm& f) { f.SetEnabled(true); };
  const auto deactivate = [](engine::Fsm& f) { f.Object().SetActive(false); };
  const auto activate = [](engine::Fsm& f) { f.Object().SetActive(true); };
  const Case cases[] = {
      {"disabled, then enabled: runs on", false, disable, enable, "b.update b.late"},
      {"disabled, then enabled with restartOnEnable", true, disable, enable, "a.enter a.late"},
      {"deactivated, then activated: runs on", false, deactivate, activate, "b.update b.late"},
      {"deactivated, then activated with restartOnEnable", true, deactivate, activate, "a.enter a.late"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Fsm& fsm = Make("life", true, c.restart);
    Step();
    fsm.SendEvent("go");
    Step();
    TakeJournal();
    fsm.SendEvent("go");   // cleared by the stop
    c.stop(fsm);
    fsm.SendEvent("go");   // dropped: the machine is stopped
    EXPECT_EQ(TakeJournal(), "b.stopped");   // no exit hook
    Step();
    c.start(fsm);
    Step();
    EXPECT_EQ(TakeJournal(), c.again);
    engine::Destroy(fsm.Object());   // takes effect at the end of the frame
    Step();
    const std::string s = c.restart ? "a" : "b";
    EXPECT_EQ(TakeJournal(), s + ".update " + s + ".late " + s + ".stopped");   // once, at the destroy
  }
}

TEST_F(FsmComponent, ReplacingAGraphLeavesRunningMachinesOnTheOldOne) {
  engine::Fsm& old = Make("life");
  Step();
  Library().AddText("life", R"({"start": "C", "states": [
      {"name": "C", "actions": [{"type": "Record", "fields": {"name": "c"}}]}]})");
  TakeJournal();
  old.SendEvent("go");   // the old graph's transition, its actions still alive
  Step();
  EXPECT_EQ(old.ActiveStateName(), "B");
  engine::Fsm& fresh = Make("life");
  Step();
  EXPECT_EQ(fresh.ActiveStateName(), "C");
}

TEST_F(FsmComponent, ADeathThatDisablesItsMachineCompletesOnce) {
  Library().AddText("death", R"({"start": "Death", "states": [{"name": "Death", "actions": [{"type": "Death"}]}]})");
  engine::Fsm& fsm = Make("death");
  Step(3);
  EXPECT_EQ(DeathAction::completions, 1);
  EXPECT_EQ(DeathAction::stops, 1);
  engine::Destroy(fsm.Object());
  Step();
  EXPECT_EQ(DeathAction::completions, 1);
  EXPECT_EQ(DeathAction::stops, 1);   // already stopped when it was disabled
}

TEST_F(FsmComponent, StartSentAtCreationRunsOnlyAfterTheCreatorPlacedTheObject) {
  Library().AddText("spawn", R"({"start": "Wait", "states": [
      {"name": "Wait", "on": {"START": "Run"}}, {"name": "Run", "actions": [{"type": "Where"}]}]})");
  engine::Fsm& fsm = Make("spawn");
  fsm.SendEvent("START");                                    // an OnInit sends START at once...
  fsm.Object().GetTransform().SetPosition({4, 2, 0});        // ...and the creator places the object after
  EXPECT_EQ(fsm.ActiveStateName(), "");
  Step();
  EXPECT_EQ(fsm.ActiveStateName(), "Run");
  EXPECT_EQ(WhereAction::where, (engine::Vec3{4, 2, 0}));
}

TEST_F(FsmComponent, PhysicsStepHooksRunInTheFixedStepOnlyWithTheFlag) {
  m_engine.GetClock().SetFixedDeltaTime(1.0 / 60.0);   // one fixed step per frame
  engine::Fsm& with = Make("life");
  with.SetHandlesPhysicsStep(true);
  TakeJournal();
  Step(2);
  EXPECT_EQ(TakeJournal(), "a.enter a.update a.late a.fixed a.update a.late");
  engine::Fsm& without = Make("life");
  EXPECT_FALSE(without.handlesPhysicsStep());
  with.SetEnabled(false);
  TakeJournal();   // prepare hooks and the stop
  Step(2);
  EXPECT_EQ(TakeJournal(), "a.enter a.late a.update a.late");
}

}  // namespace
}  // namespace fsmtest

namespace fsmtest {
namespace {

TEST_F(FsmComponent, VariablesFromATemplateAreCheckedAndRemappedIntoTheCopy) {
  Library().AddText("guard", R"({"start": "Idle", "variables": {
      "target": {"type": "object"}, "speed": {"type": "float", "value": 1}, "count": {"type": "int", "value": 2},
      "spores": {"type": "object[]"}, "clip": {"type": "object", "value": "resources/Audio/Idle.wav"}},
      "states": [{"name": "Idle"}]})");
  engine::FieldReadContext ctx("data/templates/guard.json", &m_engine.Service<engine::TypeRegistry>());
  engine::SceneFileReader reader(m_engine, ctx, nullptr);
  const nlohmann::json file = nlohmann::json::parse(R"({"id": 1, "name": "Guard",
      "components": [{"type": "Fsm", "fields": {"graph": "guard", "restartOnEnable": true, "variables": {
          "target": {"ref": 2}, "spores": [{"ref": 2}, {"ref": 1}], "speed": 3.5, "count": "many", "nope": 1}}}],
      "children": [{"id": 2, "name": "Target"}]})");
  LogCapture log;
  engine::SceneObject* prototype = reader.ReadRoot(file, "object");   // asleep, as a template is
  ASSERT_NE(prototype, nullptr);
  engine::SceneObject* copy = engine::Instantiate(prototype);
  ASSERT_NE(copy, nullptr);
  engine::Fsm* fsm = copy->GetComponent<engine::Fsm>();
  ASSERT_NE(fsm, nullptr);
  EXPECT_TRUE(fsm->restartOnEnable());
  EXPECT_EQ(fsm->FindVariable("target")->Get<ObjectValue>().object.Get(), copy->FindChild("Target"));
  const auto& spores = fsm->FindVariable("spores")->Get<std::vector<ObjectValue>>();
  ASSERT_EQ(spores.size(), 2u);
  EXPECT_EQ(spores[1].object.Get(), copy);
  EXPECT_EQ(fsm->FindVariable("speed")->Get<float>(), 3.5f);
  EXPECT_EQ(fsm->FindVariable("clip")->Get<ObjectValue>().asset, "resources/Audio/Idle.wav");
  // Problems name the template file and the key; those variables keep the graph's values.
  EXPECT_EQ(fsm->FindVariable("count")->Get<int>(), 2);
  EXPECT_EQ(log.Count(engine::LogLevel::Error, {"data/templates/guard.json", "variables.count", "expected int"}), 1);
  EXPECT_EQ(log.Count(engine::LogLevel::Error, {"data/templates/guard.json", "variables.nope", "no such variable"}), 1);
}

}  // namespace
}  // namespace fsmtest

namespace fsmtest {
namespace {

TEST_F(FsmComponent, AComponentValueReadsTheObjectsFirstComponentOfItsType) {
  Library().AddText("peer", R"({"start": "Look", "variables": {"peer": {"type": "object"}}, "states": [
      {"name": "Look", "actions": [{"type": "Peer", "fields": {"m_peer": {"var": "peer"}}}], "on": {"again": "Look"}}]})");
  engine::Fsm& other = Make("life");
  engine::Fsm& fsm = Make("peer");
  PeerAction::found = &other;
  Step();
  EXPECT_EQ(PeerAction::found, nullptr);   // unset
  fsm.FindVariable("peer")->Set(ObjectValue{engine::Ref<engine::SceneObject>(other.Object()), {}});
  fsm.SendEvent("again");
  Step();
  EXPECT_EQ(PeerAction::found, &other);
}

}  // namespace
}  // namespace fsmtest
