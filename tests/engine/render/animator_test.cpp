/*
 * Checks the Animator, a state machine whose controller is parsed from JSON. Game code sets
 * parameters, and each frame compares them with the transitions and moves by at most one state,
 * while Advance also plays the clip of the current state. Parameter values belong to the animator
 * itself and can be set and read before it has ever run. Problems in a controller file are logged
 * with file and key, and the usable remainder is kept.
 */
#include <gtest/gtest.h>

#include "engine/core/resources/resource_cache.h"
#include "engine/render/animator.h"
#include "render_test_support.h"
#include "tests/support/log_capture.h"

namespace engine::test {
namespace {

// A heads-up display in miniature. "Awarded" can be entered from any state through a trigger, and
// its way out has no conditions, so it lasts a single frame. From "On" two transitions lead away,
// and the "lowHealth" one needs a value above 1, so 2 passes and 1 does not.
constexpr const char* CONTROLLER = R"({
  "parameters": [{"name": "isOn", "type": "bool"}, {"name": "lowHealth", "type": "int", "default": 0},
                 {"name": "Award", "type": "trigger"}, {"name": "speedy", "type": "float", "default": 0.5}],
  "states": [{"name": "Off", "tag": "1"}, {"name": "On", "tag": "0"}, {"name": "Low"}, {"name": "Awarded"}],
  "transitions": [
    {"from": "Any", "to": "Awarded", "conditions": [{"parameter": "Award"}]},
    {"from": "Off", "to": "On", "conditions": [{"parameter": "isOn", "mode": "true"}]},
    {"from": "On", "to": "Off", "conditions": [{"parameter": "isOn", "mode": "false"}]},
    {"from": "On", "to": "Low", "conditions": [{"parameter": "lowHealth", "mode": "greater", "value": 1}]},
    {"from": "Low", "to": "On", "conditions": [{"parameter": "lowHealth", "mode": "equals", "value": 0}]},
    {"from": "Awarded", "to": "Off", "conditions": []}],
  "defaultState": "Off"})";

class AnimatorTest : public RenderTest {
protected:
  // Each test starts with a fresh object whose animator has the controller but has not yet run a
  // frame.
  AnimatorTest() {
    SceneObject& o = SceneObject::Create("Hud");
    m_animator = &o.AddComponent<Animator>();
    m_animator->SetController(AnimatorController::Parse(CONTROLLER, "data/resources/Animators/hud.json"));
  }
  Animator* m_animator;
};

TEST_F(AnimatorTest, ParametersDriveOneTransitionPerFrame) {
  Animator& a = *m_animator;
  // Setting a controller does not enter a state; the first frame does that, and it stops at the
  // default state.
  EXPECT_EQ(a.currentStateName(), "");
  Step();
  EXPECT_EQ(a.currentStateName(), "Off");
  EXPECT_TRUE(a.IsCurrentStateTag(0, "1"));
  // Both conditions are met at once, yet reaching "Low" takes two frames: the first goes from
  // "Off" to "On", the second from "On" to "Low".
  a.SetBool("isOn", true);
  a.SetInteger("lowHealth", 2);
  Step();
  EXPECT_EQ(a.currentStateName(), "On") << "one transition per frame";
  EXPECT_TRUE(a.IsCurrentStateTag(0, "0"));
  Step();
  EXPECT_EQ(a.currentStateName(), "Low");
  a.SetInteger("lowHealth", 0);
  Step();
  EXPECT_EQ(a.currentStateName(), "On");

  a.SetTrigger("Award");
  // A trigger reads back like a bool until a transition uses it up.
  EXPECT_TRUE(a.GetBool("Award"));
  Step();
  EXPECT_EQ(a.currentStateName(), "Awarded") << "any-state transitions come first";
  EXPECT_FALSE(a.GetBool("Award")) << "the transition consumed the trigger";
  Step();
  EXPECT_EQ(a.currentStateName(), "Off");
  // Setting and resetting within one frame leaves nothing for the transition to see. "isOn" is
  // still true from earlier and has to be cleared as well, or the first of the three frames would
  // move "Off" to "On".
  a.SetTrigger("Award");
  a.ResetTrigger("Award");
  a.SetBool("isOn", false);
  Step(3);
  EXPECT_EQ(a.currentStateName(), "Off");
}

