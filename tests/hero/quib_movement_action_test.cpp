// The hero as shipped: his template and his movement graph from data/, in a small room, driven by
// scripted buttons through the same merge the keyboard and controllers use.
#include "hero/actions/quib_movement_action.h"

#include <cmath>
#include <vector>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "core/base/game_time.h"
#include "core/base/layers/quib_layers.h"
#include "core/combat/attack_colliders.h"
#include "presentation/audio/audio_singleton.h"
#include "engine/core/data/instantiate.h"
#include "engine/core/data/template_asset.h"
#include "engine/core/resources/resource_cache.h"
#include "core/contracts/i_universe.h"
#include "core/contracts/no_grab_or_slide.h"
#include "hero/i_gameplay_scene_presenter.h"
#include "hero/i_jump_through_tile.h"
#include "hero/quib_character_controller_resizer.h"
#include "hero/quib_stats.h"
#include "hero/quib_vfx.h"
#include "presentation/anim/ov_anim.h"
#include "core/projectiles/projectile.h"
#include "presentation/audio/ov_audio_source.h"
#include "hero/status_effect_controller.h"
#include "presentation/anim/anim.h"
#include "tests/hero/hero_room_fixture.h"
#include "tests/hero/quib_fixture.h"
#include "tests/presentation/content_types.h"
#include "tests/support/log_capture.h"

