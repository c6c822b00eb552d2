/*
 * Runs the hero's movement controller inside a full QuibTest scene and checks what it computes and
 * what it sends on. Button state goes in through Hold, status effects and public fields are set
 * directly, and the results are read from the controller's getters, the hero's velocity or the
 * state machine. The controller is created anew by SetUp for each test, so blocked-input keys and
 * queued jumps do not leak between tests. Events sent to the machine are followed by a Step before
 * the resulting state is read.
 */
#include "hero/quib_movement_controller.h"

#include <gtest/gtest.h>

#include "engine/fsm/variable.h"
#include "hero/i_jump_through_tile.h"
#include "hero/status_effect_controller.h"
#include "tests/hero/quib_fixture.h"
#include "tests/support/log_capture.h"

namespace game {
namespace {

using test::QuibTest;

class QuibMovementControllerTest : public QuibTest {
protected:
  void SetUp() override {
    QuibTest::SetUp();
    MakeQuib(1, 3);   // speed 4 with "run"
    Step();
    m_movement = m_quib->quibMovementController();
  }
  // Replaces the held set instead of adding to it, so an empty list releases everything. The Step
  // lets one frame run with the new buttons before the caller reads a result.
  void Hold(std::initializer_list<ButtonCode> codes) {
    m_buttons->held = 0;
    for (ButtonCode c : codes) m_buttons->Hold(c);
    Step();
  }
  QuibMovementController* m_movement = nullptr;
};

TEST_F(QuibMovementControllerTest, WalkSpeedFollowsInputRunAndModifiers) {
  struct Case {
    const char* name;
    std::initializer_list<ButtonCode> held;
    bool useInput;
    bool facingRight;
    float speedTerm;     // "Mud" speed term
    bool blocked;
    float speed;
  };
  // The speed is base 4, doubled by Run, times 1 plus the "Mud" term: 4 * 2 * (1 + 0.5) = 12.
  // Without input the held Right is ignored and facing left gives -4.
  const Case cases[] = {
      {"nothing held", {}, true, true, 0.0f, false, 0.0f},
      {"right", {ButtonCode::Right}, true, true, 0.0f, false, 4.0f},
      {"running right", {ButtonCode::Right, ButtonCode::Run}, true, true, 0.0f, false, 8.0f},
      {"running left", {ButtonCode::Left, ButtonCode::Run}, true, true, 0.0f, false, -8.0f},
      {"left wins over right", {ButtonCode::Left, ButtonCode::Right}, true, true, 0.0f, false, -4.0f},
      {"running right at modifier 1.5", {ButtonCode::Right, ButtonCode::Run}, true, true, 0.5f, false, 12.0f},
      {"facing decides without input", {ButtonCode::Right}, false, false, 0.0f, false, -4.0f},
      {"input blocked", {ButtonCode::Right, ButtonCode::Run}, true, true, 0.0f, true, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_quib->statusEffectController()->SetMovementSpeedModifier("Mud", c.speedTerm);
    // Passing true for a key that is not listed changes nothing, so only the blocked row, the last
    // one, leaves "test" in the list.
    m_movement->InputActive("test", !c.blocked);
    m_movement->facingRight = c.facingRight;
    Hold(c.held);
    EXPECT_FLOAT_EQ(m_movement->GetWalkSpeed(c.useInput), c.speed);
  }
}

TEST_F(QuibMovementControllerTest, AWallJumpPushFadesIntoTheWalkSpeed) {
  Hold({ButtonCode::Left});
  const float now = GameTime::gameTime();
  m_movement->wallJumpInitialHorizontalVelocityModifier = 6.0f;
  // The push lasts 0.4 s in total and 0.1 s of it has passed, so 0.3 / 0.4 = 0.75 of the push
  // remains and the walk speed of -4 gets the other 0.25. No Step may come between these lines and
  // the check, because game time would move the blend.
  m_movement->wallJumpStartGameTime = now - 0.1f;
  m_movement->wallJumpEndGameTime = now + 0.3f;
  EXPECT_TRUE(m_movement->wallJumping());
  EXPECT_NEAR(m_movement->GetWalkSpeed(true), 6.0f * 0.75f + (-4.0f) * 0.25f, 1e-4f);   // 3.5

  m_movement->wallJumpEndGameTime = now - 0.01f;
  engine::test::LogCapture log;
  EXPECT_FLOAT_EQ(m_movement->wallJumpHorizontalVelocityModifier(), 0.0f);
  EXPECT_TRUE(log.HasContaining(engine::LogLevel::Info, " Not wall jumping. Returning 0."));
}

TEST_F(QuibMovementControllerTest, InputComesBackOnlyWhenEveryOwnerHasLetGo) {
  m_movement->InputActive("dialogueManagerStopInput", false);
  m_movement->InputActive("story", false);
  m_movement->InputActive("story", false);   // listed once
  EXPECT_FALSE(m_movement->allowInput());
  // One owner letting go is not enough while "story" is still listed. Its two blocking calls need
  // only one release, so this is a set of keys and not a counter.
  m_movement->InputActive("dialogueManagerStopInput", true);
  EXPECT_FALSE(m_movement->allowInput());
  m_movement->InputActive("story", true);
  EXPECT_TRUE(m_movement->allowInput());

  m_movement->InputActive(std::string_view(), false);
  m_movement->InputActive("", true);
  EXPECT_TRUE(m_movement->allowInput()) << "no key and the empty key are the same key";
  m_movement->InputActive("absent", true);
  EXPECT_TRUE(m_movement->deactivateInputIds().empty());
}

TEST_F(QuibMovementControllerTest, ForcingEventsReachTheMachine) {
  // The two-dimensional push arrives in the machine's "quibVelocity" variable as a Vec3 with z =
  // 0.
  m_movement->HitTaken({2.0f, -1.0f});
  Step();
  EXPECT_EQ(Machine().ActiveStateName(), "Hit");
  EXPECT_EQ(Machine().FindVariable("quibVelocity")->Get<engine::Vec3>(), engine::Vec3(2.0f, -1.0f, 0.0f));

  m_movement->ForceMove(false);
  Step();
  EXPECT_EQ(Machine().ActiveStateName(), "Walked");
  EXPECT_FALSE(m_movement->facingRight);

  // Non-zero values are planted here so that the zeros read after Respawn prove it cleared them.
  m_movement->baseVelocity = {3, 0};
  m_movement->horizontalVelocityShift = 1;
  m_movement->Respawn();
  Step();
  EXPECT_EQ(Machine().ActiveStateName(), "Idle");
  EXPECT_EQ(m_movement->baseVelocity, engine::Vec2(0, 0));
  EXPECT_FLOAT_EQ(m_movement->horizontalVelocityShift, 0.0f);

  m_movement->EnterWater();
  Step();
  EXPECT_TRUE(m_movement->nonBruiserQuibIsSwimming());
  engine::test::LogCapture log;
  m_movement->ExitWater();
  Step();
  EXPECT_TRUE(log.HasContaining(engine::LogLevel::Info, " Exiting water."));
  EXPECT_FALSE(m_movement->nonBruiserQuibIsSwimming());
}

TEST_F(QuibMovementControllerTest, ABounceQueuesTheJumpUnlessTheHeroIsDying) {
  m_movement->Bounce(4.0f, true);
  Step();
  EXPECT_EQ(Machine().ActiveStateName(), "Jumped");
  EXPECT_TRUE(m_movement->customJumpHeightQueued);
  EXPECT_FLOAT_EQ(m_movement->customNextJumpHeight, 4.0f);
  EXPECT_TRUE(m_movement->overrideJumpPress);

  // Cleared so that a true at the end could come only from the two bounces tried while dying.
  m_movement->customJumpHeightQueued = false;
  m_quib->StartDeath();
  Step();
  ASSERT_EQ(Machine().ActiveStateName(), "Dead");
  m_movement->Bounce(4.0f, true);
  m_movement->BounceNoSound(2.0f);
  Step();
  EXPECT_EQ(Machine().ActiveStateName(), "Dead") << "nothing sent";
  EXPECT_FALSE(m_movement->customJumpHeightQueued);
}

TEST_F(QuibMovementControllerTest, DownOpensTheFallThroughWindowForTwoTenths) {
  EXPECT_FALSE(m_movement->shouldFallThrough()) << "closed at creation";
  Hold({ButtonCode::Down});
  EXPECT_TRUE(m_movement->shouldFallThrough());
  Hold({});
  Wait(0.15f);
  EXPECT_TRUE(m_movement->shouldFallThrough());
  // This press comes about 0.15 s after the first. Another 0.15 s passes the first window's end
  // but not the second's, and the final 0.1 s brings the time since this press to about 0.25 s,
  // which is past 0.2.
  Hold({ButtonCode::Down});   // a new press renews it
  Hold({});
  Wait(0.15f);
  EXPECT_TRUE(m_movement->shouldFallThrough());
  Wait(0.1f);
  EXPECT_FALSE(m_movement->shouldFallThrough());
}

struct JumpThroughTile final : engine::Component, IJumpThroughTile {};

TEST_F(QuibMovementControllerTest, JumpingDownNeedsAJumpThroughTileAmongTheBottomHits) {
  EXPECT_FALSE(m_movement->canJumpDown()) << "plain floor";
  // The tile is 0.1 high around y = 0.95, which puts its top at 1.0. The hero's centre at 1.5225
  // is half his height of 1 plus a gap of 0.0225 above that.
  engine::BoxCollider& tile = Box("tile", {6.0f, 0.95f, 0.0f}, {2.0f, 0.1f, 1.0f}, TERRAIN);
  tile.Object().AddComponent<JumpThroughTile>();
  HeroController().SetPosition({6.0f, 1.5225f});   // standing on the tile, top at y = 1
  EXPECT_TRUE(m_movement->canJumpDown());
  m_movement->InputActive("cutscene", false);
  EXPECT_FALSE(m_movement->canJumpDown()) << "not while input is blocked";
}

TEST_F(QuibMovementControllerTest, ALiveLedgeAnchorHoldsBackTheExtraVelocity) {
  m_quib->statusEffectController()->SetAdditionalVelocity("rightBubbleVents", {3, 0});
  Wait(0.5f);
  ASSERT_EQ(m_movement->extraVelocity(), engine::Vec2(3, 0));
  engine::SceneObject& ledge = engine::SceneObject::Create("ledgeGrabAnchor");
  m_movement->SetLedgeGrabAnchor(&ledge);
  // With no base velocity the controller's velocity shows the extra part alone: 0 while the anchor
  // lives, 3 afterwards.
  m_movement->baseVelocity = {0, 0};
  Step(2);
  EXPECT_EQ(m_movement->extraVelocity(), engine::Vec2(0, 0));
  EXPECT_EQ(HeroController().velocity(), engine::Vec2(0, 0));

  // Nobody calls SetLedgeGrabAnchor again. The getter gives null for a destroyed anchor, and the
  // vent's velocity, which was held back and not removed, returns in full.
  engine::Destroy(&ledge);   // its room went away
  Step(2);
  EXPECT_EQ(m_movement->ledgeGrabAnchor(), nullptr);
  EXPECT_EQ(m_movement->extraVelocity(), engine::Vec2(3, 0));
  EXPECT_EQ(HeroController().velocity(), engine::Vec2(3, 0));
}

}  // namespace
}  // namespace game
