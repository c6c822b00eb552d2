/*
 * Tests the helpers that character actions inherit, called on actions that live in real state
 * machines. The first half puts a box character in a physics room and checks gravity and the
 * removal of one velocity axis; the second enters a state that plays a clip and checks what was
 * played and which length came back. The actions are created by the machine, so each publishes
 * itself in a static pointer, which the fixtures clear and which their Character functions read
 * after waking or starting the machine.
 */
#include "core/characters/character_action.h"

#include <gtest/gtest.h>

#include "core/base/i_gameplay_manager.h"
#include "core/base/register_core_base_types.h"
#include "core/characters/movement_controller.h"
#include "core/controllers/rigidbody_skinned_box_controller.h"
#include "core/register_core_types.h"
#include "engine/core/reflect/type_registry.h"
#include "engine/core/register_core_types.h"
#include "engine/fsm/fsm.h"
#include "engine/fsm/fsm_runtime.h"
#include "engine/fsm/register_fsm_types.h"
#include "engine/physics/register_physics_types.h"
#include "tests/core/base/pause_state_stub.h"
#include "tests/core/characters/character_stubs.h"
#include "tests/core/controllers/controller_room.h"
#include "tests/presentation/anim/anim_test_support.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/log_capture.h"

namespace game {
namespace {

/// A character action that only remembers itself, so the test can drive its arithmetic.
struct ProbeAction final : CharacterAction {
  void OnPrepare() override {
    CharacterAction::OnPrepare();
    // Set after the base has prepared itself, so the test gets an action that is ready to use.
    s_last = this;
  }
  static inline ProbeAction* s_last = nullptr;
};

class CharacterActionTest : public ::testing::Test {
protected:
  CharacterActionTest() {
    engine::TypeRegistry& registry = room.scene.engine.Service<engine::TypeRegistry>();
    engine::RegisterFsmTypes(registry);
    registry.AddAction<ProbeAction>("ProbeAction");
    engine::fsm::FsmRuntime::Current().Library().AddText(
        "probe", R"({"start": "A", "states": [{"name": "A", "actions": [{"type": "ProbeAction"}]}]})");
    ProbeAction::s_last = nullptr;
  }

  /// A box character at `centre` with a movement machine running the probe action.
  ProbeAction& Character(engine::Vec2 centre) {
    // Built asleep so that the collider, body, controller, machine and movement controller are all
    // in place before any of them wakes.
    engine::SceneObject& o = room.scene.engine.CreateObjectAsleep("character");
    o.GetTransform().SetPosition({centre.x, centre.y, 0});
    o.SetLayer(20);
    engine::BoxCollider& box = o.AddComponent<engine::BoxCollider>();
    box.SetSize({1, 1, 1});
    box.SetIsTrigger(true);
    room.scene.Body(o, true, false);
    m_controller = &o.AddComponent<RigidbodySkinnedBoxController>();
    o.AddComponent<engine::Fsm>().SetGraph("probe");
    o.AddComponent<MovementController>();
    room.scene.engine.WakeTree(o);
    // No step has run by now: waking the tree is enough to prepare the action and set the pointer.
    EXPECT_NE(ProbeAction::s_last, nullptr);
    return *ProbeAction::s_last;
  }

