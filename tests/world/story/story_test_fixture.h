#pragma once

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/fsm/fsm.h"
#include "engine/fsm/fsm_runtime.h"
#include "hero/quib_stats.h"
#include "tests/hero/quib_fixture.h"
#include "tests/support/log_capture.h"
#include "world/register_world_types.h"

namespace game::test {

/// The hero's machine as the story reaches it: "storyEvolve" enters a state whose one action counts the
/// visit and levels the hero up, as his evolve blast does.
struct CountedLevelUp final : engine::fsm::Action {
  void OnEnter() override {
    ++g_evolves;
    if (Quib* quib = Quib::instance()) quib->stats()->LevelUp();
    Finish();
  }
  static inline int g_evolves = 0;
};

/// The code-built hero of the hero tests, his movement object tagged "Quib" as the template's is, whose
/// machine takes "storyEvolve"; story graphs run on machines of their own in the same scene.
class StoryTest : public QuibTest {
protected:
  StoryTest() {
    engine::TypeRegistry& registry = m_engine.Service<engine::TypeRegistry>();
    RegisterWorldTypes(registry);
    registry.AddAction<CountedLevelUp>("CountedLevelUp");
    CountedLevelUp::g_evolves = 0;
    engine::fsm::FsmRuntime::Current().Library().AddFromText("quib test", R"({"start": "Idle",
        "variables": {"quibVelocity": {"type": "vector3"}},
        "globals": {"storyEvolve": "Evolve"},
        "states": [{"name": "Idle"},
                   {"name": "Evolve", "actions": [{"type": "CountedLevelUp"}], "on": {"FINISHED": "Idle"}}]})");
  }

  Quib& MakeTaggedQuib(int level, int maxLevel) {
    Quib& quib = MakeQuib(level, maxLevel);
    Machine().Object().SetTag("Quib");
    return quib;
  }

  /// A machine on a new object running `graph`, awake.
  engine::Fsm& MakeScript(const std::string& name, const std::string& graph) {
    engine::SceneObject& o = m_engine.CreateObjectAsleep(name);
    engine::Fsm& fsm = o.AddComponent<engine::Fsm>();
    fsm.SetGraph(graph);
    m_engine.WakeTree(o);
    return fsm;
  }

  /// A machine running `actions` (a JSON array's inside) in one state "Run", which leaves on FINISHED to
  /// "Done", on "fail" to "Failed", on "yes" to "Yes" and on "no" to "No"; awake, not yet stepped.
  engine::Fsm& MakeOneState(const std::string& actions) {
    const std::string name = AddOneStateGraph(actions);
    return MakeScript(name, name);
  }

  /// The graph of MakeOneState, registered under the name it returns, for a machine on an object of
  /// the test's own.
  std::string AddOneStateGraph(const std::string& actions) {
    const std::string name = "one state " + std::to_string(m_oneStateGraphs++);
    engine::fsm::FsmRuntime::Current().Library().AddText(name, R"({"start": "Run", "states": [
        {"name": "Run", "actions": [)" + actions + R"(],
         "on": {"FINISHED": "Done", "fail": "Failed", "yes": "Yes", "no": "No"}},
        {"name": "Done"}, {"name": "Failed"}, {"name": "Yes"}, {"name": "No"}]})");
    return name;
  }

  /// A shipped graph registered under its own name.
  static void AddShippedGraph(const std::string& name) {
    std::ifstream in(std::string(QUIB_CONTENT_DIR_DEFAULT) + "/graphs/" + name + ".json");
    std::stringstream text;
    text << in.rdbuf();
    engine::fsm::FsmRuntime::Current().Library().AddFromText(name, text.str());
  }

  static int CountContaining(const engine::test::LogCapture& log, engine::LogLevel level, std::string_view part) {
    const std::vector<std::string> texts = log.Texts(level);
    return int(std::count_if(texts.begin(), texts.end(),
                             [&](const std::string& t) { return t.find(part) != std::string::npos; }));
  }

  int m_oneStateGraphs = 0;
};

}  // namespace game::test
