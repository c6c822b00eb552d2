// QuibControl: the blocks a script puts on the hero's input under its ids, and the state that forgot its
// bool variable.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "hero/quib_movement_controller.h"
#include "tests/support/log_capture.h"
#include "tests/world/story/story_test_fixture.h"

namespace game {
namespace {

class QuibControlTest : public test::StoryTest {
protected:
  /// Runs one QuibControl with the given fields (a JSON object's inside) in a one-state graph to its end.
  void Run(const std::string& fields) {
    const std::string name = "control " + std::to_string(m_runs++);
    engine::fsm::FsmRuntime::Current().Library().AddText(name, R"({"start": "Run", "states": [
        {"name": "Run", "actions": [{"type": "QuibControl", "fields": {)" + fields + R"(}}],
         "on": {"FINISHED": "Done"}}, {"name": "Done"}]})");
    engine::Fsm& script = MakeScript(name, name);
    Step(2);
    EXPECT_EQ(script.ActiveStateName(), "Done") << fields;
  }
  bool HeroHasControl() { return m_quib->quibMovementController()->allowInput(); }

  int m_runs = 0;
};

TEST_F(QuibControlTest, EachIdMustBeClearedBeforeTheHeroHasControlAgain) {
  MakeTaggedQuib(1, 3);
  struct Step {
    const char* fields;
    bool control;
  };
  const std::vector<Step> steps = {
      {R"("m_playerHasControl": false, "m_id": "intro")", false},
      {R"("m_playerHasControl": true, "m_id": "intro")", true},
      {R"("m_playerHasControl": false, "m_id": "intro")", false},
      {R"("m_playerHasControl": false, "m_id": "door")", false},
      {R"("m_playerHasControl": true, "m_id": "intro")", false},  // "door" still holds him
      {R"("m_playerHasControl": true, "m_id": "door")", true},
      // A missing id is the empty key, which the same missing id clears.
      {R"("m_playerHasControl": false)", false},
      {R"("m_playerHasControl": true, "m_id": "")", true},
  };
  for (const Step& s : steps) {
    Run(s.fields);
    EXPECT_EQ(HeroHasControl(), s.control) << s.fields;
  }
}

TEST_F(QuibControlTest, WithoutTheBoolVariableItLogsTheErrorAndChangesNothing) {
  MakeTaggedQuib(1, 3);
  engine::test::LogCapture log;
  Run(R"("m_id": "intro")");
  EXPECT_TRUE(log.HasContainingAll(engine::LogLevel::Error,
                                   {"QuibControl on control 0 in state Run is not set up properly."}));
  EXPECT_TRUE(HeroHasControl());
}

TEST_F(QuibControlTest, WithoutAHeroItWarnsAndFinishes) {
  engine::test::LogCapture log;
  Run(R"("m_playerHasControl": false, "m_id": "intro")");
  EXPECT_TRUE(log.HasContainingAll(engine::LogLevel::Warning, {"QuibControl", "state 'Run'", "no hero"}));
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

}  // namespace
}  // namespace game
