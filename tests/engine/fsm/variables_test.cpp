// Machine variables and the action fields bound to them.
#include "tests/engine/fsm/fsm_test_support.h"

namespace fsmtest {
namespace {

/// Doubles its speed field on every entry and notes what it saw.
class SpeedAction : public Action {
public:
  // The strings given here are the keys the graphs below use under "fields", so renaming one means
  // changing the JSON too.
  void Fields(engine::FieldSink& f) {
    f.Add("m_speed", m_speed);
    f.Add("m_target", m_target);
    f.Add("m_clip", m_clip);
  }
  // The value is noted before it is doubled, so `seen` holds what the field was on entry, with -1
  // standing for none. Bound to a variable of 3, two entries note 3 and 6 and leave 12. An unset
  // field notes -1, then Get yields 0 and Set stores 0 * 2, so the next entry finds a real 0.
  void OnEnter() override {
    seen.push_back(m_speed.IsNone() ? -1.0f : m_speed.Get());
    m_speed.Set(m_speed.Get() * 2.0f);
    targetNone = m_target.IsNone();
    clipNone = m_clip.IsNone();
  }
  FsmFloat m_speed{1.0f};
  FsmObject m_target;   // unset unless the graph sets it
  FsmString m_clip{"idle"};
  // Static because the tests reach the action only by its type; entries from every machine land in
  // this one list in the order they happen.
  static inline std::vector<float> seen;
  static inline bool targetNone = false;
  static inline bool clipNone = false;
};

class Variables : public FsmFixture {
protected:
  // The static list outlives the fixture, so values noted by an earlier test have to be dropped
  // here.
  void SetUp() override {
    FsmFixture::SetUp();
    SpeedAction::seen.clear();
    m_registry.AddAction<SpeedAction>("Speed");
  }
};

TEST_F(Variables, DeclaredValuesUnsetVariablesAndTypes) {
  // "target" has no value and "count" an explicit null: two ways of declaring a variable that
  // starts as none.
  AddGraph("vars", R"({"start": "A", "variables": {
      "speed": {"type": "float", "value": 2.5}, "delta": {"type": "vector3", "value": [0, 3, 0]},
      "target": {"type": "object"}, "clips": {"type": "string[]", "value": ["idle", "run"]},
      "done": {"type": "event", "value": "arrived"}, "count": {"type": "int", "value": null}},
      "states": [{"name": "A"}]})");
  LogCapture log;
  Machine& m = Make("vars");
  EXPECT_EQ(m.FindVariable("speed")->Get<float>(), 2.5f);
  EXPECT_EQ(m.FindVariable("delta")->Get<engine::Vec3>(), (engine::Vec3{0, 3, 0}));
  EXPECT_EQ(m.FindVariable("clips")->Get<std::vector<std::string>>(), (std::vector<std::string>{"idle", "run"}));
  EXPECT_EQ(m.FindVariable("done")->Get<EventName>().Name(), "arrived");
  Variable* target = m.FindVariable("target");
  Variable* count = m.FindVariable("count");
  EXPECT_TRUE(target->IsNone());
  EXPECT_TRUE(count->IsNone());
  // An unset int reads as 0, so only IsNone tells it from a stored 0.
  EXPECT_EQ(count->Get<int>(), 0);
  count->Set(3);
  EXPECT_FALSE(count->IsNone());
  count->Clear();
  EXPECT_TRUE(count->IsNone());

  // The wrong type: an error naming the graph, the variable and both types, and a neutral value.
  EXPECT_EQ(m.FindVariable("speed")->Get<int>(), 0);
  EXPECT_EQ(log.Count(engine::LogLevel::Error, {"vars.json", "'speed'", "float", "int"}), 1);
  m.FindVariable("speed")->Set(std::string("fast"));
  EXPECT_EQ(m.FindVariable("speed")->Get<float>(), 2.5f);   // a wrong write leaves it as it was
  // Both errors name 'speed' and float; the third type word tells this one from the failed read
  // above.
  EXPECT_EQ(log.Count(engine::LogLevel::Error, {"'speed'", "float", "string"}), 1);

  // An unknown name: none, and one warning however often it is asked for.
  EXPECT_EQ(m.FindVariable("nope"), nullptr);
  EXPECT_EQ(m.FindVariable("nope"), nullptr);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning, {"vars.json", "'nope'"}), 1);
}

TEST_F(Variables, BoundFieldsWriteTheMachineVariableLiteralsKeepTheirOwnCopy) {
  struct Case {
    const char* name;
    const char* fields;
    std::vector<float> seen;   // two machines, each entered twice
    float variable;            // "speed" of the first machine at the end
  };
  const Case cases[] = {
      {"a bound field writes the machine's variable", R"({"m_speed": {"var": "speed"}})", {3, 6, 3, 6}, 12},
      {"a literal changes only this action's copy", R"({"m_speed": 5})", {5, 10, 5, 10}, 3},
      {"a left-out field keeps the class default", R"({})", {1, 2, 1, 2}, 3},
      {"null is none until the action sets it", R"({"m_speed": null})", {-1, 0, -1, 0}, 3},
      {"a binding to an unset variable is none", R"({"m_speed": {"var": "unsetSpeed"}})", {-1, 0, -1, 0}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // SetUp runs once for the whole test, so each case must empty the list itself.
    SpeedAction::seen.clear();
    AddGraph(c.name, std::string(R"({"start": "A", "variables": {"speed": {"type": "float", "value": 3},
        "unsetSpeed": {"type": "float"}}, "states": [{"name": "A", "on": {"again": "A"},
        "actions": [{"type": "Speed", "fields": )") + c.fields + "}]}]}");
    Machine& first = Make(c.name);
    Machine& second = Make(c.name);
    // The self-transition on "again" enters A a second time. The first machine finishes both
    // entries before the second begins, and the second starts from the declared value again: 3, 6,
    // 3, 6 rather than 3, 6, 12, 24.
    for (Machine* m : {&first, &second}) {
      Step(*m);
      m->SendEvent("again");
      Step(*m);
    }
    EXPECT_EQ(SpeedAction::seen, c.seen);
    // Read after the second machine has run as well, so a write that leaked between machines would
    // show.
    EXPECT_EQ(first.FindVariable("speed")->Get<float>(), c.variable);
  }
}

// An explicit null overrides the class default "idle", whereas leaving the key out would keep it.
TEST_F(Variables, UnsetObjectAndStringFields) {
  AddGraph("fields", R"({"start": "A", "states": [{"name": "A",
      "actions": [{"type": "Speed", "fields": {"m_clip": null, "m_target": "templates/fx/Dust.json"}}]}]})");
  Machine& m = Make("fields");
  Step(m);
  EXPECT_TRUE(SpeedAction::clipNone);
  EXPECT_FALSE(SpeedAction::targetNone);
}

}  // namespace
}  // namespace fsmtest
