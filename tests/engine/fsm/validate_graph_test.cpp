// The graph lint: events that an action can send and no transition takes.
#include <filesystem>

#include "engine/fsm/validate_graph.h"
#include "tests/engine/fsm/fsm_test_support.h"

namespace fsmtest {
namespace {

/// Declares the literal events it can send, as the hero's idle action does.
class IdleAction : public Action {};
/// Sends a graph-chosen event.
class WalkAction : public Action {
public:
  void Fields(engine::FieldSink& f) {
    f.Add("m_stopped", m_stopped);
    f.Add("m_speed", m_speed);
  }
  FsmEvent m_stopped;
  FsmFloat m_speed;
};

class GraphLint : public FsmFixture {
protected:
  GraphLint() {
    m_registry.AddAction<IdleAction>("Idle").Sends({"grab", "walk"});
    m_registry.AddAction<WalkAction>("Walk");
  }
  std::vector<GraphProblem> Lint(const std::string& name) {
    GraphLibrary library(std::string(QUIB_TEST_FIXTURES) + "/lint", m_registry);
    return ValidateGraph(library, name);
  }
  static std::string Describe(const std::vector<GraphProblem>& problems) {
    std::string text;
    for (const GraphProblem& p : problems) text += std::filesystem::path(p.file).filename().string() + "|" + p.state + "|" + p.key + "\n";
    return text;
  }
};

TEST_F(GraphLint, NamesFileStateAndEventOfEveryUnhandledSend) {
  LogCapture quiet;
  struct Case {
    const char* graph;
    const char* problems;   // file|state|event or key, one per line
  };
  const Case cases[] = {
      {"idle_missing", "idle_missing.json|Idle|grab\n"},   // "walk" is taken; Walk's "stop" is too
      {"idle_unhandled", ""},
      // An empty reason is a problem, and does not excuse the event either.
      {"idle_empty_reason", "idle_empty_reason.json||unhandled.grab\nidle_empty_reason.json|Idle|grab\n"},
      // An event field bound to an event variable sends the variable's value.
      {"done_bound", "done_bound.json|Walk|arrived\n"},
      // The child's "waterExit" is taken by the host state; its binding is declared by the host.
      {"swim_child", ""},
      {"swim_host",
       "swim_host.json||requires.states\nswim_host.json||requires.variables.depth\n"
       "swim_host.json||requires.variables.quibVelocity\nswim_host.json||requires.events\n"},
      // Only what SendEvent aims at its own machine (the default target) needs a transition here; what
      // goes to another object, a tag or every machine is for the receivers, literal or bound alike.
      {"send_elsewhere", ""},
      {"send_self", "send_self.json|Ask|answer\nsend_self.json|AskAgain|bound\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.graph);
    EXPECT_EQ(Describe(Lint(c.graph)), c.problems);
  }
}

TEST_F(GraphLint, AHostThatDoesNotTakeTheChildsEventIsNamed) {
  LogCapture quiet;
  const std::string dir = ::testing::TempDir() + "/lint_hosts";
  std::filesystem::create_directories(dir);
  const auto write = [&](const char* name, const char* text) {
    std::FILE* f = std::fopen((dir + "/" + name).c_str(), "w");
    std::fputs(text, f);
    std::fclose(f);
  };
  write("child.json", R"({"start": "P", "states": [{"name": "P", "actions": [{"type": "Walk", "fields": {"m_stopped": "out"}}]}]})");
  write("good.json", R"({"start": "S", "states": [{"name": "S", "subMachine": "child", "on": {"out": "S"}}]})");
  write("bad.json", R"({"start": "S", "states": [{"name": "S", "subMachine": "child"}]})");
  GraphLibrary library(dir, m_registry);
  const std::vector<GraphProblem> problems = ValidateGraph(library, "child");
  EXPECT_EQ(Describe(problems), "child.json|P|out\n");   // one host of two lacks it
  const std::vector<GraphProblem> all = ValidateGraphDirectory(dir, m_registry);
  EXPECT_EQ(all.size(), 1u);
}

}  // namespace
}  // namespace fsmtest
