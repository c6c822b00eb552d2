// Every mistake the loader can find is reported with the file, the state and the key.
#include "tests/engine/fsm/fsm_test_support.h"

namespace fsmtest {
namespace {

using GraphLoader = FsmFixture;

// Each row loads a graph with one mistake and checks that mistake twice: in the logged text, where
// file, state, key and message must share one entry, and in the graph's own list of problems. A
// new kind of mistake needs only a new row.
TEST_F(GraphLoader, MalformedGraphsNameFileStateAndKey) {
  struct Case {
    const char* name;
    const char* graph;
    const char* state;      // "" for graph-level keys
    // The path to the faulty value, with indexes counted from zero: states[1].name is the name of
    // the second state.
    const char* key;
    const char* text;       // part of the message
    // Part of the match, so a warning logged as an error fails the row. The two unknown-key rows
    // expect a warning, the others an error.
    engine::LogLevel level;
  };
  const auto E = engine::LogLevel::Error;
  const auto W = engine::LogLevel::Warning;
  // A duplicate state is reported under its name, but a state without a name has none to give, so
  // its state is "" and the index in the key is what points to it.
  const Case cases[] = {
      {"broken JSON", R"({"start": "A", "states": [)", "", "", "invalid JSON at line 1", E},
      {"missing start", R"({"states": [{"name": "A"}]})", "", "start", "missing", E},
      {"unknown start", R"({"start": "B", "states": [{"name": "A"}]})", "", "start", "no state 'B'", E},
      {"duplicate state", R"({"start": "A", "states": [{"name": "A"}, {"name": "A"}]})", "A", "states[1].name",
       "the first is kept", E},
      {"state without name", R"({"start": "A", "states": [{"name": "A"}, {"actions": []}]})", "", "states[1].name",
       "missing", E},
      {"transition to an unknown state", R"({"start": "A", "states": [{"name": "A", "on": {"hit": "Nowhere"}}]})",
       "A", "states[0].on.hit", "no state 'Nowhere'", E},
      {"global to an unknown state", R"({"start": "A", "globals": {"death": "Death"}, "states": [{"name": "A"}]})",
       "", "globals.death", "no state 'Death'", E},
      {"unknown action type", R"({"start": "A", "states": [{"name": "A", "actions": [{"type": "Nope"}]}]})", "A",
       "states[0].actions[0].type", "unknown action type \"Nope\"", E},
      {"unknown field", R"({"start": "A", "states": [{"name": "A", "actions": [{"type": "Record", "fields": {"speed": 1}}]}]})",
       "A", "states[0].actions[0].fields.speed", "unknown field", W},
      {"field of the wrong type", R"({"start": "A", "states": [{"name": "A", "actions": [{"type": "Record", "fields": {"enterFinishes": "yes"}}]}]})",
       "A", "states[0].actions[0].fields.enterFinishes", "expected true or false", E},
      {"binding of an incompatible type", R"({"start": "A", "variables": {"n": {"type": "int", "value": 1}},
          "states": [{"name": "A", "actions": [{"type": "Record", "fields": {"enterSends": {"var": "n"}}}]}]})",
       "A", "states[0].actions[0].fields.enterSends", "variable 'n' is int", E},
      {"unknown variable type", R"({"start": "A", "variables": {"v": {"type": "vector4"}}, "states": [{"name": "A"}]})",
       "", "variables.v.type", "unknown type \"vector4\"", E},
      {"variable value of the wrong type", R"({"start": "A", "variables": {"v": {"type": "vector3", "value": [1, 2]}}, "states": [{"name": "A"}]})",
       "", "variables.v.value", "expected vector3", E},
      {"a scene object written in a graph", R"({"start": "A", "variables": {"o": {"type": "object", "value": {"ref": 3}}}, "states": [{"name": "A"}]})",
       "", "variables.o.value", "an asset path", E},
      {"unknown sub-machine", R"({"start": "A", "states": [{"name": "A", "subMachine": "nowhere"}]})", "A",
       "states[0].subMachine", "'nowhere'", E},
      {"ignoreGlobals of the wrong form", R"({"start": "A", "states": [{"name": "A", "ignoreGlobals": "death"}]})", "A",
       "states[0].ignoreGlobals", "expected true, false or a list", E},
      {"unknown top-level key", R"({"start": "A", "states": [{"name": "A"}], "stats": {}})", "", "stats", "unknown key", W},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    // The row's name is also the graph's name, so the messages are expected to speak of "broken
    // JSON.json" and so on.
    const Graph& g = AddGraph(c.name, c.graph);
    const std::string file = std::string(c.name) + ".json";
    std::vector<std::string> parts{file, c.text};
    // The colon and space after the key keep a longer path from passing for a shorter one:
    // "states[0].on: " is not found in "states[0].on.hit: ". Broken JSON has neither key nor
    // state, so its file and text must do.
    if (*c.key != '\0') parts.push_back(std::string(c.key) + ": ");
    if (*c.state != '\0') parts.push_back("state '" + std::string(c.state) + "'");
    int matches = 0;
    for (const engine::LogEntry& e : log.lines) {
      bool all = e.level == c.level;
      for (const std::string& p : parts) all = all && e.text.find(p) != std::string::npos;
      // Adds 1 only for an entry that has the level and every part, in whatever order they stand.
      matches += all;
    }
    // Exactly one, so a mistake reported twice fails just as one that is not reported.
    EXPECT_EQ(matches, 1) << (log.lines.empty() ? "nothing logged" : log.lines[0].text);
    // An assert, because the lines below index the first problem. A failure here ends the whole
    // test, leaving the later rows unrun.
    ASSERT_FALSE(g.problems.empty());
    EXPECT_EQ(g.problems[0].file, file);
    EXPECT_EQ(g.problems[0].state, c.state);
    EXPECT_EQ(g.problems[0].key, c.key);
  }
}

