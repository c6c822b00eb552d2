// The shipped hero grabbing, pushing and pulling the shipped push block: what he finds in front of him,
// how the grab hands over to the push and the pull, hero and block moving as one, and what happens when
// the block or his machine goes away while he holds it.
#include <cmath>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/physics/collider.h"
#include "hero/actions/pull_block_action.h"
#include "hero/quib_stats.h"
#include "presentation/audio/ov_audio_source.h"
#include "tests/objects/platforms/push_block_fixture.h"
#include "tests/support/log_capture.h"

namespace game {
namespace {

using engine::test::LogCapture;

constexpr float BRUISER_HALF_WIDTH = 0.6f;
constexpr float STEP = 0.02f;

/// The shipped table with a Bruiser who may grab but not move blocks.
constexpr const char* NO_PUSH = R"({
    "1": {"description": "Pixel", "abilities": ["run"], "attack": 1, "health": 3, "speed": 4},
    "2": {"description": "Agile", "abilities": ["run"], "attack": 2, "health": 4, "speed": 5},
    "3": {"description": "Bruiser", "abilities": ["run", "grabBlock"], "attack": 3, "health": 5, "speed": 3.5}})";

class BlockActionsTest : public test::PushBlockRoomTest {
protected:
  /// The Bruiser at x (facing right), optionally over the table without "push".
  Quib& Bruiser(float x, bool canPush = true) {
    return Spawn(3, x, 0.0f, 3, [&](Quib& q) {
      if (!canPush) q.stats()->m_quibLevelsJson = Table(NO_PUSH);
    });
  }
  /// The block standing on the floor `gap` beyond the hero's right face.
  PushBlock& BlockAhead(float gap) { return PlaceBlock(HeroRight() + gap); }

  /// Holds Action and `direction` until the machine is in `state` (or 60 frames pass).
  bool HoldUntil(std::initializer_list<ButtonCode> buttons, const std::string& state) {
    Hold(buttons);
    return StepUntil([&] { return State() == state; }, 60);
  }
  bool SoundPlaying(PushBlock& b) { return b.m_pushSfx.Get() != nullptr && b.m_pushSfx->isPlaying(); }
};