  test::ControllerRoom room;
  // Belongs to the character built last; each call to Character replaces it.
  RigidbodySkinnedBoxController* m_controller = nullptr;
};

TEST_F(CharacterActionTest, GravityClearsBlockedVerticalVelocityThenAddsOneStep) {
  const float dt = engine::Time::fixedDeltaTime();
  const float g = -20.0f;
  struct Case {
    const char* name;
    engine::Vec2 centre, velocity, expected;
  };
  // The first two positions come from the one-unit box: its centre is half a unit plus the skin
  // above the ground at 0, or the same distance below a ceiling at 2. Velocity into the contact is
  // dropped before gravity is added, so with a step of 0.02 falling at -5 gives -0.4 on the ground
  // but -5.4 in the air. The sideways 1 of the first row must survive.
  const Case cases[] = {
      {"falling onto ground", {0, 0.5f + test::ControllerRoom::SKIN}, {1, -5}, {1, g * dt}},
      {"rising into a ceiling", {-17.5f, 2.0f - 0.5f - test::ControllerRoom::SKIN}, {0, 5}, {0, g * dt}},
      {"rising freely", {0, 5}, {0, 5}, {0, 5 + g * dt}},
      {"falling freely", {0, 5}, {0, -5}, {0, -5 + g * dt}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProbeAction& action = Character(c.centre);
    // At rest during the probing steps, so the character stays exactly where the row puts it. The
    // velocity under test is set afterwards and meets the contacts found there.
    m_controller->SetVelocity({0, 0});
    room.scene.Steps(2);  // the controller probes ground and ceiling
    m_controller->SetVelocity(c.velocity);
    action.ApplyNormalGravity(1);
    EXPECT_NEAR(action.velocity().x, c.expected.x, 1e-5f);
    EXPECT_NEAR(action.velocity().y, c.expected.y, 1e-5f);
    engine::Destroy(m_controller->Object());
    // Lets the destroy take effect before the next character is built, as the last two rows use
    // the same spot.
    room.scene.Steps(1);
  }
}

TEST_F(CharacterActionTest, GravityAddsNothingWhilePausedAndNeedsAController) {
  ProbeAction& action = Character({0, 5});
  room.scene.engine.CreateObject("manager").AddComponent<test::PauseStateStub>().state = PauseEvent(true, true);
  // High in the open, so no contact clears the -2. It has to stay exactly as it is, even with the
  // larger argument of 3.
  m_controller->SetVelocity({0, -2});
  action.ApplyNormalGravity(3);
  EXPECT_EQ(action.velocity(), engine::Vec2(0, -2));

  engine::test::LogCapture log;
  // Only the movement controller goes; the object and its machine stay, so the action can still be
  // called. The step makes the removal effective before the action looks for the controller, and
  // the call must then warn and return.
  engine::Destroy(*m_controller->Object().GetComponent<MovementController>());
  room.scene.Steps(1);
  action.ApplyNormalGravity(1);  // no controller: nothing
  EXPECT_TRUE(log.HasContaining(engine::LogLevel::Warning, " Error getting movementController on character"));
  EXPECT_TRUE(log.HasContaining(engine::LogLevel::Warning, " MovementController 0 was found for Fsm.Owner "));
}

TEST_F(CharacterActionTest, RemoveVerticalVelocityKeepsTheRotatedRightAxis) {
  ProbeAction& action = Character({0, 5});
  // After a quarter turn the character's right points along world +y and its up along world -x. Of
  // {3, 4}, the 4 lies on the right axis and the 3 on the up axis, so removing the vertical part
  // leaves {0, 4} and removing the horizontal part leaves {3, 0}.
  m_controller->SetRotation(engine::Quat::AngleAxis(90, {0, 0, 1}));
  m_controller->SetVelocity({3, 4});
  action.RemoveVerticalVelocity();
  EXPECT_NEAR(action.velocity().x, 0, 1e-5f);
  EXPECT_NEAR(action.velocity().y, 4, 1e-5f);
  m_controller->SetVelocity({3, 4});
  action.RemoveHorizontalVelocity();
  EXPECT_NEAR(action.velocity().x, 3, 1e-5f);
  EXPECT_NEAR(action.velocity().y, 0, 1e-5f);
}

/// Plays the clip its field names when its state is entered and keeps the length it got back.
struct ClipAction final : CharacterAction {
  // Exposes the clip name to the graph, where it can be a literal or a variable.
  void Fields(engine::FieldSink& f) { f.Add("m_clip", m_clip); }
  void OnEnter() override {
    s_last = this;
    length = PlayAnimation(m_clip);
  }
  engine::fsm::FsmString m_clip;
  // Starts at -1 so that a length of 0 can only come from PlayAnimation.
  float length = -1;
  static inline ClipAction* s_last = nullptr;
};

/// An animation whose back-end reports a length for "ghost" although it says it lacks that clip.
struct GhostClipAnim final : OvAnim {
  void Awake() override {
    backend.owner = &Object();
    backend.lengths = {{"swing", 0.5f}, {"ghost", 0.75f}};
  }
  Anim* anim() override { return &backend; }
  // Separates two questions that usually have the same answer: whether the clip may be played, and
  // how long the back-end says it is.
  bool HasClip(std::string_view clip) override { return clip != "ghost" && OvAnim::HasClip(clip); }
  test::RecordingAnim backend;
};

class CharacterActionAnimationTest : public engine::test::EngineTest {
protected:
  CharacterActionAnimationTest() {
    engine::TypeRegistry& registry = m_engine.Service<engine::TypeRegistry>();
    engine::RegisterFsmTypes(registry);
    registry.AddAction<ClipAction>("ClipAction");
    ClipAction::s_last = nullptr;
  }

  /// A character whose machine enters a state running ClipAction with `clipField` at Init.
  ClipAction* Character(const std::string& name, const std::string& variables, const std::string& clipField,
                        bool withCharacter = true, bool withAnimation = true) {
    // The graph is stored under the object's name, so callers pass a different name for each
    // character.
    engine::fsm::FsmRuntime::Current().Library().AddText(
        name, R"({"start": "Play", "variables": {)" + variables +
                  R"(}, "states": [{"name": "Play", "actions": [{"type": "ClipAction", "fields": {"m_clip": )" +
                  clipField + "}}]}]}");
    engine::SceneObject& o = m_engine.CreateObjectAsleep(name);
    o.AddComponent<engine::Fsm>().SetGraph(name);
    MovementController& movement = o.AddComponent<MovementController>();
    if (withCharacter) {
      test::StubCharacter& character = o.AddComponent<test::StubCharacter>();
      // Left as it was when no animation is added, so read m_anim only after a call that adds one.
      if (withAnimation) character.animation = m_anim = &o.AddComponent<GhostClipAnim>();
    }
    m_engine.WakeTree(o);
    // Drops whatever was recorded while waking. A non-null result then means that Init and the
    // step after it entered the state.
    ClipAction::s_last = nullptr;
    movement.Init();
    Step();
    return ClipAction::s_last;
  }

  GhostClipAnim* m_anim = nullptr;
};

TEST_F(CharacterActionAnimationTest, PlayAnimationPlaysOnlyClipsTheAnimationHasAndReportsTheLength) {
  struct Case {
    const char* name;
    const char* variables;
    const char* field;
    std::vector<std::string> played;
    float length;
  };
  // The "ghost" row is the telling one: the clip is not played, yet its 0.75 is still returned, so
  // the length does not depend on playing. An unset or empty name plays nothing and gives 0.
  const Case cases[] = {
      {"a clip it has", R"("clip": {"type": "string", "value": "swing"})", R"({"var": "clip"})", {"Play(swing)"}, 0.5f},
      {"a clip it lacks", R"("clip": {"type": "string", "value": "ghost"})", R"({"var": "clip"})", {}, 0.75f},
      {"an unset variable", R"("clip": {"type": "string"})", R"({"var": "clip"})", {}, 0.0f},
      {"an empty name", "", R"("")", {}, 0.0f},
      {"a literal name", "", R"("swing")", {"Play(swing)"}, 0.5f},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClipAction* action = Character("clip" + std::to_string(n++), c.variables, c.field);
    ASSERT_NE(action, nullptr);
    // Each row has its own character and back-end, so the list holds the calls of this row alone.
    EXPECT_EQ(m_anim->backend.calls, c.played);
    EXPECT_FLOAT_EQ(action->length, c.length);
  }
}

TEST_F(CharacterActionAnimationTest, MissingCharacterOrAnimationIsWarnedAndGivesNull) {
  struct Case {
    const char* name;
    bool withCharacter, withAnimation;
    const char* warning;
  };
  // The row's name is also the name of the object, which is why each warning ends with it.
  const Case cases[] = {
      {"no character", false, false, " Cannot find the ICharacter associated with no character"},
      {"no animation", true, false, " Cannot find a character animation on no animation"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::test::LogCapture log;
    ClipAction* action = Character(c.name, "", R"("swing")", c.withCharacter, c.withAnimation);
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->length, 0.0f);
    EXPECT_EQ(action->characterAnimation(), nullptr);
    EXPECT_TRUE(log.HasContaining(engine::LogLevel::Warning, c.warning));
  }
}

}  // namespace
}  // namespace game