// One graph mixes sound and faulty parts, and the machine built from it must still run on what is
// left.
TEST_F(GraphLoader, KeepsWhatIsSound) {
  LogCapture log;
  const Graph& g = AddGraph("partly", R"({"start": "A", "states": [
      {"name": "A", "actions": [{"type": "Nope"}, {"type": "Record", "fields": {"name": "kept"}}], "on": {"go": "Gone", "ok": "B"}},
      {"name": "B"}, {"name": "B", "actions": [{"type": "Record"}]}]})");
  ASSERT_EQ(g.states.size(), 2u);
  EXPECT_EQ(g.states[0].actions.size(), 1u);   // the unknown action is left out, the state kept
  ASSERT_EQ(g.states[0].on.size(), 1u);        // the bad transition dropped, the good one kept
  // The target is an index into the kept states, so 1 is "B".
  EXPECT_EQ(g.states[0].on[0].target, 1);
  EXPECT_TRUE(g.states[1].actions.empty());     // the first "B" is kept
  Machine& m = Make("partly");
  // Queued before the first tick: the step enters A, then handles "ok" and moves to B.
  m.SendEvent("ok");
  Step(m);
  EXPECT_EQ(m.ActiveStateName(), "B");
}

// Two machines ask for the same absent graph, but the error may come only once. A machine without
// a graph can still be stepped and has an empty state name.
TEST_F(GraphLoader, AMissingGraphFileIsLoggedOnce) {
  LogCapture log;
  Make("missing");
  Machine& m = Make("missing");
  Step(m);
  EXPECT_EQ(m.ActiveStateName(), "");
  EXPECT_EQ(log.Count(engine::LogLevel::Error, {"missing.json", "no graph file"}), 1);
  // Counts by file name alone, so a second error in other words would fail here though the count
  // above holds.
  EXPECT_EQ(log.Count(engine::LogLevel::Error, {"missing.json"}), 1);
}

}  // namespace
}  // namespace fsmtest
