// The shipped push block on its own: it falls and rests, goes back to its pool when it falls out of the
// room or the room changes, weighs what stands on it, plays its scrape only on a change and reports its
// motion to a platform on it.
#include <string>
#include <vector>

#include <gtest/gtest.h>


#include "core/controllers/i_box.h"
#include "core/controllers/base_box_controller.h"
#include "framework/events/event_bus.h"
#include "framework/events/game_events.h"
#include "objects/platforms/moving_platform.h"
#include "presentation/audio/ov_audio_source.h"
#include "tests/objects/platforms/push_block_fixture.h"
#include "tests/support/log_capture.h"

namespace game {
namespace {

using engine::test::LogCapture;
using test::RoomStub;

// Puts the shipped block through physics steps in the hero's room and reads the outcome from its
// bounds, its pool membership, its sound and this log text. PlaceBlock takes a block from the pool
// and initialises it; a test then steps frames, or raises an event, and checks what changed. The
// pool, the event bus and the universe outlive a single case, so tests that loop over cases
// destroy their objects at the end of each pass. The last two tests follow the block's
// displacement, first into a recording stub and then into a hero who rides it.
constexpr const char* RETURNING = "Push block is returning itself.";

/// A platform on the block's object that records what the block reports.
struct MovingPlatformStub final : engine::Component, IMovingPlatform {
  void HandleHit(engine::SceneObject&) override {}
  const IBox& box() const override { return *Object().GetComponent<BaseBoxController>(); }
  void MoveCharacters(engine::Vec2 displacement) override { moves.push_back(displacement); }
  std::vector<engine::Vec2> moves;
};

class PushBlockTest : public test::PushBlockRoomTest {
protected:
  // Reads the controller's bounds, which keep the skin gap: a block resting on the floor at 0
  // gives about 0.0225.
  float Bottom(PushBlock& b) { return BlockBounds(b).Min().y; }
};

TEST_F(PushBlockTest, ItFallsUnderItsOwnGravityAndRestsOnTheGround) {
  // The bottom starts at 3 plus the skin, so being below 2.5 after 0.3 seconds means it has
  // dropped at least half a unit.
  PushBlock& block = PlaceBlock(2.0f, 3.0f);
  EXPECT_EQ(block.Object().Layer(), 16);
  Wait(0.3f);
  EXPECT_LT(Bottom(block), 2.5f) << "falling";
  Wait(1.0f);
  EXPECT_NEAR(Bottom(block), SKIN, 0.01f);
  EXPECT_TRUE(block.controller()->hitBelow());
  const float rest = Bottom(block);
  Wait(0.5f);
  EXPECT_NEAR(Bottom(block), rest, 1e-4f) << "held by the ground, not sinking";
  // Gravity added up over the half second of rest would show here as a growing downward speed,
  // even with the position held.
  EXPECT_GT(block.velocity().y, -1.0f) << "no fall builds up while it rests";
}

TEST_F(PushBlockTest, ItReturnsItselfWhenItFallsOutOfTheRoomOrTheRoomChanges) {
  struct Case {
    const char* name;
    bool olmuck;
    bool fallOut;           // else a room change
    int framesBeforeEvent;  // after the set-up
    bool returns;
  };
  // A block returns when it is below the room or when the room changes, but a change before its
  // first frame after set-up is ignored. With m_isOlmuck set, neither event returns it.
  const Case cases[] = {
      {"2 units below the room", false, true, 0, true},
      {"a room change", false, false, 3, true},
      {"a room change in the frame it was set up", false, false, 0, false},
      {"an enemy's block below the room", true, true, 0, false},
      {"an enemy's block at a room change", true, false, 3, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RoomStub& room = MakeRoom();
    PushBlock& block = PlaceBlock(2.0f);
    // OnInit has already run inside PlaceBlock, so the flag has to work when it is set afterwards.
    block.m_isOlmuck = c.olmuck;
    Step(c.framesBeforeEvent);
    LogCapture logs;
    if (c.fallOut) {
      // The room's lower edge is at y = -5, so the centre goes to -7.5 and the top of the 2-unit
      // block to -6.5, wholly outside.
      block.GetTransform().SetPosition({3.0f, room.bounds().Min().y - 2.5f, 0.0f});
      Step(2);
    } else {
      // No step follows, so the checks below require the return to happen while the event is being
      // raised.
      EventBus::instance().Raise(RoomChangeEvent(nullptr));
    }
    EXPECT_EQ(logs.Has(engine::LogLevel::Info, RETURNING), c.returns);
    EXPECT_EQ(TemplatePool::IsInPool(&block), c.returns);
    EXPECT_EQ(block.initialized(), !c.returns);
    // Destroyed even when it went back to the pool, so the next case does not get this block with
    // its changed flag.
    engine::DestroyNow(block.Object());
    engine::DestroyNow(room.Object());
  }
}

TEST_F(PushBlockTest, WithoutAnActiveRoomThereIsNothingToFallOutOf) {
  struct Case {
    const char* name;
    bool universe;
  };
  for (const Case& c : {Case{"no universe", false}, Case{"no active room yet", true}}) {
    SCOPED_TRACE(c.name);
    RoomStub* room = c.universe ? &MakeRoom() : nullptr;
    // Set before the block is placed, so the block does not see an active room at any point.
    if (room != nullptr) room->hasRoom = false;
    PushBlock& block = PlaceBlock(2.0f);
    Step(2);
    LogCapture logs;
    // Far below any edge the stub room would have, so staying out of the pool is due to the
    // missing room and not to the height.
    block.GetTransform().SetPosition({3.0f, -50.0f, 0.0f});
    Step(2);
    EXPECT_FALSE(logs.Has(engine::LogLevel::Info, RETURNING));
    EXPECT_FALSE(TemplatePool::IsInPool(&block));
    engine::DestroyNow(block.Object());
    if (room != nullptr) engine::DestroyNow(room->Object());
  }
}

TEST_F(PushBlockTest, ItWeighsOneAndTheHeroOnTopOfItByHisForm) {
  struct Case {
    const char* name;
    int level;
    bool onTop;   // else beside it
    int weight;
  };
  // The weight is the block's own 1 plus the hero's level when he stands on it: level 3 gives 1 +
  // 3 = 4. Beside it he adds nothing, whatever his level.
  const Case cases[] = {
      {"first form on top", 1, true, 2}, {"second form on top", 2, true, 3}, {"third form on top", 3, true, 4},
      {"beside it", 3, false, 1},
  };
  {
    SCOPED_TRACE("empty");
    PushBlock& block = PlaceBlock(2.0f);
    Step(2);
    EXPECT_EQ(block.weight(), 1);
    engine::DestroyNow(block.Object());
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PushBlock& block = PlaceBlock(2.0f);
    // The block settles first, because the hero is placed at the height of its top.
    Step(2);
    // Beside it he stands close enough for the rays' reach, but below their height.
    Quib& q = c.onTop ? Spawn(c.level, 3.0f, BlockBounds(block).Max().y) : Spawn(c.level, 1.35f);
    Step(2);
    EXPECT_EQ(block.weight(), c.weight);
    // A hero left standing here could be weighed again by the next case's block.
    engine::DestroyNow(q.Object());
    engine::DestroyNow(block.Object());
  }
}

TEST_F(PushBlockTest, TheScrapePlaysAndPausesOnlyWhenTheMovingFlagChanges) {
  PushBlock& block = PlaceBlock(2.0f);
  OvAudioSource& sfx = *block.m_pushSfx.Get();
  Step();
  EXPECT_FALSE(sfx.isPlaying()) << "silent at start";
  block.SetQuibIsCurrentlyMoving(true);
  EXPECT_TRUE(sfx.isPlaying());
  // The sound is put by hand into the state opposite to the flag. If the repeated call acted on
  // the sound, it would start again; staying paused shows that an equal value is ignored.
  sfx.Pause();
  block.SetQuibIsCurrentlyMoving(true);
  EXPECT_FALSE(sfx.isPlaying()) << "the same value does nothing";
  sfx.Play();
  block.SetQuibIsCurrentlyMoving(false);
  EXPECT_FALSE(sfx.isPlaying());
  sfx.Play();
  block.SetQuibIsCurrentlyMoving(false);
  EXPECT_TRUE(sfx.isPlaying()) << "the same value does nothing";
}

TEST_F(PushBlockTest, EnablingDisablingAndDeactivatingForgetThePreviousPosition) {
  PushBlock& block = PlaceBlock(2.0f);
  // Two steps, so that at least one physics step has recorded a position to forget.
  Step(2);
  ASSERT_TRUE(block.previousPosition().has_value());
  block.SetEnabled(false);
  EXPECT_FALSE(block.previousPosition().has_value());
  // Enabling must not bring the old position back; otherwise the first displacement would include
  // any movement made while disabled.
  block.SetEnabled(true);
  EXPECT_FALSE(block.previousPosition().has_value());
  Step(2);
  ASSERT_TRUE(block.previousPosition().has_value());
  block.Deactivate();
  EXPECT_FALSE(block.previousPosition().has_value());
  EXPECT_FALSE(block.initialized());
}

TEST_F(PushBlockTest, APlatformOnTheBlockHearsEachStepsDisplacement) {
  PushBlock& block = PlaceBlock(2.0f, 3.0f);
  // The stub listens in place of the block's own platform.
  engine::DestroyNow(block.Object().GetComponent<MovingPlatform>());
  MovingPlatformStub& platform = block.Object().AddComponent<MovingPlatformStub>();
  block.OnInit(nullptr);   // takes the platform now on its object
  std::vector<float> heights;
  for (int i = 0; i < 20; ++i) {
    const int before = m_phases->fixedFrameCount();
    Step();
    // A frame may run no physics step, so a height is kept just for frames in which the counter
    // advanced. That keeps the heights in line with the reports.
    if (m_phases->fixedFrameCount() > before) heights.push_back(block.GetTransform().Position().y);
  }
  ASSERT_GE(platform.moves.size(), 10u);
  ASSERT_GE(heights.size(), platform.moves.size());
  // The first step after the set-up only remembers where the block was.
  EXPECT_EQ(platform.moves.size(), heights.size() - 1);
  float total = 0.0f;
  for (const engine::Vec2& m : platform.moves) {
    EXPECT_FLOAT_EQ(m.x, 0.0f);
    EXPECT_LT(m.y, 0.0f) << "it falls";
    total += m.y;
  }
  // The displacements add up to the last height minus the first, so a step that was missed or
  // reported twice would show.
  EXPECT_NEAR(total, heights.back() - heights.front(), 1e-4f);
}

TEST_F(PushBlockTest, AHeroOnTheBlockIsCarriedByItsMoveInTheNextLatePhase) {
  // The block's move is reported after the physics step, so the carry of the next late phase applies it.
  RoomStub& room = MakeRoom();
  PushBlock& block = PlaceBlock(2.0f);
  Step(2);
  // The stub room's list starts empty, so the block's platform has to be entered by hand for the
  // universe to offer it.
  room.platforms.emplace_back(block.Object().GetComponent<MovingPlatform>());
  Quib& q = Spawn(1, 3.0f, BlockBounds(block).Max().y);
  Step(3);
  MovingPlatform& platform = *block.Object().GetComponent<MovingPlatform>();
  // This must stop the test on failure, because front() on an empty list is undefined.
  ASSERT_EQ(platform.charactersOnPlatform().size(), 1u);
  EXPECT_EQ(platform.charactersOnPlatform().front().Get(), &q.Object());

  const float offset = HeroController().position().x - block.GetTransform().Position().x;
  for (int i = 0; i < 30; ++i) {
    // The sideways speed is set anew each frame, while y keeps its value so that gravity and
    // ground contact go on as usual.
    block.SetVelocity({2.0f, block.velocity().y});   // slid along the floor under him
    Step();
  }
  // The centre started at 2 + 1 = 3. Without this check, a block that stood still would pass the
  // offset check below with nobody being carried.
  EXPECT_GT(block.GetTransform().Position().x, 2.0f + 1.0f + 0.5f) << "the block slid";
  // At speed 2 a step of 0.02 seconds moves the block 0.04, which is the most the hero may lag,
  // plus 0.001 for rounding.
  EXPECT_NEAR(HeroController().position().x - block.GetTransform().Position().x, offset, 2.0f * 0.02f + 1e-3f)
      << "he rides it, at most one step behind";
}

}  // namespace
}  // namespace game
