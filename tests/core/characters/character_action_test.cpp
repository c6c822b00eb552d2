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
#include "tests/core/controllers/controller_room.h"
#include "tests/support/log_capture.h"

namespace game {
namespace {

/// A character action that only remembers itself, so the test can drive its arithmetic.
struct ProbeAction final : CharacterAction {
  void OnPrepare() override {
    CharacterAction::OnPrepare();
    s_last = this;
  }
  static inline ProbeAction* s_last = nullptr;
};

struct PauseStub final : engine::Component, IGameplayManager {
  void Awake() override { IGameplayManager::Install(*this); }
  void OnDestroy() override { IGameplayManager::Uninstall(*this); }
  const PauseEvent& pauseData() const override { return state; }
  PauseEvent state{true, true};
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
    EXPECT_NE(ProbeAction::s_last, nullptr);
    return *ProbeAction::s_last;
  }

  test::ControllerRoom room;
  RigidbodySkinnedBoxController* m_controller = nullptr;
};

TEST_F(CharacterActionTest, GravityClearsBlockedVerticalVelocityThenAddsOneStep) {
  const float dt = engine::Time::fixedDeltaTime();
  const float g = -20.0f;
  struct Case {
    const char* name;
    engine::Vec2 centre, velocity, expected;
  };
  const Case cases[] = {
      {"falling onto ground", {0, 0.5f + test::ControllerRoom::SKIN}, {1, -5}, {1, g * dt}},
      {"rising into a ceiling", {-17.5f, 2.0f - 0.5f - test::ControllerRoom::SKIN}, {0, 5}, {0, g * dt}},
      {"rising freely", {0, 5}, {0, 5}, {0, 5 + g * dt}},
      {"falling freely", {0, 5}, {0, -5}, {0, -5 + g * dt}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProbeAction& action = Character(c.centre);
    m_controller->SetVelocity({0, 0});
    room.scene.Steps(2);  // the controller probes ground and ceiling
    m_controller->SetVelocity(c.velocity);
    action.ApplyNormalGravity(1);
    EXPECT_NEAR(action.velocity().x, c.expected.x, 1e-5f);
    EXPECT_NEAR(action.velocity().y, c.expected.y, 1e-5f);
    engine::Destroy(m_controller->Object());
    room.scene.Steps(1);
  }
}

TEST_F(CharacterActionTest, GravityAddsNothingWhilePausedAndNeedsAController) {
  ProbeAction& action = Character({0, 5});
  room.scene.engine.CreateObject("manager").AddComponent<PauseStub>();
  m_controller->SetVelocity({0, -2});
  action.ApplyNormalGravity(3);
  EXPECT_EQ(action.velocity(), engine::Vec2(0, -2));

  engine::test::LogCapture log;
  engine::Destroy(*m_controller->Object().GetComponent<MovementController>());
  room.scene.Steps(1);
  action.ApplyNormalGravity(1);  // no controller: nothing
  EXPECT_TRUE(log.HasContaining(engine::LogLevel::Warning, " Error getting movementController on character"));
  EXPECT_TRUE(log.HasContaining(engine::LogLevel::Warning, " MovementController 0 was found for Fsm.Owner "));
}

TEST_F(CharacterActionTest, RemoveVerticalVelocityKeepsTheRotatedRightAxis) {
  ProbeAction& action = Character({0, 5});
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

}  // namespace
}  // namespace game