namespace game {
namespace {

using test::HeroRoomTest;
using test::ReadFile;

// A smoke test of the shipped template and graph: set-up must end in Idle, with the art loaded and
// no error logged. The expected bottom of 0.0225 is the gap above the floor that Spawn places him
// at.
TEST_F(HeroRoomTest, TheShippedHeroSetsUpAndStandsInTheFirstForm) {
  engine::test::LogCapture log;
  Quib& quib = Spawn();
  EXPECT_EQ(State(), "Idle");
  EXPECT_EQ(quib.level(), 1);
  EXPECT_FLOAT_EQ(Health(), 3.0f);
  EXPECT_NEAR(HeroController().height(), 1.0f, 1e-5f);
  EXPECT_NEAR(Bottom(), 0.0225f, 1e-3f);
  ASSERT_NE(quib.characterAnimation(), nullptr);
  EXPECT_TRUE(quib.characterAnimation()->HasClip("idle"));
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << (log.Texts(engine::LogLevel::Error).empty() ? "" : log.Texts(engine::LogLevel::Error)[0]);
}

TEST_F(HeroRoomTest, WalkingRunsAtDoubleSpeedAndStopsOnRelease) {
  Spawn();
  struct Case {
    const char* name;
    std::initializer_list<ButtonCode> held;
    float speed;
  };
  // Speeds are in units per second, with the sign giving the direction: Run doubles 4 to 8, and
  // heading left makes it -8.
  const Case cases[] = {
      {"walk right", {ButtonCode::Right}, 4.0f},
      {"run right", {ButtonCode::Right, ButtonCode::Run}, 8.0f},
      {"run left", {ButtonCode::Left, ButtonCode::Run}, -8.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Back to the middle for each row: at speed 8 the measured half second alone covers 4 units,
    // and the floor ends at x = 10. The height 0.5225 is half of his height 1 plus the 0.0225 gap.
    HeroController().SetPosition({0.0f, 0.5225f});
    Hold(c.held);
    // Gives him time to reach full speed, so the measurement below does not include the start.
    Step(10);
    EXPECT_EQ(State(), "Walk");
    const float x0 = HeroController().position().x;
    Wait(0.5f);
    EXPECT_NEAR((HeroController().position().x - x0) / 0.5f, c.speed, 0.5f);
    Hold({});
    Step(5);
    EXPECT_EQ(State(), "Idle") << "Walk finishes on release";
    EXPECT_NEAR(Bottom(), 0.0225f, 0.01f);
  }
}

TEST_F(HeroRoomTest, JumpHeightsFollowHowLongJumpIsHeld) {
  Spawn();
  struct Case {
    const char* name;
    bool tap;
    bool moving;
    float height;
    float tolerance;
  };
  // The height depends on two things: how long Jump is held and whether he was moving at take-off.
  // A tap reaches about 0.75, a full jump 3.0 from standing and 3.5 from walking.
  const Case cases[] = {
      {"tap", true, false, 0.75f, 0.2f},
      {"held standing", false, false, 3.0f, 0.15f},
      {"held moving", false, true, 3.5f, 0.15f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts left of the middle so that the moving jump, which drifts right, comes down on the
    // floor again.
    HeroController().SetPosition({-4.0f, 0.5225f});
    Hold({});
    Step(10);
    ASSERT_EQ(State(), "Idle");
    if (c.moving) {
      Hold({ButtonCode::Right});
      Step(5);
      // Right is held for five steps before Jump joins it, so he is already walking when the jump
      // picks its height.
      Hold({ButtonCode::Right, ButtonCode::Jump});
    } else {
      Hold({ButtonCode::Jump});
    }
    // The press has to be seen for one frame; letting go before this step would mean no jump at
    // all.
    Step();
    if (c.tap) Hold({});
    else Hold({ButtonCode::Jump});   // let go of Right: the height was chosen at take-off
    const float peak = PeakUntilIdle();
    // PeakUntilIdle gives the highest position of his bottom, so the resting gap is taken off to
    // get the height jumped.
    EXPECT_NEAR(peak - 0.0225f, c.height, c.tolerance);
    EXPECT_EQ(State(), "Idle");
    EXPECT_EQ(Machine().PreviousStateName(), "Landed") << "landed through Landed";
    Hold({});
  }
}

TEST_F(HeroRoomTest, AJumpEndsAtACeiling) {
  Ceiling(2.0f);   // bottom at y = 2 over the whole floor
  Spawn();
  Hold({ButtonCode::Jump});
  Step();
  ASSERT_EQ(State(), "JumpUp");
  const float peak = PeakUntilIdle();
  // The first form is 1 tall, so his top is his bottom plus 1. With the ceiling at 2 the bottom
  // may reach about 1, where a free jump would take it to 3.
  EXPECT_LE(peak + 1.0f, 2.0f + 1e-3f) << "his top never passes the ceiling";
  // Shows that he really rose to near the ceiling and did not just drop out of the jump at the
  // start.
  EXPECT_GT(peak, 0.8f);
  EXPECT_EQ(State(), "Idle");
}

TEST_F(HeroRoomTest, AJumpHeldBackForOneStepGoesOnButTwoStepsEndIt) {
  Spawn();
  constexpr double STEP = 0.02;   // one physics step per frame
  struct Case {
    const char* name;
    int heldBackSteps;
    bool stillRising;
  };
  const Case cases[] = {{"held back one step", 1, true}, {"held back two steps", 2, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Hold({});
    // Used here just to wait until he is standing again after the previous row; the height it
    // returns is not needed.
    PeakUntilIdle();
    Hold({ButtonCode::Jump});
    ASSERT_TRUE(StepUntil([&] { return State() == "JumpUp"; }, 10, STEP));
    // He must be well into the rise before he is held back, so that the row does not test the
    // take-off instead.
    Step(5, STEP);
    ASSERT_EQ(State(), "JumpUp");
    // Caught on something that is no ceiling: each step pushes him back further than his own move
    // of the step lifts him, so he ends the step lower than he began it.
    for (int i = 0; i < c.heldBackSteps; ++i) {
      HeroController().SetPosition(HeroController().position() - engine::Vec2{0.0f, 0.3f});
      Step(1, STEP);
    }
    // Gives the graph time to react to the lost height before the state is read.
    Step(2, STEP);
    EXPECT_EQ(State() == "JumpUp", c.stillRising);
  }
  Hold({});
}

TEST_F(HeroRoomTest, TheApexClipPlaysOnlyForAJumpHeldToItsTop) {
  Spawn();
  struct Case {
    const char* name;
    int heldFrames;   // frames Jump stays held after the jump starts; -1 for all the way
    bool apex;
  };
  // With -1 the loop counter never matches, so Jump stays down for the whole flight. With 2 it is
  // let go two frames after the rise began.
  const Case cases[] = {{"held to the top", -1, true}, {"let go early", 2, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Hold({ButtonCode::Jump});
    ASSERT_TRUE(StepUntil([&] { return State() == "JumpUp"; }, 10));
    bool apexPlayed = false;
    // Idle counts as the end only after the first few frames; the limit of 300 keeps a hero who
    // never lands from hanging the test.
    for (int i = 0; i < 300 && !(State() == "Idle" && i > 5); ++i) {
      if (i == c.heldFrames) Hold({});
      Step();
      // Once true it stays true, since the clip may show for just a few frames of the flight.
      apexPlayed = apexPlayed || m_quib->characterAnimation()->currentClip() == std::optional<std::string>("jumpApex");
    }
    EXPECT_EQ(apexPlayed, c.apex);
    Hold({});
    Step(10);
  }
}

// An empty component: its presence on a collider's object is what marks the tile.
struct JumpThroughMark final : engine::Component, IJumpThroughTile {};

TEST_F(HeroRoomTest, DownAndJumpOnAJumpThroughTileDoesNotJump) {
  // The tile is 0.1 thick and centred at y = 0.95, so its top is at y = 1, and it spans x from 5
  // to 7.
  Box("tile", {6.0f, 0.95f, 0.0f}, {2.0f, 0.1f, 1.0f}, TERRAIN).Object().AddComponent<JumpThroughMark>();
  Spawn();
  struct Case {
    const char* name;
    float x, bottom;
    bool down, walking;
    bool jumps;
  };
  // Jumping is refused only when Down is held and the tile is underfoot. The last two rows take
  // away one condition each and must jump.
  const Case cases[] = {
      {"standing on the tile", 6.0f, 1.0f, true, false, false},
      {"walking on the tile", 5.5f, 1.0f, true, true, false},
      {"Jump alone on the tile", 6.0f, 1.0f, false, false, true},
      {"on the plain floor", -4.0f, 0.0f, true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Hold({});
    HeroController().SetPosition({c.x, c.bottom + 0.5225f});
    ASSERT_TRUE(StepUntil([&] { return State() == "Idle"; }, 60));
    Step(5);
    if (c.walking) {
      Hold({ButtonCode::Right, ButtonCode::Down});
      Step(2);
      ASSERT_EQ(State(), "Walk");
    }
    // The buttons are changed one by one but without a step in between, so the hero sees Down and
    // Jump go down in the same frame.
    m_buttons->held = 0;
    if (c.walking) m_buttons->Hold(ButtonCode::Right);
    if (c.down) m_buttons->Hold(ButtonCode::Down);
    m_buttons->Hold(ButtonCode::Jump);
    Step(2);
    EXPECT_EQ(State() == "JumpUp", c.jumps);
    Hold({});
    // Lets a jump finish, so that the next row is not placed while he is still rising.
    PeakUntilIdle();
  }
}

TEST_F(HeroRoomTest, OddGravityAndJumpModifiersEndTheJumpCleanly) {
  Spawn();
  engine::test::LogCapture log;
  // The value is an offset on the normal modifier of 1, kept under a key: -1 brings it to 0, and
  // setting the same key to 0 below restores the normal.
  m_quib->statusEffectController()->SetGravityModifier("test", -1.0f);   // modifier 0
  Hold({ButtonCode::Jump});
  Step(2);
  EXPECT_TRUE(log.HasContaining(engine::LogLevel::Info, "Finishing jump because our gravity modifier is super high."));
  EXPECT_NE(State(), "JumpUp");
  m_quib->statusEffectController()->SetGravityModifier("test", 0.0f);
  Hold({});
  PeakUntilIdle();

  m_quib->statusEffectController()->SetJumpSpeedModifier("test", -1.0f);   // jump height 0
  Hold({ButtonCode::Jump});
  Step();
  Hold({});
  // A jump height of 0 must not turn into NaN or infinity in the velocity, which would spread to
  // the position and stay there. Each frame is checked, so a failure names the first bad one.
  for (int i = 0; i < 30; ++i) {
    Step();
    const engine::Vec2 v = Movement().baseVelocity;
    ASSERT_TRUE(std::isfinite(v.x) && std::isfinite(v.y)) << "frame " << i;
    ASSERT_TRUE(std::isfinite(HeroController().position().y));
  }
  EXPECT_EQ(State(), "Idle");
}

TEST_F(HeroRoomTest, WalkingOffAnEdgeFallsAndAJumpStillCountsForATenthOfASecond) {
  // One unit from the floor's end at x = 10, so he walks off it well within the 120 steps allowed.
  Spawn(1, 9.0f);
  Hold({ButtonCode::Right});
  ASSERT_TRUE(StepUntil([&] { return State() == "Fall"; }, 120)) << "walking off the floor's end sends falling";
  Hold({});
  Step();
  ASSERT_EQ(State(), "Fall");

  struct Case {
    const char* name;
    float sinceGround;
    bool jumps;
  };
  // The limit is a tenth of a second. The first row uses 0.0999 instead of 0.1 so that float
  // rounding cannot push it over the limit.
  const Case cases[] = {{"0.10 s after the ground", 0.0999f, true}, {"0.11 s after", 0.11f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Far beyond the floor's end and high up, so no ground contact can refresh the time that the
    // row sets by hand.
    HeroController().SetPosition({20.0f, 20.0f});
    Machine().SendEvent("forceIdle");   // Idle in the air falls again at once
    Step(3);
    ASSERT_EQ(State(), "Fall");
    // The next frame reads game time one frame on.
    Movement().lastGameTimeTouchingGround = GameTime::gameTime() + float(engine::test::FRAME) - c.sinceGround;
    Hold({ButtonCode::Jump});
    Step();
    EXPECT_EQ(State() == "JumpUp", c.jumps);
    Hold({});
    Step();
  }
}

TEST_F(HeroRoomTest, OnlyTheFirstFormFloatsAndOnlyWhileJumpIsHeld) {
  struct Case {
    const char* name;
    int level;
    bool hold;
    bool floats;
  };
  const Case cases[] = {{"first form holding Jump", 1, true, true},
                        {"first form not holding", 1, false, false},
                        {"second form holding Jump", 2, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row needs a hero of another form, so the last one is removed first; before the first
    // row there is none.
    if (m_quib != nullptr) engine::Destroy(&m_quib->Object());
    Step();
    // With his bottom at 30 he is still in the air after the 42 steps of the row.
    Spawn(c.level, 0.0f, 30.0f);   // high above the floor
    ASSERT_EQ(State(), "Fall");
    Hold({});
    // He is already falling when Jump goes down, so it cannot count as a jump from the ground.
    Step(2);
    if (c.hold) Hold({ButtonCode::Jump});
    Step(40);
    // Floating holds the fall at a steady 2.5 units per second. Without it he has passed 5 by now,
    // so the two outcomes cannot be confused.
    const float vy = Movement().baseVelocity.y;
    if (c.floats) {
      EXPECT_NEAR(vy, -2.5f, 1e-3f);
    } else {
      EXPECT_LT(vy, -5.0f);
    }
    Hold({});
  }
}

TEST_F(HeroRoomTest, ThePauseStopsTheHerosActionsOnlyWhenItHoldsHim) {
  Spawn();
  struct Case {
    const char* name;
    bool paused, pauseQuib;
    bool moves;
  };
  // A pause has two flags: the world stands when the first is set, but the hero stops only if the
  // second is set too.
  const Case cases[] = {{"hero paused", true, true, false}, {"hero left running", true, false, true}, {"not paused", false, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_manager->Pause(false, false);
    HeroController().SetPosition({0.0f, 0.5225f});
    Hold({});
    Step(5);
    // Sets the stub's state directly and raises no event, so this tests what the hero reads from
    // the manager.
    m_manager->Pause(c.paused, c.pauseQuib);
    Hold({ButtonCode::Right});
    const float x0 = HeroController().position().x;
    Step(20);
    EXPECT_EQ(HeroController().position().x > x0 + 0.5f, c.moves);
    Hold({});
  }
  m_manager->Pause(false, false);
  // The pointer m_manager is stale once the object is gone, so nothing below may use it.
  engine::Destroy(&m_manager->Object());   // no gameplay manager at all: not paused, no crash
  Step();
  Hold({ButtonCode::Left});
  const float x0 = HeroController().position().x;
  Step(20);
  EXPECT_LT(HeroController().position().x, x0 - 0.5f);
}

TEST_F(HeroRoomTest, DevoChargesWithTheWorldPausedAndBlastsDownOneForm) {
  Spawn(2);
  Hold({ButtonCode::Devo});
  Step();
  ASSERT_EQ(State(), "DevoCharge");
  Step();   // a Devo press in the charge's first frame does not restart it
  EXPECT_EQ(State(), "DevoCharge");
  EXPECT_EQ(Machine().PreviousStateName(), "Idle");
  // The charge pauses the world but leaves the hero out of the pause; otherwise his own machine
  // would stop and the charge could not end.
  ASSERT_TRUE(m_manager->pauseData().paused());
  EXPECT_FALSE(m_manager->pauseData().pauseQuib());
  const float clock = GameTime::gameTime();
  // Counts frames on purpose: Wait runs on the game clock, which stands still during the charge,
  // so it would loop without end.
  ASSERT_TRUE(StepUntil([&] { return State() != "DevoCharge"; }, 120));
  EXPECT_FLOAT_EQ(GameTime::gameTime(), clock) << "the game clock stood while the hero charged";
  Step(2);
  EXPECT_EQ(m_quib->level(), 1);
  EXPECT_FALSE(m_manager->pauseData().paused());
  Hold({});
  Step(30);
  EXPECT_EQ(State(), "Idle");

  // At level 1 the Devo button does nothing; a blast reached all the same leaves level 1.
  Hold({ButtonCode::Devo});
  Step(3);
  EXPECT_EQ(State(), "Idle");
  // Sends the blast's event straight to the machine, past the check that ignored the button. From
  // level 1 there is no lower form, so the level must stay 1.
  Machine().SendEvent("devoAttack");
  ASSERT_TRUE(StepUntil([&] { return State() == "Fall" || State() == "Idle"; }, 120));
  EXPECT_EQ(m_quib->level(), 1);
  Hold({});
}

TEST_F(HeroRoomTest, LettingGoOfDevoCancelsAndAPauseRaisedMeanwhileSurvives) {
  Spawn(3);
  Hold({ButtonCode::Devo});
  Step(2);
  ASSERT_EQ(State(), "DevoCharge");
  Hold({});
  // Letting go before the charge is full counts as cancelling: the form is kept and the charge
  // lifts its own pause.
  Step(2);
  EXPECT_NE(State(), "DevoCharge");
  EXPECT_EQ(m_quib->level(), 3);
  EXPECT_FALSE(m_manager->pauseData().paused());

  Step(30);
  Hold({ButtonCode::Devo});
  Step(2);
  ASSERT_EQ(State(), "DevoCharge");
  // The stub keeps just the last event, so the menu's pause replaces the one raised by the charge.
  // The exit must notice that the pause is no longer its own and leave it alone.
  EventBus::instance().Raise(PauseEvent(true, true, std::string("PauseMenu")));   // the last pause wins
  Machine().SendEvent("forceIdle");   // leaves the charge while the menu's pause holds
  Step(2);
  EXPECT_TRUE(m_manager->pauseData().paused()) << "the charge's exit left the menu's pause alone";
  EXPECT_EQ(m_manager->pauseData().guiEventName(), std::optional<std::string>("PauseMenu"));
  Hold({});
}

TEST_F(HeroRoomTest, ACancelledChargeGivesBackTheSpeedItTookAway) {
  Spawn(2, 0.0f, 12.0f);
  Step(20);
  ASSERT_EQ(State(), "Fall");
  // Remembered before the charge sets the speed to 0, to compare with the speed after it is
  // cancelled.
  const float falling = Movement().baseVelocity.y;
  // The fall must be clearly faster than 0, or a charge that lost the speed could still pass the
  // last check.
  ASSERT_LT(falling, -2.0f);
  Hold({ButtonCode::Devo});
  Step();
  ASSERT_EQ(State(), "DevoCharge");
  EXPECT_NEAR(Movement().baseVelocity.y, 0.0f, 1e-4f) << "he hangs in the air while charging";
  Hold({});
  ASSERT_TRUE(StepUntil([&] { return State() == "Fall"; }, 5));
  EXPECT_LT(Movement().baseVelocity.y, falling + 0.1f) << "he falls on at the speed he had";
}

TEST_F(HeroRoomTest, DeathIgnoresAStrayForceIdleAndRevivesThroughItsEnd) {
  Quib& quib = Spawn();
  // Set-up leaves him invulnerable for 1.5 s of game time, so the hit below would otherwise do
  // nothing.
  PastSetUpGrace();
  // A hit of 5 against his 3 health is fatal, and it has no source.
  quib.TakeDamage(static_cast<IDoodad*>(nullptr), 5.0f);
  Step();
  ASSERT_EQ(State(), "Death");
  Step(20);
  Machine().SendEvent("forceIdle");   // a story or a villager
  Step(2);
  EXPECT_EQ(State(), "Death") << "only FINISHED leaves the death";
  // The revival comes from the death state running to its end; the test does not call
  // DeathComplete itself.
  ASSERT_TRUE(StepUntil([&] { return State() == "Idle"; }, 400));
  EXPECT_FALSE(quib.isDying());
  EXPECT_FLOAT_EQ(Health(), 3.0f);
  EXPECT_TRUE(HeroController().enabled());
}

TEST_F(HeroRoomTest, TheClipCarriesOnAtTheSamePointAcrossAFormSwitch) {
  Quib& quib = Spawn(1);
  Anim* first = quib.characterAnimation();
  ASSERT_NE(first, nullptr);
  first->Play("celebrate");
  Step(20);
  const float before = first->normalizedTime();
  // The clip must be well past its start, or a second form that began from 0 would still lie
  // within the tolerance of 0.02.
  ASSERT_GT(before, 0.1f);
  // The form is switched during this call. No step follows, so the new art must already stand at
  // the old point.
  quib.stats()->LevelUp();
  Anim* second = quib.characterAnimation();
  ASSERT_NE(second, first);
  EXPECT_EQ(second->currentClip(), std::optional<std::string>("celebrate"));
  EXPECT_NEAR(second->normalizedTime(), before, 0.02f);
}

}  // namespace
}  // namespace game

namespace game {
namespace {

/// The probes without a machine: every one reads the hero through Quib::instance.
struct ProbeAction final : QuibMovementAction {};

/// The level's universe with one active room over the test area.
struct UniverseStub final : engine::Component, IUniverse, IPixelRoom {
  IPixelRoom* activeRoom() const override { return const_cast<UniverseStub*>(this); }
  const std::vector<engine::Ref<IMovingPlatform>>& movingPlatforms() override { return platforms; }
  // The area a ledge must lie in to be grabbed; a test moves it away to see the grab refused.
  engine::Bounds bounds() const override { return room; }
  std::vector<engine::Ref<IMovingPlatform>> platforms;
  engine::Bounds room{{0, 5, 0}, {40, 20, 1}};
};

// Places the shipped hero in a universe with the wall and ledge abilities awarded, so that a
// probe's answer depends on the blocks, his facing and his speed. Tests put up blocks, hang him
// beside them and ask the probes directly, without a step after Hang, because a step would let him
// move.
class HeroProbeTest : public HeroRoomTest {
protected:
  void SetUp() override {
    HeroRoomTest::SetUp();
    m_universe = &engine::SceneObject::Create("Universe").AddComponent<UniverseStub>();
    Spawn();
    for (const char* a : {"wallSlide", "wallJump", "ledgeGrab"}) m_quib->stats()->AwardAbility(a);
  }
  /// Hangs the hero in the air at `centre`, facing right, falling; his machine parked in Celebrate.
  void Hang(engine::Vec2 centre) {
    // Controller and object are both set, since no step follows that would bring the two into
    // line.
    HeroController().SetPosition(centre);
    m_quib->GetTransform().SetPosition({centre.x, centre.y, 0});
    Movement().facingRight = true;
    Movement().baseVelocity = {0.0f, -1.0f};
  }
  // Takes two corners and turns them into centre and size: (0.41, 3) and (2, 5.2) give centre
  // (1.205, 4.1) and size 1.59 by 2.2. The block is remembered for ClearBlocks.
  engine::BoxCollider& Block(engine::Vec2 min, engine::Vec2 max, bool marked = false) {
    engine::BoxCollider& box = Box("block", {(min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f, 0},
                                   {max.x - min.x, max.y - min.y, 1}, TERRAIN);
    if (marked) box.Object().AddComponent<NoGrabOrSlide>();
    m_blocks.push_back(&box.Object());
    return box;
  }
  void ClearBlocks() {
    for (engine::SceneObject* o : m_blocks) engine::Destroy(o);
    m_blocks.clear();
    // The removed blocks must be gone before new ones are put up, or the probes could still hit
    // them.
    Step();
  }

  UniverseStub* m_universe = nullptr;
  std::vector<engine::SceneObject*> m_blocks;
};

TEST_F(HeroProbeTest, WallsAndLedgesAreFoundOnlyWhereTheyMayBeUsed) {
  struct Case {
    const char* name;
    engine::Vec2 blockMin, blockMax;   // one block; the hero hangs at (0, 5), 0.8 x 1
    bool marked;
    bool facingRight;
    float vy;
    bool detached;
    bool slide, wallJump, ledge;
  };
  // He is 0.8 wide and centred at x = 0, so his side is at 0.4 and the wall at 0.41 is just out of
  // touch. He reaches from y = 4.5 to 5.5: a top at 8 is plain wall, while one at 5.2 is a ledge
  // within his height. Sliding and grabbing need him to face the wall and fall; the wall jump
  // works with the wall behind him or while rising too.
  const Case cases[] = {
      {"wall in front at the hands and feet", {0.41f, 3.0f}, {2.0f, 8.0f}, false, true, -1.0f, false, true, true, false},
      {"the same wall marked", {0.41f, 3.0f}, {2.0f, 8.0f}, true, true, -1.0f, false, false, false, false},
      {"wall behind", {0.41f, 3.0f}, {2.0f, 8.0f}, false, false, -1.0f, false, false, true, false},
      {"detached from the wall", {0.41f, 3.0f}, {2.0f, 8.0f}, false, true, -1.0f, true, false, true, false},
      {"ledge below the hands", {0.41f, 3.0f}, {2.0f, 5.2f}, false, true, -1.0f, false, false, true, true},
      {"ledge while rising", {0.41f, 3.0f}, {2.0f, 5.2f}, false, true, 1.0f, false, false, true, false},
      {"marked ledge", {0.41f, 3.0f}, {2.0f, 5.2f}, true, true, -1.0f, false, false, false, false},
  };
  ProbeAction probe;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearBlocks();
    Block(c.blockMin, c.blockMax, c.marked);
    Hold({ButtonCode::Jump});
    // Runs before Hang, since it registers the press but also moves the hero.
    Step();   // Jump pressed in this frame
    Hang({0.0f, 5.0f});
    // Set after Hang, which would put back facing right and falling.
    Movement().facingRight = c.facingRight;
    Movement().baseVelocity = {0.0f, c.vy};
    Movement().detachFromWallSlide = c.detached;
    EXPECT_EQ(probe.CanWallSlide(), c.slide);
    EXPECT_EQ(probe.CanWallJump(), c.wallJump);
    engine::SceneObject* anchor = probe.CanLedgeGrab();
    EXPECT_EQ(anchor != nullptr, c.ledge);
    // A found ledge gives an anchor object hung on the block, so he is carried along if the block
    // moves. The same anchor must be stored in the movement controller.
    if (anchor != nullptr) {
      EXPECT_NEAR(anchor->GetTransform().Position().y, 5.2f, 1e-4f) << "on the ledge's top";
      EXPECT_EQ(anchor->GetTransform().Parent(), &m_blocks.back()->GetTransform()) << "moves with its collider";
      EXPECT_EQ(Movement().ledgeGrabAnchor(), anchor);
    }
    Hold({});
    Step();
  }
}

TEST_F(HeroProbeTest, ALedgeOutsideTheActiveRoomOrNearTheGroundIsNoLedge) {
  ProbeAction probe;
  Block({0.41f, 3.0f}, {2.0f, 5.2f});
  Hang({0.0f, 5.0f});
  // First shows that this ledge can be grabbed, so each refusal below comes from the one thing
  // changed.
  ASSERT_NE(probe.CanLedgeGrab(), nullptr);
  m_universe->room = engine::Bounds({50, 5, 0}, {10, 10, 1});
  Hang({0.0f, 5.0f});
  EXPECT_EQ(probe.CanLedgeGrab(), nullptr) << "outside the room";
  // The room is put back, which leaves the ground as the only reason to refuse.
  m_universe->room = engine::Bounds({0, 5, 0}, {40, 20, 1});
  // His feet are at 5 - 0.5 = 4.5 and this block's top is at 4.2.
  Block({-1.0f, 3.9f}, {0.3f, 4.2f});   // ground 0.3 below his feet
  Hang({0.0f, 5.0f});
  EXPECT_EQ(probe.CanLedgeGrab(), nullptr) << "ground is near";
}

TEST(QuibMovementActionSlide, ACeilingFaceTurnsTheHeroOnlyWhenItIsASlope) {
  struct Case {
    const char* name;
    engine::Vec2 normal;
    bool facingRight;
    engine::Vec2 velocity;
    bool slides;
    engine::Vec2 result;
  };
  // The length of each part of a unit normal at 45 degrees, about 0.7071.
  const float k = std::sqrt(0.5f);
  // The result keeps the horizontal speed and takes the vertical speed that runs along the slope:
  // (2, -2) against the normal (-k, -k) gives -2k + 2k = 0. At horizontal speed 4 the slope would
  // give -4, so a hero already falling at -5 is leaving it and is not turned.
  const Case cases[] = {
      {"45-degree ceiling ahead, rising steeply", {-k, -k}, true, {2.0f, 6.0f}, true, {2.0f, -2.0f}},
      {"heading down more steeply than the slope", {-k, -k}, true, {4.0f, -5.0f}, false, {}},
      {"near-vertical face: a wall, not a slope", {-0.999f, -0.045f}, true, {2.0f, 6.0f}, false, {}},
      {"facing left under the mirrored slope", {k, -k}, false, {-2.0f, 6.0f}, true, {-2.0f, -2.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<engine::Vec2> v = QuibMovementAction::SlideAlongCeiling(c.normal, c.facingRight, c.velocity, {0, 1});
    ASSERT_EQ(v.has_value(), c.slides);
    // Without a slide there is no value to read, so the checks below must be skipped.
    if (!c.slides) continue;
    EXPECT_NEAR(v->x, c.result.x, 1e-4f);
    EXPECT_NEAR(v->y, c.result.y, 1e-4f);
    EXPECT_TRUE(std::isfinite(v->y));
  }
}

TEST_F(HeroRoomTest, InstantEvolutionBlastsEvenWhenTheFormDoesNotFit) {
  Quib& quib = Spawn(1);
  quib.stats()->AwardAbility("instaEvo");
  // Form 1 reaches to 1.0225 and fits under 1.2, while form 2 is 1.5 tall and does not.
  Ceiling(1.2f);   // no room for form 2
  Hold({ButtonCode::Evo});
  Step(2);
  EXPECT_EQ(quib.level(), 1) << "refused: no room";
  EXPECT_EQ(State(), "Idle");
  Hold({});
}

TEST_F(HeroRoomTest, SlamInputNeedsInputAllowed) {
  Spawn(1);
  m_quib->stats()->AwardAbility("slamAttack");
  ProbeAction probe;
  Hold({ButtonCode::Down, ButtonCode::Action});
  Step();
  EXPECT_TRUE(probe.slamInput());
  // The buttons stay held and no step is run, so the blocked input is the only difference from the
  // check above.
  Movement().InputActive("dialogueManagerStopInput", false);
  EXPECT_FALSE(probe.slamInput()) << "no slam during dialogue";
  Hold({});
}

}  // namespace
}  // namespace game

namespace game {
namespace {

struct PresenterStub final : engine::Component, IGameplayScenePresenter {
  bool inCinematic() const override { return showing; }
  Delegate<bool>& ShowingCinematic() override { return changed; }
  // The flag is set before listeners are told, so one that asks inCinematic from its handler gets
  // the new answer.
  void Show(bool on) {
    showing = on;
    changed.Invoke(on);
  }
  bool showing = false;
  Delegate<bool> changed{"ShowingCinematic"};
};

TEST_F(HeroRoomTest, TheLowHealthLoopRunsAtOnePointAndHushesForCinematics) {
  // Created before the hero, so it is already there when he sets up.
  PresenterStub& presenter = engine::SceneObject::Create("GameplayScenePresenter").AddComponent<PresenterStub>();
  Quib& quib = Spawn();
  HealthController& health = *quib.healthController();
  OvAudioSource& loop = *quib.GetComponent<OvAudioSource>();
  struct Stage {
    const char* name;
    float health;        // < 0: leave health alone
    int cinematic;       // 1 on, 0 off, -1 no change
    bool playing;
  };
  // The stages run in order on one hero and build on each other: the cinematic ends with health
  // still at 1, so the loop comes back. It plays at 1 but not at 2 or at 0.
  const Stage stages[] = {
      {"at 2", 2.0f, -1, false},          {"down to 1", 1.0f, -1, true},   {"healed to 2", 2.0f, -1, false},
      {"down to 1 again", 1.0f, -1, true}, {"cinematic shows", -1.0f, 1, false}, {"cinematic ends", -1.0f, 0, true},
      {"dead", 0.0f, -1, false},
  };
  for (const Stage& s : stages) {
    SCOPED_TRACE(s.name);
    if (s.health >= 0.0f) health.SetCurrentHealth(s.health);
    if (s.cinematic >= 0) presenter.Show(s.cinematic == 1);
    Step();
    EXPECT_EQ(loop.isPlaying(), s.playing);
    if (s.playing) {
      EXPECT_TRUE(loop.loop());
    }
  }
  // Healed above 1 during a cinematic: nothing resumes after it.
  health.SetCurrentHealth(1.0f);
  presenter.Show(true);
  // The health changes while the loop is hushed, so the end of the cinematic must look at the
  // health again and not just resume.
  health.SetCurrentHealth(3.0f);
  presenter.Show(false);
  Step();
  EXPECT_FALSE(loop.isPlaying());
}

TEST_F(HeroRoomTest, AFormRelaysAttackTriggersAndRunsThroughPausesThatLeaveTheHeroFree) {
  Quib& quib = Spawn();
  QuibAnimationController& form = *quib.animationController();
  int hitBoxes = 0;
  int projectiles = 0;
  // A component, because handlers are added together with the component that owns them. It counts
  // into the test's own variables, so it must not be called after the test returns.
  struct Counter final : engine::Component {
    int* boxes = nullptr;
    int* shots = nullptr;
    void OnBox(HitBox*) { ++*boxes; }
    void OnShot(Projectile*) { ++*shots; }
  };
  Counter& counter = engine::SceneObject::Create("Counter").AddComponent<Counter>();
  counter.boxes = &hitBoxes;
  counter.shots = &projectiles;
  form.AnimationAttackHasHit.Add(counter, &Counter::OnBox);
  form.AnimationAttackHasHitProjectile.Add(counter, &Counter::OnShot);
  engine::BoxCollider& both = Box("enemy shot", {5, 5, 0}, {0.2f, 0.2f, 1}, 21);
  both.Object().AddComponent<HitBox>();
  both.Object().AddComponent<Projectile>();
  // Calls the handler directly, so no physics contact is needed. The second call uses another
  // trigger name and must add nothing, which is why both counts stay at 1.
  form.HandleTrigger("attack", both, true);
  form.HandleTrigger("hands", both, true);
  EXPECT_EQ(hitBoxes, 1);
  EXPECT_EQ(projectiles, 1) << "one collider carrying both raises both";

  Anim& art = *quib.characterAnimation();
  art.Play("celebrate");
  Step(5);
  struct Case {
    const char* name;
    bool paused, pauseQuib;
    bool runs;
  };
  const Case cases[] = {{"paused, hero free", true, false, true}, {"hero paused", true, true, false}, {"unpaused", false, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    art.Play("celebrate");
    // Rewound for each row, so ten steps of play have room to show as progress and the clip does
    // not reach its end.
    art.SetNormalizedTime("celebrate", 0.1f);
    // Goes over the event bus, where the stub manager picks it up too, so events and pause state
    // agree.
    EventBus::instance().Raise(PauseEvent(c.paused, c.pauseQuib));
    const float before = art.normalizedTime();
    Step(10);
    EXPECT_EQ(art.normalizedTime() > before + 0.05f, c.runs);
  }
}

TEST_F(HeroRoomTest, TheResizerRefusesATallerBoxUnderALowCeiling) {
  Quib& quib = Spawn();
  QuibCharacterControllerResizer& resizer = *quib.controllerResizer();
  EXPECT_TRUE(resizer.Resize(1.5f, 0.9f)) << "open sky";
  EXPECT_NEAR(HeroController().height(), 1.5f, 1e-4f);
  // The bottom stays put, so the centre has to move up: from 0.5225 to 0.0225 + 0.75 = 0.7725.
  EXPECT_NEAR(Bottom(), 0.0225f, 1e-3f) << "it grows from its bottom";
  // Leaves room for the current box, whose top is at 1.5225, but not for one of height 2, which
  // would reach 2.0225.
  Ceiling(1.8f);
  EXPECT_FALSE(resizer.Resize(2.0f, 1.2f));
  EXPECT_NEAR(HeroController().height(), 1.5f, 1e-4f) << "the old size stays";
}

}  // namespace
}  // namespace game

namespace game {
namespace {

TEST_F(HeroRoomTest, EachFormJumpsWithItsOwnSoundAndABounceMayMuteIt) {
  // Counts the voices now playing the clip at a path. The comparison relies on a clip loaded again
  // from the same path being equal to the one the hero plays; each match adds 1.
  auto voicesOf = [](const std::string& path) {
    const engine::AudioClip clip = engine::AudioClip::Load(path);
    int n = 0;
    for (const engine::Voice& v : engine::Audio::Voices()) n += v.clip == clip;
    return n;
  };
  struct Case {
    const char* name;
    int level;
    bool muted;
    const char* sound;
  };
  const Case cases[] = {{"first form", 1, false, "resources/Audio/QuibJump1.wav"},
                        {"third form", 3, false, "resources/Audio/QuibJump3.wav"},
                        {"a silent bounce", 1, true, "resources/Audio/QuibJump1.wav"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (m_quib != nullptr) engine::Destroy(&m_quib->Object());
    Step(60);   // earlier sounds have ended
    Spawn(c.level);
    // Starting from none, a count of 1 below can only belong to this row's jump.
    ASSERT_EQ(voicesOf(c.sound), 0);
    // The mute is a flag that the next jump uses up; if it stayed set, a later normal jump would
    // be silent.
    if (c.muted) Movement().BounceNoSound(2.0f);
    else Hold({ButtonCode::Jump});
    Step(2);
    EXPECT_NE(State(), "Idle") << "off the ground";
    EXPECT_EQ(voicesOf(c.sound), c.muted ? 0 : 1);
    EXPECT_FALSE(Movement().disableNextJumpSfx) << "the mute lasts one jump";
    Hold({});
  }
}

}  // namespace
}  // namespace game

namespace game {
namespace {

TEST_F(HeroRoomTest, SpongeGlowsSwapStylesAndOneStartedInAHeroPauseStaysPaused) {
  const engine::AssetRef<engine::TemplateAsset> art =
      engine::ResourceCache::Current()->LoadFile<engine::TemplateAsset>("templates/hero/quib_form1_animation.json");
  ASSERT_TRUE(art);
  // One glow from the shipped art serves as the template for all four slots, since the test is
  // about switching and pausing, not looks.
  OvAnim* glow = art->Root()->GetComponent<OvAnim>();
  // The object is built asleep so that the templates and the anchor are in place before the
  // effects component wakes.
  engine::SceneObject& o = m_engine.CreateObjectAsleep("Effects");
  engine::SceneObject& anchor = m_engine.CreateObjectAsleep("RecenterOffset", &o);
  anchor.GetTransform().SetLocalPosition({0, 0, 3});
  QuibVfx& vfx = o.AddComponent<QuibVfx>();
  for (engine::Ref<OvAnim>* slot : {&vfx.m_spongeActiveTemplate, &vfx.m_superSpongeActiveTemplate,
                                    &vfx.m_spongeWarningTemplate, &vfx.m_superSpongeWarningTemplate})
    *slot = engine::Ref<OvAnim>(glow);
  vfx.m_recenterOffset = engine::Ref<engine::SceneObject>(anchor);
  m_engine.WakeTree(o);
  Step();

  // The second flag picks the super style. Asking for the normal one next must end the super glow,
  // not play both.
  vfx.SpongeActive(true, true);
  vfx.SpongeActive(true, false);
  EXPECT_TRUE(vfx.spongeGlow(false, false)->isPlaying());
  EXPECT_FALSE(vfx.spongeGlow(false, true)->isPlaying()) << "only the normal style is left";

  EventBus::instance().Raise(PauseEvent(true, true));
  // This glow starts after the pause was announced, so it gets no event of its own and has to
  // begin paused.
  vfx.SpongeWarn(true, false);
  OvAnim& warning = *vfx.spongeGlow(true, false);
  const float at = warning.normalizedTime();
  Step(10);
  EXPECT_FLOAT_EQ(warning.normalizedTime(), at) << "started in the pause, it waits for its end";
  EventBus::instance().Raise(PauseEvent(false, false));
  Step(10);
  EXPECT_GT(warning.normalizedTime(), at);

  // Moves the anchor in x and y alone; the depth of 3 set at the start shows whether z was
  // overwritten.
  vfx.Recenter({4.0f, 2.0f});
  EXPECT_NEAR(anchor.GetTransform().Position().x, 4.0f, 1e-5f);
  EXPECT_NEAR(anchor.GetTransform().LocalPosition().z, 3.0f, 1e-5f) << "its depth is kept";
}

TEST_F(HeroRoomTest, CelebrationPlaysItsClipToTheEndThenStands) {
  Spawn();
  Movement().Celebrate();
  Step(2);
  ASSERT_EQ(State(), "Celebrate");
  EXPECT_TRUE(m_quib->characterAnimation()->IsPlaying("celebrate"));
  // Halfway through the 1 s clip he must still be celebrating, which rules out a state that ends
  // early.
  Wait(0.5f);
  EXPECT_EQ(State(), "Celebrate");
  ASSERT_TRUE(StepUntil([&] { return State() == "Idle"; }, 120)) << "after the 1 s clip";
}

}  // namespace
}  // namespace game

namespace game {
namespace {

/// A universe whose room change the test announces.
struct ChangingUniverse final : engine::Component, IUniverse, IPixelRoom {
  IPixelRoom* activeRoom() const override { return const_cast<ChangingUniverse*>(this); }
  const std::vector<engine::Ref<IMovingPlatform>>& movingPlatforms() override { return platforms; }
  std::string ToString() const override { return "zone/section/room"; }
  // Hands out the signal itself, so the test can announce a room change by invoking it, without
  // changing rooms.
  Delegate<>* ActiveRoomChanged() override { return &changed; }
  std::vector<engine::Ref<IMovingPlatform>> platforms;
  Delegate<> changed{"ActiveRoomChanged"};
};

TEST_F(HeroRoomTest, GroundingAtARoomChangeSnapsDownAndPausesTheWorldAroundIt) {
  ChangingUniverse& universe = engine::SceneObject::Create("Universe").AddComponent<ChangingUniverse>();
  Spawn();
  engine::test::LogCapture log;
  // Just queues the move: nothing happens to his position until the room change is announced.
  Movement().GoToGroundAtRoomChange();
  EXPECT_TRUE(log.HasContaining(engine::LogLevel::Info,
                                "QuibMovementController is queueing up a GoToGround() for the room change. Current room is zone/section/room"));
  HeroController().SetPosition({2.0f, 3.0f});   // the teleporter put him in the air
  // The handler runs inside this call, so he is on the floor and the world is paused before the
  // next step.
  universe.changed.Invoke();
  EXPECT_NEAR(Bottom(), 0.0225f, 1e-3f);
  EXPECT_TRUE(m_manager->pauseData().paused());
  EXPECT_FALSE(m_manager->pauseData().pauseQuib());
  Step(3);
  EXPECT_FALSE(m_manager->pauseData().paused());
  EXPECT_TRUE(log.HasContaining(engine::LogLevel::Info, "Going to ground. Current room is zone/section/room"));

  HeroController().SetPosition({2.0f, 3.0f});
  // The queued move was used up by the first change. This time he stays at centre height 3, which
  // puts his bottom near 2.5.
  universe.changed.Invoke();   // only the next change was waited for
  EXPECT_GT(Bottom(), 2.0f);
}

TEST_F(HeroRoomTest, TheLandingDustHangsOnTheFeetBoneOfTheCurrentForm) {
  Spawn(2);
  Machine().SendEvent("forceJump");
  ASSERT_TRUE(StepUntil([&] { return State() == "Landed" || State() == "Idle"; }, 300));
  // The graph hangs form 2's landing dust on its art's "root" bone, which sits at the feet; an effect
  // hung on the controller's object would start at the middle of the body.
  const engine::Transform* dust = nullptr;
  // Searches the hero's whole object tree with an explicit stack, since the depth at which the
  // effect hangs is not fixed here.
  std::vector<const engine::Transform*> open{&m_quib->GetTransform()};
  while (!open.empty() && dust == nullptr) {
    const engine::Transform* t = open.back();
    open.pop_back();
    for (std::size_t i = 0; i < t->ChildCount(); ++i) {
      const engine::Transform& child = t->Child(i);
      // Looks for part of the name, so an instance whose name has something added is still found.
      if (child.Object().Name().find("QuibForm2LandDust") != std::string::npos) dust = &child;
      open.push_back(&child);
    }
  }
  ASSERT_NE(dust, nullptr);
  ASSERT_NE(dust->Parent(), nullptr);
  EXPECT_EQ(dust->Parent()->Object().Name(), "root");
}

}  // namespace
}  // namespace game

namespace game {
namespace {

TEST_F(HeroRoomTest, AChargeCutShortByStoppingTheMachineNeverLeavesTheWorldPaused) {
  Spawn(2);
  Hold({ButtonCode::Devo});
  Step(2);
  ASSERT_EQ(State(), "DevoCharge");
  ASSERT_TRUE(m_manager->pauseData().paused());
  // Switching the machine off skips the charge's normal way out, so the pause has to be lifted by
  // another path.
  Machine().SetEnabled(false);   // no exit hooks run for a stopped machine
  Step();
  EXPECT_FALSE(m_manager->pauseData().paused());
  Hold({});
}

}  // namespace
}  // namespace game

namespace game {
namespace {

TEST_F(HeroRoomTest, ABattedShotFliesBackAtOneAndAHalfTimesItsSpeedForTheHero) {
  // A short clip made for the test is put into the shared sound table, so the bat sound can be
  // told from all other voices.
  const engine::AudioClip bat = MakeClip(0.05f, "bat");
  AudioSingleton::instance()->audioList().push_back({AudioSingletonEnum::QuibBatProjectile, bat});
  auto batsPlaying = [&bat] {
    int n = 0;
    for (const engine::Voice& v : engine::Audio::Voices()) n += v.clip == bat;
    return n;
  };
  Spawn();
  // Extents are half sizes: 0.4 and 0.5 stand for a box of 0.8 by 1.
  const engine::Vec3 extents = HeroController().bounds().extents;
  ASSERT_NEAR(extents.x, 0.4f, 1e-4f) << "the cases below assume the first form's box";
  ASSERT_NEAR(extents.y, 0.5f, 1e-4f);

  engine::SceneObject& enemyObject = engine::SceneObject::Create("Shooter");
  enemyObject.SetLayer(QuibLayers::_enemyCharacterControllers);
  IDoodad& shooter = enemyObject.AddComponent<test::PlainDoodad>();

  struct Case {
    const char* name;
    bool facingRight;
    float height;             // the shot's height above the hero's centre
    engine::Vec2 velocity;    // the shot's velocity when batted
    engine::Vec2 expected;    // its velocity afterwards
  };
  // The speed becomes 1.5 times the old one, in the direction he faces: 6 gives 9. The falling
  // shot has speed 7.211, so 10.817 afterwards; its downward share 4 / 7.211 = 0.555 is halved to
  // 0.277 per unit forward. At the top of the box the slope is 7.028 / 5.622 = 1.25, which equals
  // 0.5 / 0.4. A shot at rest has no direction, so it must stay at zero rather than divide by its
  // speed.
  const Case cases[] = {
      {"level, facing right", true, 0.0f, {-6.0f, 0.0f}, {9.0f, 0.0f}},
      {"level, facing left", false, 0.0f, {4.0f, 0.0f}, {-6.0f, 0.0f}},
      {"a falling shot keeps half its fall", true, 0.0f, {-6.0f, -4.0f}, {10.4231884f, -2.8908723f}},
      {"hit at the top of the box goes up", true, 0.5f, {-6.0f, 0.0f}, {5.6222554f, 7.0278193f}},
      {"a shot at rest stays at rest", true, 0.0f, {0.0f, 0.0f}, {0.0f, 0.0f}},
  };
  ProbeAction batter;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Step(10);   // the last bat sound has ended
    ASSERT_EQ(batsPlaying(), 0);
    Movement().facingRight = c.facingRight;
    const engine::Vec3 hero = m_quib->GetTransform().Position();
    engine::SceneObject& o = engine::SceneObject::Create("Shot");
    o.SetLayer(QuibLayers::_enemyAttackColliders);
    // Places the shot one unit in front of him, on the side he faces, at the row's height above
    // his centre.
    o.GetTransform().SetPosition({hero.x + (c.facingRight ? 1.0f : -1.0f), hero.y + c.height, 0.0f});
    o.AddComponent<engine::BoxCollider>().SetIsTrigger(true);
    engine::Rigidbody& body = o.AddComponent<engine::Rigidbody>();
    body.SetUseGravity(false);
    engine::SceneObject& volumeObject = engine::SceneObject::Create("Damage", &o);
    volumeObject.AddComponent<engine::BoxCollider>().SetIsTrigger(true);
    volumeObject.AddComponent<AnimationHitDetector>();
    Projectile& shot = o.AddComponent<Projectile>();
    // Starts out as the enemy's shot, so the new owner, layer and side checked below must all come
    // from the batting.
    shot.Init(&shooter, c.velocity);

    // The action runs outside any machine and finds the hero through his shared instance.
    batter.RedirectProjectile(shot);
    EXPECT_NEAR(shot.velocity().x, c.expected.x, 1e-4f);
    EXPECT_NEAR(shot.velocity().y, c.expected.y, 1e-4f);
    EXPECT_NEAR(body.Velocity().x, c.expected.x, 1e-4f) << "the body flies with it";
    EXPECT_NEAR(body.Velocity().y, c.expected.y, 1e-4f);
    EXPECT_EQ(shot.shooter(), static_cast<IDoodad*>(m_quib)) << "now the hero's shot";
    EXPECT_EQ(o.Layer(), QuibLayers::_friendlyAttackColliders);
    EXPECT_TRUE(shot.damageVolume()->isGoodGuy()) << "it hurts enemies now";
    EXPECT_EQ(batsPlaying(), 1) << "QuibBatProjectile from the shared sound table";
    // Removed at once, so this shot is gone before the next row steps the engine.
    engine::DestroyNow(o);
  }
}

}  // namespace
}  // namespace game