TEST_F(BlockActionsTest, TheFinderSeesOnlyAnEnabledBlockWithinReachOnTheFacingSide) {
  struct Case {
    const char* name;
    float gap;          // from the hero's right face to the block's left face; negative: the block is behind him
    bool wallBetween;   // a terrain wall filling the gap
    bool found;
  };
  const Case cases[] = {
      {"just inside the probe's reach", 0.19f, false, true},
      {"just outside it", 0.21f, false, false},
      {"behind him", -0.05f, false, false},
      {"behind a wall", 0.5f, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Quib& q = Bruiser(0.0f);
    const float left = c.gap >= 0.0f ? HeroRight() + c.gap : HeroLeft() + c.gap - BLOCK_SIZE;
    PushBlock& block = PlaceBlock(left);
    engine::SceneObject* wall =
        c.wallBetween ? &Box("thin wall", {HeroRight() + c.gap * 0.5f, 1.0f, 0.0f}, {c.gap, 2.0f, 1.0f}, TERRAIN).Object()
                      : nullptr;
    Step();
    EXPECT_EQ(Movement().GetPushBlock(), c.found ? static_cast<IPushBlock*>(&block) : nullptr);
    EXPECT_EQ(Movement().facingPushBlock(), c.found);
    engine::DestroyNow(block.Object());
    if (wall != nullptr) engine::DestroyNow(*wall);
    engine::DestroyNow(q.Object());
  }
}

TEST_F(BlockActionsTest, TheFinderSkipsADisabledBlockForTheNextHit) {
  Bruiser(0.0f);
  // The disabled block is nearer and covers only the probe's top ray, which is read first.
  PushBlock& disabled = PlaceBlock(HeroRight() + 0.02f, 1.8f);
  disabled.SetEnabled(false);
  PushBlock& enabled = BlockAhead(0.1f);
  EXPECT_EQ(Movement().GetPushBlock(), static_cast<IPushBlock*>(&enabled));
  enabled.SetEnabled(false);
  EXPECT_EQ(Movement().GetPushBlock(), nullptr);
}

TEST_F(BlockActionsTest, TheGrabHoldsTheBlockInFrontAndHandsOverToPushAndPull) {
  Bruiser(0.0f);
  PushBlock& block = BlockAhead(0.05f);
  Step(2);
  ASSERT_TRUE(HoldUntil({ButtonCode::Action}, "Grab"));
  EXPECT_EQ(Movement().grabbedBlock(), static_cast<IPushBlock*>(&block));
  EXPECT_TRUE(block.quibIsGrabbingMe);
  EXPECT_TRUE(m_quib->animationController()->characterAnimation()->IsPlaying("grab"));
  Step(5);
  EXPECT_EQ(State(), "Grab") << "holding Action alone keeps hold";

  EXPECT_TRUE(HoldUntil({ButtonCode::Action, ButtonCode::Right}, "Push"));
  EXPECT_TRUE(HoldUntil({ButtonCode::Action}, "Grab"));
  EXPECT_TRUE(HoldUntil({ButtonCode::Action, ButtonCode::Left}, "Pull"));
  EXPECT_TRUE(HoldUntil({ButtonCode::Action}, "Grab"));
  EXPECT_TRUE(m_quib->quibMovementController()->facingRight) << "pulling does not turn him round";

  EXPECT_TRUE(HoldUntil({}, "Idle")) << "letting go of Action ends the grab";
  EXPECT_FALSE(block.quibIsGrabbingMe);
  EXPECT_EQ(Movement().grabbedBlock(), static_cast<IPushBlock*>(&block)) << "kept until the next grab";
}

TEST_F(BlockActionsTest, AGrabWithoutABlockOrInTheAirLetsGo) {
  struct Case {
    const char* name;
    bool airborne;
    const char* warning;   // or null
  };
  const Case cases[] = {
      {"no block in front", false, " Could not find a PushBlock for Quib to grab."},
      {"in the air", true, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Quib& q = Bruiser(0.0f);
    PushBlock& held = BlockAhead(0.05f);
    Step(2);
    ASSERT_TRUE(HoldUntil({ButtonCode::Action}, "Grab"));
    Hold({});
    StepUntil([&] { return State() == "Idle"; });
    engine::DestroyNow(held.Object());   // out of the way: the next grab finds nothing in front
    if (c.airborne) {
      Hold({ButtonCode::Jump});
      StepUntil([&] { return !HeroController().hitBelow(); });
    }
    LogCapture logs;
    Machine().SendEvent("grab");
    Step(2);
    EXPECT_NE(State(), "Grab");
    EXPECT_EQ(Movement().grabbedBlock(), nullptr);
    if (c.warning != nullptr) {
      EXPECT_TRUE(logs.HasContaining(engine::LogLevel::Warning, c.warning));
    } else {
      EXPECT_EQ(logs.Count(engine::LogLevel::Warning), 0);
    }
    Hold({});
    engine::DestroyNow(q.Object());
  }
}

TEST_F(BlockActionsTest, HeroAndBlockMoveAsOneOnlyForAFormThatPushes) {
  struct Case {
    const char* name;
    bool canPush;
    float speed;
  };
  const Case cases[] = {{"with push", true, 3.5f}, {"without push", false, 0.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Quib& q = Bruiser(-2.0f, c.canPush);
    PushBlock& block = BlockAhead(0.05f);
    Step(2);
    ASSERT_TRUE(HoldUntil({ButtonCode::Action}, "Grab"));
    ASSERT_TRUE(HoldUntil({ButtonCode::Action, ButtonCode::Right}, "Push"));
    const float heroStart = HeroController().position().x;
    const float blockStart = block.controller()->position().x;
    Step(30);
    EXPECT_EQ(State(), "Push");
    EXPECT_FLOAT_EQ(Movement().baseVelocity.x, c.speed);
    EXPECT_FLOAT_EQ(block.velocity().x, c.speed);
    EXPECT_EQ(block.quibIsCurrentlyMoving(), c.canPush);
    EXPECT_EQ(SoundPlaying(block), c.canPush);
    EXPECT_NEAR(HeroController().position().x - heroStart, block.controller()->position().x - blockStart, c.speed * STEP + 1e-4f);
    if (!c.canPush) {
      EXPECT_NEAR(block.controller()->position().x, blockStart, 1e-4f);
    }

    ASSERT_TRUE(HoldUntil({ButtonCode::Action}, "Grab"));
    EXPECT_FLOAT_EQ(Movement().baseVelocity.x, 0.0f);
    EXPECT_EQ(block.velocity().x, 0.0f);
    EXPECT_FALSE(block.quibIsCurrentlyMoving());
    EXPECT_FALSE(SoundPlaying(block));
    Hold({});
    engine::DestroyNow(block.Object());
    engine::DestroyNow(q.Object());
  }
}

TEST_F(BlockActionsTest, BlockAndHeroTravelTogetherWithoutStalling) {
  // Within a physics step the block must move before the hero, or its old position stops him every
  // other step; which of the two was made first must not matter.
  for (const bool blockFirst : {false, true}) {
    SCOPED_TRACE(blockFirst ? "block made first" : "hero made first");
    PushBlock* made = blockFirst ? &PlaceBlock(0.6f + 0.05f) : nullptr;
    Quib& q = Bruiser(0.0f);
    PushBlock& block = made != nullptr ? *made : BlockAhead(0.05f);
    Step(2);
    ASSERT_TRUE(HoldUntil({ButtonCode::Action}, "Grab"));
    ASSERT_TRUE(HoldUntil({ButtonCode::Action, ButtonCode::Right}, "Push"));
    Step(3);
    const float heroStart = HeroController().position().x;
    const float blockStart = block.controller()->position().x;
    const int firstStep = m_phases->fixedFrameCount();
    float last = heroStart;
    int stalls = 0;
    while (m_phases->fixedFrameCount() - firstStep < 50) {   // 1 s of physics steps
      const int before = m_phases->fixedFrameCount();
      Step();
      const float now = HeroController().position().x;
      if (m_phases->fixedFrameCount() > before && now - last < 1e-5f) ++stalls;
      last = now;
    }
    EXPECT_EQ(State(), "Push");
    const float heroTravel = HeroController().position().x - heroStart;
    const float blockTravel = block.controller()->position().x - blockStart;
    EXPECT_NEAR(heroTravel, 3.5f, 3.5f * STEP + 1e-4f);
    EXPECT_NEAR(heroTravel, blockTravel, 3.5f * STEP + 1e-4f);
    EXPECT_EQ(stalls, 0);
    Hold({});
    engine::DestroyNow(block.Object());
    engine::DestroyNow(q.Object());
  }
}

TEST_F(BlockActionsTest, APushEndsWhenItCanGoOnNoLonger) {
  struct Case {
    const char* name;
    float heroX;
    std::function<void()> during;   // done once the push runs
    int frames;                                                  // to wait for the end
  };
  const Case cases[] = {
      {"Action let go", -2.0f, [this] { Hold({}); }, 3},
      {"the block drops off the floor's edge", 6.0f, [] {}, 120},
      {"the ground under him goes", -2.0f,
       [this] { MoveFloor(-3.0f); }, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Quib& q = Bruiser(c.heroX);
    PushBlock& block = BlockAhead(0.05f);
    Step(2);
    ASSERT_TRUE(HoldUntil({ButtonCode::Action}, "Grab"));
    ASSERT_TRUE(HoldUntil({ButtonCode::Action, ButtonCode::Right}, "Push"));
    Step(3);
    c.during();
    EXPECT_TRUE(StepUntil([&] { return State() != "Push" && State() != "Grab"; }, c.frames));
    EXPECT_EQ(Movement().baseVelocity.x, 0.0f) << "the exit stops him";
    EXPECT_EQ(block.velocity().x, 0.0f);
    EXPECT_FALSE(block.quibIsCurrentlyMoving());
    EXPECT_FALSE(block.quibIsGrabbingMe);
    EXPECT_FALSE(SoundPlaying(block));
    Hold({});
    MoveFloor(0.0f);
    engine::DestroyNow(block.Object());
    engine::DestroyNow(q.Object());
  }
}

TEST_F(BlockActionsTest, APullKeepsTheBlockJustClearOfHimUntilAWallStopsBoth) {
  Bruiser(0.0f);
  PushBlock& block = BlockAhead(0.05f);
  Step(2);
  ASSERT_TRUE(HoldUntil({ButtonCode::Action}, "Grab"));
  ASSERT_TRUE(HoldUntil({ButtonCode::Action, ButtonCode::Left}, "Pull"));
  // Heard early in each step after the pull's own keep-away, which subscribed first.
  struct Probe final : engine::Component {
    std::function<void()> check;
    void Early() { check(); }
  };
  Probe& probe = engine::SceneObject::Create("probe").AddComponent<Probe>();
  int early = 0;
  float widest = 0.0f;
  probe.check = [&] {
    if (++early == 1) return;   // the pull's first step has not moved him yet
    const float gap = BlockBounds(block).Min().x - HeroRight();
    EXPECT_GE(gap, 2 * SKIN - 1e-4f);
    widest = std::max(widest, gap);
  };
  m_phases->AddEarlyFixedUpdate(probe, &Probe::Early);
  const float start = HeroController().position().x;
  Step(30);
  EXPECT_EQ(State(), "Pull");
  EXPECT_GT(early, 20);
  EXPECT_LT(HeroController().position().x, start - 1.0f) << "he backs away";
  EXPECT_NEAR(widest, 2 * SKIN, 1e-3f) << "the block trails him exactly";
  EXPECT_LT(block.velocity().x, 0.0f);

  // Backing into the wall on his left stops him and the block.
  EXPECT_TRUE(StepUntil([&] { return HeroLeft() < WALL_FACE + 0.1f; }, 120));
  Step(10);
  EXPECT_EQ(State(), "Pull");
  EXPECT_EQ(Movement().baseVelocity.x, 0.0f);
  EXPECT_EQ(block.velocity().x, 0.0f);
  const float stopped = block.controller()->position().x;
  Step(10);
  EXPECT_NEAR(block.controller()->position().x, stopped, 1e-4f);
  m_phases->RemoveEarlyFixedUpdate(probe, &Probe::Early);
}

TEST_F(BlockActionsTest, APulledBlockKeepsItsOwnFall) {
  // Taken hold of while it still drops onto the floor: the pull sets only its horizontal velocity.
  Bruiser(0.0f);
  PushBlock& block = PlaceBlock(HeroRight() + 0.05f, 1.0f);
  ASSERT_TRUE(HoldUntil({ButtonCode::Action}, "Grab"));
  ASSERT_TRUE(HoldUntil({ButtonCode::Action, ButtonCode::Left}, "Pull"));
  ASSERT_FALSE(block.controller()->hitBelow()) << "still falling";
  float fastest = 0.0f;
  for (int i = 0; i < 10 && !block.controller()->hitBelow(); ++i) {
    Step();
    fastest = std::min(fastest, block.velocity().y);
  }
  EXPECT_LT(fastest, -1.5f) << "its fall builds up step by step, as it would were nobody holding it";
  EXPECT_TRUE(StepUntil([&] { return block.controller()->hitBelow(); }, 30));
}

// A held block that goes back to its pool, or is destroyed, reads as none: the block states end as they
// do without one, and nothing touches the block afterwards.
TEST_F(BlockActionsTest, ABlockThatLeavesWhileHeldEndsTheBlockStates) {
  struct Case {
    const char* name;
    ButtonCode direction;
    const char* state;
    bool destroy;   // else back to its pool
  };
  const Case cases[] = {{"pooled mid-push", ButtonCode::Right, "Push", false},
                        {"destroyed mid-pull", ButtonCode::Left, "Pull", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Quib& q = Bruiser(0.0f);
    PushBlock& block = BlockAhead(0.05f);
    Step(2);
    ASSERT_TRUE(HoldUntil({ButtonCode::Action}, "Grab"));
    ASSERT_TRUE(HoldUntil({ButtonCode::Action, c.direction}, c.state));
    Step(3);
    if (c.destroy) engine::DestroyNow(block.Object());
    else TemplatePool::Return(&block);
    LogCapture logs;
    EXPECT_TRUE(StepUntil([&] { return State() != c.state && State() != "Grab"; }, 10));
    EXPECT_EQ(Movement().grabbedBlock(), nullptr);
    EXPECT_TRUE(logs.HasContaining(engine::LogLevel::Warning, " Could not find a PushBlock for Quib to grab."))
        << "back in the grab, which finds nothing in front";
    Hold({});
    if (!c.destroy) engine::DestroyNow(block.Object());
    engine::DestroyNow(q.Object());
  }
}

// A machine stopped in a block state runs no exit hook: the block is let go all the same, and the
// pull's early-phase handler is gone.
TEST_F(BlockActionsTest, StoppingTheMachineLetsTheBlockGo) {
  struct Case {
    const char* name;
    ButtonCode direction;
    const char* state;
  };
  const Case cases[] = {{"while pushing", ButtonCode::Right, "Push"}, {"while pulling", ButtonCode::Left, "Pull"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Quib& q = Bruiser(0.0f);
    PushBlock& block = BlockAhead(0.05f);
    Step(2);
    ASSERT_TRUE(HoldUntil({ButtonCode::Action}, "Grab"));
    ASSERT_TRUE(HoldUntil({ButtonCode::Action, c.direction}, c.state));
    Step(5);
    ASSERT_TRUE(SoundPlaying(block));
    Machine().SetEnabled(false);
    EXPECT_EQ(block.velocity().x, 0.0f);
    EXPECT_FALSE(block.quibIsCurrentlyMoving());
    EXPECT_FALSE(block.quibIsGrabbingMe);
    EXPECT_FALSE(SoundPlaying(block));
    // Put against him, the block stays: no keep-away moves it any more.
    const engine::Vec3 p = block.GetTransform().Position();
    const float against = HeroRight() + BLOCK_SIZE * 0.5f + 0.01f;
    block.GetTransform().SetPosition({against, p.y, 0.0f});
    Step(3);
    EXPECT_NEAR(block.GetTransform().Position().x, against, 1e-4f);
    Hold({});
    engine::DestroyNow(block.Object());
    engine::DestroyNow(q.Object());
  }
}

}  // namespace
}  // namespace game
