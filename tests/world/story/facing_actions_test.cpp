// The facing actions of the level scripts: which way a tagged object ends up looking, that its size is
// kept, and the ways out when the graph or the scene lacks something.
#include <string>

#include <gtest/gtest.h>

#include "engine/core/scene/scene_object.h"
#include "tests/support/log_capture.h"
#include "tests/world/story/story_test_fixture.h"

namespace game {
namespace {

using test::StoryTest;

// The object is created asleep so that its tag, position and scale are in place before it wakes.
// Height 2 differs from the width of 3 that the callers pass with either sign, so an action that
// mixed up the axes or reset the size would show.
engine::SceneObject& MakeTagged(engine::Engine& e, float x, float scaleX) {
  engine::SceneObject& o = e.CreateObjectAsleep("Elder");
  o.SetTag("Elder");
  o.GetTransform().SetPosition({x, 0.0f, 0.0f});
  o.GetTransform().SetLocalScale({scaleX, 2.0f, 1.0f});
  e.WakeTree(o);
  return o;
}

TEST_F(StoryTest, FaceLeftRightSetsTheSignOfTheScaleAndLogsTheChoice) {
  struct Case {
    bool right;
    float startScale;
    float expected;
    const char* line;
  };
  // Each case starts facing the opposite way to the one asked for: -3 must become 3 for right, and
  // 3 must become -3 for left. An action that did nothing would fail both.
  const Case cases[] = {{true, -3.0f, 3.0f, "] Facing Elder right: True"}, {false, 3.0f, -3.0f, "] Facing Elder right: False"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    engine::SceneObject& elder = MakeTagged(m_engine, 0.0f, c.startScale);
    engine::test::LogCapture log;
    engine::Fsm& script = MakeOneState(std::string(R"({"type": "FaceLeftRightAction", "fields": {"m_tagName": "Elder", "m_faceRight": )") +
                                       (c.right ? "true" : "false") + "}}");
    Step(2);
    EXPECT_EQ(script.ActiveStateName(), "Done");
    EXPECT_FLOAT_EQ(elder.GetTransform().LocalScale().x, c.expected);
    EXPECT_FLOAT_EQ(elder.GetTransform().LocalScale().y, 2.0f);
    EXPECT_TRUE(log.HasContaining(engine::LogLevel::Info, c.line));
    // The next case makes another object with the same tag, so this one has to be gone first; the
    // step lets the destruction take effect.
    engine::Destroy(elder);
    Step();
  }
}

// The hero left of, at and right of the object: only strictly left turns it left.
TEST_F(StoryTest, FaceQuibTurnsTheObjectTowardTheHeroAndCountsTheSameXAsRight) {
  Quib& quib = MakeTaggedQuib(1, 3);
  Step();
  // Objects are placed relative to the hero's measured position, so the cases hold wherever he
  // stands. The middle case reuses this exact value, which makes the two x positions equal.
  const float heroX = quib.quibPosition().x;
  struct Case {
    float objectX;
    float expected;
    const char* name;
  };
  const Case cases[] = {{heroX + 2.0f, -3.0f, "hero on the left"}, {heroX, 3.0f, "hero at the same x"}, {heroX - 2.0f, 3.0f, "hero on the right"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts with the sign opposite to the expected one, so even the equal-x case needs a real
    // turn, from -3 to 3.
    engine::SceneObject& elder = MakeTagged(m_engine, c.objectX, c.expected > 0 ? -3.0f : 3.0f);
    engine::Fsm& script = MakeOneState(R"({"type": "FaceQuibAction", "fields": {"m_tagName": "Elder", "m_faceQuib": true}})");
    Step(2);
    EXPECT_EQ(script.ActiveStateName(), "Done");
    EXPECT_FLOAT_EQ(elder.GetTransform().LocalScale().x, c.expected);
    engine::Destroy(elder);
    Step();
  }
}

TEST_F(StoryTest, TheFacingActionsWarnAndFinishWhenTheGraphOrTheSceneLacksSomething) {
  struct Case {
    const char* name;
    const char* action;
    bool elder;
    const char* warning;
  };
  // Each row takes away one thing and keeps the rest valid, so its warning can only come from that
  // gap. No hero is made in this test, which is what the last row relies on.
  const Case cases[] = {
      {"unset flag", R"({"type": "FaceLeftRightAction", "fields": {"m_tagName": "Elder"}})", true, "variable is null"},
      {"empty tag", R"({"type": "FaceLeftRightAction", "fields": {"m_tagName": "", "m_faceRight": true}})", true,
       "] No tag name found. Finishing immediately."},
      {"no tagged object", R"({"type": "FaceQuibAction", "fields": {"m_tagName": "Elder", "m_faceQuib": true}})", false,
       "] Could not find a OvAnim component with tag Elder to play."},
      {"no hero", R"({"type": "FaceQuibAction", "fields": {"m_tagName": "Elder", "m_faceQuib": true}})", true,
       "FaceQuibAction in state 'Run'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Facing left at -3, so a turn to the right would show as 3. The pointer stays null in the row
    // without a tagged object, which then checks only the warning and the final state.
    engine::SceneObject* elder = c.elder ? &MakeTagged(m_engine, 0.0f, -3.0f) : nullptr;
    engine::test::LogCapture log;
    engine::Fsm& script = MakeOneState(c.action);
    Step(2);
    EXPECT_EQ(script.ActiveStateName(), "Done");
    EXPECT_TRUE(log.HasContaining(engine::LogLevel::Warning, c.warning));
    if (elder != nullptr) {
      EXPECT_FLOAT_EQ(elder->GetTransform().LocalScale().x, -3.0f) << "left as it was";
      engine::Destroy(*elder);
    }
    Step();
  }
}

}  // namespace
}  // namespace game