// Parameters are readable without a single frame having run, even while the object is inactive.
// Disabling the component and deactivating the object afterwards must not put them back to the
// controller's defaults.
TEST_F(AnimatorTest, ValuesReadBackAtOnceOnInactiveObjectsAndSurviveSwitchingOff) {
  SceneObject& hidden = SceneObject::Create("Hidden");
  hidden.SetActive(false);
  Animator& a = hidden.AddComponent<Animator>();
  a.SetController(AnimatorController::Parse(CONTROLLER, "data/resources/Animators/hud.json"));
  EXPECT_FLOAT_EQ(a.GetFloat("speedy"), 0.5f) << "the controller's default";
  a.SetBool("isOn", true);
  a.SetInteger("lowHealth", 3);
  EXPECT_TRUE(a.GetBool("isOn"));
  EXPECT_EQ(a.GetInteger("lowHealth"), 3);
  hidden.SetActive(true);
  a.SetEnabled(false);
  a.SetEnabled(true);
  hidden.SetActive(false);
  hidden.SetActive(true);
  EXPECT_TRUE(a.GetBool("isOn"));
  EXPECT_EQ(a.GetInteger("lowHealth"), 3);
}

// The two warnings come from two animators: one for "equiped", however often it is set or read,
// and one for "count" on an animator that has no controller at all. The values are still stored,
// so callers read back what they wrote.
TEST_F(AnimatorTest, UnknownParametersAreStoredWithOneWarning) {
  LogCapture log;
  m_animator->SetBool("equiped", true);
  m_animator->SetBool("equiped", false);
  EXPECT_FALSE(m_animator->GetBool("equiped"));
  Animator& bare = SceneObject::Create("Bare").AddComponent<Animator>();
  bare.SetInteger("count", 4);
  EXPECT_EQ(bare.GetInteger("count"), 4);
  Step();
  EXPECT_EQ(log.Count(LogLevel::Warning), 2) << testing::PrintToString(log.Texts(LogLevel::Warning));
  EXPECT_TRUE(log.HasContaining(LogLevel::Warning, "\"equiped\""));
}

// The controller names no default state, so its single state is the one that plays.
TEST_F(AnimatorTest, StatesPlayTheirClipsAndSpeedZeroPauses) {
  WriteContent("resources/Clips/grow.json",
               R"({"length": 1, "wrapMode": "Loop", "curves": [{"component": "Transform", "property": "localScale.x", "keys": [[0, 1], [1, 3]]}]})");
  WriteContent("resources/Animators/grow.json",
               R"({"parameters": [], "states": [{"name": "Grow", "clip": "resources/Clips/grow.json", "speed": 2}], "transitions": []})");
  SceneObject& o = SceneObject::Create("Plant");
  Animator& a = o.AddComponent<Animator>();
  ResourceCache* cache = ResourceCache::Current();
  a.SetController(cache->LoadFile<AnimatorController>("resources/Animators/grow.json").Shared());
  ASSERT_NE(a.controller(), nullptr);
  // 0.125 seconds at state speed 2 reach clip time 0.25, and the curve from 1 to 3 gives 1 + 0.25
  // * 2 = 1.5 there.
  a.Advance(0.125f);   // state speed 2: a quarter through
  EXPECT_NEAR(o.GetTransform().LocalScale().x, 1.5f, 1e-4f);
  a.SetSpeed(0);
  a.Advance(0.5f);
  EXPECT_NEAR(o.GetTransform().LocalScale().x, 1.5f, 1e-4f);
}

// Each mistake is reported on its own and costs only the part it sits in. The first transition
// leads to a state "B" that isn't declared, the second tests an undeclared parameter, so both are
// dropped, while Parse still returns a controller. The unknown key "layers" is an error too.
TEST_F(AnimatorTest, BadControllerFilesReportFileAndKey) {
  LogCapture log;
  auto c = AnimatorController::Parse(R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "B"},
      {"from": "A", "to": "A", "conditions": [{"parameter": "ghost"}]}], "defaultState": "Z", "layers": 2})",
                                     "data/resources/Animators/bad.json");
  EXPECT_TRUE(c->transitions.empty());
  EXPECT_TRUE(log.HasContaining(LogLevel::Error, "data/resources/Animators/bad.json: transitions[0]"));
  EXPECT_TRUE(log.HasContaining(LogLevel::Error, "transitions[1].conditions[0]"));
  EXPECT_TRUE(log.HasContaining(LogLevel::Error, "defaultState"));
  EXPECT_TRUE(log.HasContaining(LogLevel::Error, "layers"));
}

}  // namespace
}  // namespace engine::test
