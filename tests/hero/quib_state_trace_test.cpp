// The hero's state trace that whole-game tests read: one line per change of the machine's state path
// or of the form, and nothing else.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/hero/quib_fixture.h"
#include "tests/support/log_capture.h"

namespace game {
namespace {

class QuibStateTraceTest : public test::QuibTest {
protected:
  QuibStateTraceTest() {
    engine::fsm::GraphLibrary& library = engine::fsm::FsmRuntime::Current().Library();
    library.AddText("trace swim", R"({"start": "A1Swim", "globals": {"deeper": "A2Swim"},
        "states": [{"name": "A1Swim"}, {"name": "A2Swim"}]})");
    // "evolve" passes through a blast that finishes on entry, so only the form change shows.
    library.AddText("trace", R"({"start": "Init",
        "variables": {"quibVelocity": {"type": "vector3"}},
        "globals": {"START": "Idle", "walk": "Walk", "swim": "Swim", "evolve": "Blast"},
        "states": [{"name": "Init"}, {"name": "Idle"}, {"name": "Walk"},
                   {"name": "Swim", "subMachine": "trace swim"},
                   {"name": "Blast", "actions": [{"type": "EvolveBlastAction"}], "on": {"FINISHED": "Walk"}}]})");
    m_heroGraph = "trace";
  }

  /// The hero on the trace graph, set up unless `init` is false.
  void Make(bool init = true) {
    MakeQuib(1, 3, 0.0f, false);
    if (init) m_quib->Init();
  }

  std::vector<std::string> Lines() const {
    std::vector<std::string> lines;
    for (const std::string& t : m_log.Texts(engine::LogLevel::Info))
      if (t.rfind("Quib state: ", 0) == 0) lines.push_back(t);
    return lines;
  }

  engine::test::LogCapture m_log;
};

TEST_F(QuibStateTraceTest, OneLinePerChangeOfPathOrForm) {
  Make();
  Step(3);
  ASSERT_EQ(Lines(), std::vector<std::string>{"Quib state: Idle form 1 at (0.00, 0.52)"});
  Step(10);
  EXPECT_EQ(Lines().size(), 1u) << "nothing changed";

  HeroController().SetPosition({-3.456f, 0.5225f});
  Machine().SendEvent("walk");
  Step();
  Machine().SendEvent("swim");
  Step();
  Machine().ActiveSubMachine()->SendEvent("deeper");
  Step(3);
  Machine().SendEvent("evolve");   // Blast is left in the tick it is entered
  Step(3);
  const std::vector<std::string> lines = Lines();
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[1].substr(0, lines[1].find(" at (")), "Quib state: Walk form 1");
  EXPECT_EQ(lines[2].substr(0, lines[2].find(" at (")), "Quib state: Swim/A1Swim form 1");
  EXPECT_EQ(lines[3].substr(0, lines[3].find(" at (")), "Quib state: Swim/A2Swim form 1");
  EXPECT_EQ(lines[4].substr(0, lines[4].find(" at (")), "Quib state: Walk form 2");
  EXPECT_NE(lines[1].find(" at (-3.46, "), std::string::npos) << lines[1];
}

TEST_F(QuibStateTraceTest, NothingWhileTheMovementIsNotSetUp) {
  Make(false);
  Step(5);
  EXPECT_TRUE(Lines().empty());
  m_quib->Init();
  Step(3);
  EXPECT_EQ(Lines(), std::vector<std::string>{"Quib state: Idle form 1 at (0.00, 0.52)"});
}

}  // namespace
}  // namespace game
