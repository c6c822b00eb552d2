// The hero as shipped on walls and ledges: his template and graph from data/, beside walls and ledges
// built as blocks on the terrain layer, driven by scripted buttons.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/contracts/i_universe.h"
#include "core/contracts/no_grab_or_slide.h"
#include "engine/core/time/time.h"
#include "engine/render/particle_system.h"
#include "engine/physics/rigidbody.h"
#include "framework/events/event_bus.h"
#include "framework/events/pause_event.h"
#include "hero/actions/ledge_grab_action.h"
#include "hero/actions/wall_slide_action.h"
#include "hero/health_sound.h"
#include "hero/i_weighted_tilemap.h"
#include "hero/quib_animation_controller.h"
#include "hero/quib_stats.h"
#include "hero/status_effect_controller.h"
#include "presentation/anim/ov_bone_anim.h"
#include "presentation/audio/ov_audio_source.h"
#include "tests/hero/hero_room_fixture.h"
#include "tests/support/log_capture.h"

namespace game {
namespace {

/// The level's universe with one active room over the whole test area.
struct UniverseStub final : engine::Component, IUniverse, IPixelRoom {
  // One object plays both parts: it is the universe and also its own active room. The const_cast
  // is needed because the method is const but hands out a pointer through which the room could be
  // changed.
  IPixelRoom* activeRoom() const override { return const_cast<UniverseStub*>(this); }
  const std::vector<engine::Ref<IMovingPlatform>>& movingPlatforms() override { return platforms; }
  engine::Bounds bounds() const override { return room; }
  std::vector<engine::Ref<IMovingPlatform>> platforms;
  engine::Bounds room{{0, 30, 0}, {80, 80, 1}};
};

/// A weighted tile map that counts who is on it.
struct TilemapStub final : engine::Component, IWeightedTilemap {
  // A bare count rather than a set of who is on it, so a hero added twice shows up as 2 and one
  // let go twice as -1 instead of passing unnoticed.
  void AddObject(BaseController&) override { ++count; }
  void RemoveObject(BaseController&) override { --count; }
  int count = 0;
};

// Walls on the left mirror this: their right face is at -WALL_X.
constexpr float WALL_X = 1.0f;      // the left face of a wall on the hero's right
// Ledges are built from y = 0, so this is also their height, and their transform sits at half of
// it.
constexpr float LEDGE_TOP = 8.0f;

class WallTest : public test::HeroRoomTest {
protected:
  void SetUp() override {
    HeroRoomTest::SetUp();
    engine::SceneObject::Create("Universe").AddComponent<UniverseStub>();
  }

  /// The hero standing at the floor's left end, away from every block.
  Quib& SpawnForm(int level) { return Spawn(level, -8.0f); }

  // Turns two corners into the centre and size a box needs: (1, 0) to (3, 8) gives centre (2, 4)
  // and size (2, 8). The block is also noted in m_blocks for ClearBlocks, so a test that destroys
  // one at once must take it off that list itself.
  engine::BoxCollider& Block(engine::Vec2 min, engine::Vec2 max, bool marked = false,
                             engine::SceneObject* parent = nullptr) {
    engine::BoxCollider& box = Box("block", {(min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f, 0},
                                   {max.x - min.x, max.y - min.y, 1}, TERRAIN);
    if (marked) box.Object().AddComponent<NoGrabOrSlide>();
    if (parent != nullptr) box.GetTransform().SetParent(&parent->GetTransform(), true);
    m_blocks.push_back(&box.Object());
    return box;
  }
  // The step at the end lets the physics and the hero's machine run once without the old blocks
  // before the caller builds new ones in the same place.
  void ClearBlocks() {
    for (engine::SceneObject* o : m_blocks) engine::Destroy(o);
    m_blocks.clear();
    Step();
  }

  float Radius() { return HeroController().width() * 0.5f; }
  float HalfHeight() { return HeroController().height() * 0.5f; }
  float X() { return HeroController().position().x; }

  /// Puts the hero's centre at `centre` in the air, facing `right`; his machine goes on from there.
  void Drop(engine::Vec2 centre, bool right = true) {
    // The position is written to both the controller and the transform so that the two agree
    // before the next step. Velocity is left alone: a caller that needs the hero at rest goes
    // through Reset first.
    HeroController().SetPosition(centre);
    m_quib->GetTransform().SetPosition({centre.x, centre.y, 0});
    Movement().facingRight = right;
  }
  /// Back on the floor's left end, standing.
  void Reset() {
    // The form is not put back: a level gained in one case carries over to the next, which is why
    // the case tables that level up list the lower forms first.
    Hold({});
    Movement().Idle();
    Step();   // the state left hands over what it leaves behind first
    // The height is worked out from the current form's size. The 0.0225 is the gap at which a
    // standing hero rests above the ground; the pull-up test expects the same gap on top of the
    // ledge.
    Drop({-8.0f, HalfHeight() + 0.0225f});
    // A detach by Down leaves this set, and while it is set no new slide begins, so the next case
    // would fall past its wall.
    Movement().detachFromWallSlide = false;
    Movement().wallJumpEndGameTime = GameTime::gameTime() - 1.0f;   // no push left over from a wall jump
    Step(10);
  }

  /// Steps until the machine is in `state`; false when it never gets there within `frames`.
  bool StepUntil(const std::string& state, int frames = 120) {
    // The state is checked before each step, so a hero already in `state` costs no frame.
    for (int i = 0; i < frames && State() != state; ++i) Step();
    return State() == state;
  }
  /// The states passed through in `frames` frames, starting with the current one.
  std::vector<std::string> StatesOver(int frames) {
    // Neighbouring repeats are folded into one entry, so seen[1] is the first state that followed
    // the one at the call. The state is sampled once per frame: one entered and left within a
    // single step does not appear.
    std::vector<std::string> seen{State()};
    for (int i = 0; i < frames; ++i) {
      Step();
      if (State() != seen.back()) seen.push_back(State());
    }
    return seen;
  }

  /// A wall on the right from y `bottom` to `top` and the hero falling beside it from `y` into a slide.
  void SlideOnWall(float y, float bottom = 0.0f, float top = 60.0f) {
    // The hero's side is 0.01 from the wall's face. A failed ASSERT in this helper leaves only the
    // helper and not the test, so tests that depend on the state check it again. Buttons held by
    // the caller stay held during the fall.
    Block({WALL_X, bottom}, {WALL_X + 2.0f, top});
    Drop({WALL_X - Radius() - 0.01f, y});
    ASSERT_TRUE(StepUntil("WallSlide"));
  }
  /// A ledge on the right (a block from the floor to LEDGE_TOP) and the hero hanging from it.
  void HangOnLedge(engine::SceneObject* parent = nullptr) {
    Block({WALL_X, 0.0f}, {WALL_X + 2.0f, LEDGE_TOP}, false, parent);
    HangOnBuiltLedge(true);
  }
  void HangOnBuiltLedge(bool right) {
    // The hero's side is 0.05 from the face, on the right or mirrored on the left. Starting with
    // his centre 0.6 above the top, he falls past the edge and catches it on the way; the three
    // steps after the catch let the hang settle.
    const float x = right ? WALL_X - Radius() - 0.05f : -WALL_X + Radius() + 0.05f;
    Drop({x, LEDGE_TOP + 0.6f}, right);
    ASSERT_TRUE(StepUntil("LedgeGrab"));
    Step(3);
  }
  float HandsY() {
    auto* art = dynamic_cast<OvBoneAnim*>(m_quib->animationController()->characterAnimation());
    const engine::Transform* hands = art != nullptr ? OvBoneAnim::GetBoneTransform(art->anim(), "hands") : nullptr;
    // NAN makes every EXPECT_NEAR on it fail, so an animation of another kind or a missing bone
    // cannot pass as hands at some height.
    return hands != nullptr ? hands->Position().y : NAN;
  }
  OvAudioSource& SlideSound() { return *m_quib->GetComponent<OvAudioSource>(); }
  bool Sliding() { return Movement().quibIsWallSliding(); }

  // Pointers to blocks owned by the scene, not by the test.
  std::vector<engine::SceneObject*> m_blocks;
};

// --- the slide ---

TEST_F(WallTest, TheSlideSpeedFollowsTheFormAndTheClingFromRest) {
  SpawnForm(2);
  struct Case {
    const char* name;
    bool bruiser;
    bool towardHeld;
    float after10Frames, after2Seconds;
    bool soundPlays;
  };
  // At 60 frames a second ten frames are 1/6 s. The Bruiser's 20 per second squared gives 3.333
  // then and 40 after 2 s. The Agile form's half of that gives 1.667, and would give 20 after 2 s,
  // so the -10 shows his cap. The Bruiser comes last because the level is never lowered again.
  const Case cases[] = {
      {"the Agile form clings while holding toward the wall", false, true, 0.0f, 0.0f, false},
      {"the Agile form slides at most at half gravity", false, false, -1.667f, -10.0f, true},
      {"the Bruiser slides like a falling body", true, false, -3.333f, -40.0f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearBlocks();
    Reset();
    if (c.bruiser) m_quib->stats()->LevelUp();
    Step(3);
    Hold(c.towardHeld ? std::initializer_list<ButtonCode>{ButtonCode::Right} : std::initializer_list<ButtonCode>{});
    // High enough for the longest slide: the Bruiser covers about 40 in 2 s and is still on the
    // wall, some 10 above the floor, when the last speed is read.
    SlideOnWall(50.0f);
    EXPECT_TRUE(Sliding());
    Step(9);   // the frame the slide began in slides too
    EXPECT_NEAR(Movement().baseVelocity.y, c.after10Frames, 0.02f);
    EXPECT_EQ(SlideSound().isPlaying(), c.soundPlays);
    float highest = Movement().baseVelocity.y;
    // Counts on from the ten frames already slid to 120, which is 2 s.
    for (int i = 10; i < 120; ++i) {
      Step();
      highest = std::max(highest, Movement().baseVelocity.y);
    }
    ASSERT_EQ(State(), "WallSlide");
    EXPECT_NEAR(Movement().baseVelocity.y, c.after2Seconds, 0.05f);
    EXPECT_LE(highest, 0.0f) << "never up the wall";
    EXPECT_NEAR(Movement().baseVelocity.x, WallSlideAction::WALL_HOLD_SPEED, 1e-5f) << "held against the wall";
  }
}

TEST_F(WallTest, HoldingAwayLetsGoOnlyWhenHeldLongEnoughWithoutARelease) {
  SpawnForm(2);
  SlideOnWall(30.0f);
  struct Stage {
    const char* name;
    bool away;
    float seconds;
    const char* state;
  };
  // The stages run on from one another in a single slide. The two holds of 0.2 s add up to 0.4 s,
  // well past the limit of 0.25 s, so staying on the wall after the second shows that the
  // one-frame release started the count anew. The last 0.07 s takes the unbroken hold to 0.27 s.
  const Stage stages[] = {
      {"held away 0.2 s", true, 0.2f, "WallSlide"},
      {"let go for a frame", false, 0.01f, "WallSlide"},
      {"held away 0.2 s again", true, 0.2f, "WallSlide"},
      {"held on past 0.25 s", true, 0.07f, "Fall"},
  };
  for (const Stage& s : stages) {
    SCOPED_TRACE(s.name);
    Hold(s.away ? std::initializer_list<ButtonCode>{ButtonCode::Left} : std::initializer_list<ButtonCode>{});
    Wait(s.seconds);
    EXPECT_EQ(State(), s.state);
  }
  EXPECT_FALSE(Movement().facingRight) << "turned away from the wall";
  EXPECT_FALSE(Sliding());
}

TEST_F(WallTest, DownInTheSlidesFirstFrameIsIgnoredAndALaterDownDetaches) {
  SpawnForm(2);
  Block({WALL_X, 0.0f}, {WALL_X + 2.0f, 60.0f});
  Drop({WALL_X - Radius() - 0.01f, 30.0f});
  // Press Down in the frame the slide begins: each frame that may begin it gets a fresh press.
  bool pressed = true;
  for (int i = 0; i < 60 && State() != "WallSlide"; ++i) {
    // Down is released when `pressed` is true and held when it is false. The flag flips before the
    // step, so after the step it tells whether that frame had Down held. Whether the slide begins
    // in such a frame depends on how many frames the fall takes, so a change to the drop can trip
    // the check on `pressed` after the loop.
    Hold(pressed ? std::initializer_list<ButtonCode>{} : std::initializer_list<ButtonCode>{ButtonCode::Down});
    pressed = !pressed;
    Step();
  }
  ASSERT_EQ(State(), "WallSlide");
  ASSERT_TRUE(pressed) << "Down was pressed in the slide's first frame";
  engine::test::LogCapture log;
  // Down is still held from the slide's first frame, so these ten frames bring no new press.
  Step(10);
  EXPECT_EQ(State(), "WallSlide");
  EXPECT_FALSE(log.HasContaining(engine::LogLevel::Info, "m_detachNextFixedUpdate"));

  // A frame without Down is needed for the next Down to count as a press.
  Hold({});
  Step();
  const float x = X();
  Hold({ButtonCode::Down});
  EXPECT_TRUE(StepUntil("Fall", 5));
  const std::vector<std::string> lines = log.Texts(engine::LogLevel::Info);
  // Looks for a line that ends with `tail` and has a digit as its first character, with something
  // in front of the tail. The cast is there because isdigit is undefined for negative char values.
  const auto has = [&](const std::string& tail) {
    for (const std::string& l : lines)
      if (l.size() > tail.size() && l.compare(l.size() - tail.size(), tail.size(), tail) == 0 &&
          std::isdigit(static_cast<unsigned char>(l[0])))
        return true;
    return false;
  };
  EXPECT_TRUE(has(" Setting m_detachNextFixedUpdate to true."));
  EXPECT_TRUE(has(" m_detachNextFixedUpdate is True so detaching from wall."));
  // The wall is on the right, so moving off it lowers x.
  EXPECT_NEAR(X(), x - 0.15f, 0.02f) << "moved off the wall";
  EXPECT_TRUE(Movement().detachFromWallSlide) << "no slide again until a direction is held";
  EXPECT_FALSE(Sliding());
}

TEST_F(WallTest, ASlideEndsOnTheFloorOrWhereTheWallEndsAndNeverStartsOnAMarkedWall) {
  SpawnForm(2);
  struct Case {
    const char* name;
    float wallBottom;
    bool marked;
    bool slides;
    const char* after;   // the state the slide leads to
  };
  const Case cases[] = {
      {"the wall reaches the floor", 0.0f, false, true, "Idle"},
      {"the wall ends above the floor", 3.0f, false, true, "Fall"},
      {"a wall marked NoGrabOrSlide", 0.0f, true, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearBlocks();
    Reset();
    Block({WALL_X, c.wallBottom}, {WALL_X + 2.0f, 12.0f}, c.marked);
    Drop({WALL_X - Radius() - 0.01f, 8.0f});
    std::vector<std::string> seen{State()};
    float leftAt = -1.0f;
    bool slidingFlagWhileSliding = true;
    // Right after the drop the machine may still report Idle from the reset, so Idle ends the loop
    // only after the first frames. The 300 frames are a limit of 5 s.
    for (int i = 0; i < 300 && !(State() == "Idle" && i > 10); ++i) {
      Step();
      if (State() == "WallSlide") slidingFlagWhileSliding = slidingFlagWhileSliding && Sliding();
      if (State() != seen.back()) {
        // Taken after the step in which the state changed. The tolerance of 0.02 below is a little
        // more than one frame of 0.0167 s.
        if (seen.back() == "WallSlide") leftAt = GameTime::gameTime();
        seen.push_back(State());
      }
    }
    const auto slide = std::find(seen.begin(), seen.end(), "WallSlide");
    // Checked with ASSERT because the lines below read the entry after `slide`, which must not be
    // past the end of the list.
    ASSERT_EQ(slide != seen.end(), c.slides);
    EXPECT_EQ(seen.back(), "Idle");
    if (!c.slides) continue;
    ASSERT_NE(slide + 1, seen.end());
    EXPECT_EQ(*(slide + 1), c.after);
    EXPECT_TRUE(slidingFlagWhileSliding);
    EXPECT_FALSE(Sliding());
    EXPECT_NEAR(Movement().lastGameTimeWallSliding, leftAt, 0.02f) << "the exit stamps the time";
  }
}

// Dialogue and cutscenes block input: the slide goes on under them, and nothing the player presses moves
// the hero off the wall.
TEST_F(WallTest, WhileInputIsBlockedTheSlideGoesOnAndIgnoresEveryButton) {
  SpawnForm(2);
  SlideOnWall(40.0f);
  // The block is held under a name, and the same name lifts it further down.
  Movement().InputActive("cutscene", false);
  engine::test::LogCapture log;
  struct Press {
    const char* name;
    std::initializer_list<ButtonCode> held;
    float seconds;
  };
  // Away is held for 0.5 s, twice the 0.25 s that normally lets go of the wall.
  const Press presses[] = {
      {"Jump", {ButtonCode::Jump}, 0.1f},       {"Action", {ButtonCode::Action}, 0.1f},
      {"Down", {ButtonCode::Down}, 0.1f},       {"away from the wall", {ButtonCode::Left}, 0.5f},
      {"toward the wall", {ButtonCode::Right}, 0.2f},
  };
  for (const Press& p : presses) {
    SCOPED_TRACE(p.name);
    // A frame with nothing held makes each entry a fresh press and not a continuation of the one
    // before.
    Hold({});
    Step();
    const float vy = Movement().baseVelocity.y;
    Hold(p.held);
    Wait(p.seconds);
    EXPECT_EQ(State(), "WallSlide");
    // The speed may not drop below what it was before the press; a cling would bring it to 0. The
    // small margin allows for a slide that has reached its cap and no longer gains speed.
    EXPECT_LT(Movement().baseVelocity.y, std::min(vy, 0.0f) + 1e-4f) << "no cling: still sliding";
  }
  EXPECT_FALSE(log.HasContaining(engine::LogLevel::Info, "m_detachNextFixedUpdate"));
  Movement().InputActive("cutscene", true);
  Hold({});
  Step();
  Hold({ButtonCode::Jump});
  Step();
  EXPECT_EQ(State(), "WallJump") << "the same press works once input is back";
}

// A machine stopped mid-slide runs no exit: the slide must still stop its sound and its pause listener.
TEST_F(WallTest, AMachineStoppedMidSlideSilencesTheSlideAndStopsListening) {
  SpawnForm(2);
  SlideOnWall(30.0f);
  ASSERT_TRUE(SlideSound().isPlaying());
  Machine().SetEnabled(false);
  Step();
  EXPECT_FALSE(SlideSound().isPlaying());
  // Pausing and then unpausing is what would expose a listener left behind: the slide's listener
  // starts the sound again on the unpause, as the next test shows.
  EventBus::instance().Raise(PauseEvent(true, false));
  EventBus::instance().Raise(PauseEvent(false, false));
  Step();
  EXPECT_FALSE(SlideSound().isPlaying()) << "an unpause after the stop plays nothing";
}

TEST_F(WallTest, TheSlideSoundPausesAndResumesWithTheGame) {
  SpawnForm(2);
  SlideOnWall(30.0f);
  ASSERT_TRUE(SlideSound().isPlaying());
  // No step lies between raising the event and the check: the listener acts inside Raise.
  EventBus::instance().Raise(PauseEvent(true, false));
  EXPECT_FALSE(SlideSound().isPlaying());
  EventBus::instance().Raise(PauseEvent(false, false));
  EXPECT_TRUE(SlideSound().isPlaying());
}

TEST_F(WallTest, LeavingTheWallLeavesTheLowHealthLoopPlaying) {
  SpawnForm(2);
  PastSetUpGrace();
  m_quib->healthController()->SetCurrentHealth(1.0f);
  Step();
  // The loop's source sits beside HealthSound, while SlideSound() takes the one on the hero's own
  // object. The two have to be told apart, since at the end one must be silent and the other still
  // playing.
  OvAudioSource& loop = *m_quib->Object().GetComponentInChildren<HealthSound>()->GetComponent<OvAudioSource>();
  ASSERT_TRUE(loop.isPlaying());
  SlideOnWall(8.0f);
  EXPECT_TRUE(StepUntil("Idle", 300));
  EXPECT_FALSE(SlideSound().isPlaying());
  EXPECT_TRUE(loop.isPlaying());
}

TEST_F(WallTest, ActionOnAWallStrikesAndDownWithActionSlams) {
  SpawnForm(2);
  struct Case {
    const char* name;
    bool jumpFirst;
    std::initializer_list<ButtonCode> pressed;
    const char* next;
  };
  const Case cases[] = {
      {"Action in a slide", false, {ButtonCode::Action}, "AirAttack"},
      {"Down and Action in a slide", false, {ButtonCode::Down, ButtonCode::Action}, "AirSlam"},
      {"Action in a wall jump", true, {ButtonCode::Action}, "AirAttack"},
      {"Down and Action in a wall jump", true, {ButtonCode::Down, ButtonCode::Action}, "AirSlam"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearBlocks();
    Reset();
    SlideOnWall(20.0f);
    if (c.jumpFirst) {
      Hold({ButtonCode::Jump});
      Step();
      ASSERT_EQ(State(), "WallJump");
      // Jump is let go for a frame, so the strike's buttons go down on their own and the hero is
      // already in the air away from the wall.
      Hold({});
      Step();
    }
    // Read just before the press, so a start time at or after it can only have been stamped in the
    // strike's own frame and not when the jump began.
    const float before = GameTime::gameTime();
    Hold(c.pressed);
    Step();
    EXPECT_EQ(State(), c.next);
    if (c.jumpFirst && std::string(c.next) == "AirAttack") {
      EXPECT_GE(Movement().wallJumpStartGameTime, before) << "the push was handed over before the strike";
    }
  }
}

// Only the fast slide scrapes dust off the wall, on the wall's side of the hero, and it stops with the slide.
TEST_F(WallTest, TheFastSlideScrapesDustOffTheWallOnItsSide) {
  SpawnForm(2);
  engine::Transform* dustTransform = m_quib->Object().GetTransform().Find("WallSlideDust");
  engine::SceneObject* dust = dustTransform != nullptr ? &dustTransform->Object() : nullptr;
  ASSERT_NE(dust, nullptr);
  engine::ParticleSystem& puffs = *dust->GetComponent<engine::ParticleSystem>();
  struct Case {
    const char* name;
    bool bruiser;
    bool wallOnRight;
    float rate;
  };
  const Case cases[] = {
      {"the Agile form's slow slide", false, true, 0.0f},
      {"the Bruiser on a wall to his right", true, true, 30.0f},
      {"the Bruiser on a wall to his left", true, false, 30.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearBlocks();
    Reset();
    // Two cases want the Bruiser and the form carries over between them, so the level is raised
    // only if he is not there yet.
    if (c.bruiser && m_quib->level() < 3) m_quib->stats()->LevelUp();
    Step(3);
    if (c.wallOnRight) {
      SlideOnWall(30.0f);
    } else {
      // SlideOnWall builds only walls on the right, so the left one is set up here as its mirror
      // image, with the hero facing left.
      Block({-WALL_X - 2.0f, 0.0f}, {-WALL_X, 60.0f});
      Drop({-WALL_X + Radius() + 0.01f, 30.0f}, false);
      ASSERT_TRUE(StepUntil("WallSlide"));
    }
    Step(3);
    EXPECT_FLOAT_EQ(puffs.emissionRate(), c.rate);
    if (c.rate > 0.0f) {
      EXPECT_EQ(dust->GetTransform().LocalPosition().x > 0.0f, c.wallOnRight);
    }
    // Long enough for the slowest case: the Agile form needs about 1 s to reach his cap of 10 and
    // then covers the remaining 25 or so in 2.5 s, about 210 frames in all.
    ASSERT_TRUE(StepUntil("Idle", 400)) << "slid down to the floor";
    Step(3);
    EXPECT_FLOAT_EQ(puffs.emissionRate(), 0.0f) << "no dust once off the wall";
  }
}

// --- the wall jump ---

TEST_F(WallTest, AWallJumpFacesAwayFromTheNearerWallAndRisesItsHeightOnAnyGravity) {
  SpawnForm(2);
  struct Case {
    const char* name;
    bool wallOnRight;
    float gravityModifier;
  };
  const Case cases[] = {
      {"off a wall on the right", true, 1.0f},
      {"off a wall on the left", false, 1.0f},
      {"with the hero's gravity halved", true, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearBlocks();
    Reset();
    // Set before the slide, so the jump starts under the changed gravity; it is put back to 1 at
    // the end of the case.
    m_quib->statusEffectController()->SetGravityModifier(c.gravityModifier);
    if (c.wallOnRight) {
      SlideOnWall(20.0f);
    } else {
      Block({-WALL_X - 2.0f, 0.0f}, {-WALL_X, 60.0f});
      Drop({-WALL_X + Radius() + 0.01f, 20.0f}, false);
      ASSERT_TRUE(StepUntil("WallSlide"));
    }
    Hold({ButtonCode::Jump});
    Step();
    ASSERT_EQ(State(), "WallJump");
    EXPECT_EQ(Movement().facingRight, !c.wallOnRight);
    // Read after the frame that began the jump, so the first frame's rise is not counted, which
    // the tolerance of 0.2 has to cover.
    const float start = Bottom();
    float peak = start;
    for (int i = 0; i < 120 && State() == "WallJump"; ++i) {
      Step();
      peak = std::max(peak, Bottom());
    }
    // The same height for each case means the take-off speed follows the gravity: a speed meant
    // for full gravity would carry him twice as high, 6 instead of 3, at half of it.
    EXPECT_NEAR(peak - start, 3.0f, 0.2f);
    m_quib->statusEffectController()->SetGravityModifier(1.0f);
  }
}

TEST_F(WallTest, SteeringBackIsIgnoredForTheFirstTwentiethOfASecond) {
  SpawnForm(2);
  struct Case {
    const char* name;
    bool steerBack;
    const char* at004;
    const char* at010;
  };
  const Case cases[] = {
      {"steering back from the start", true, "WallJump", "Fall"},
      {"no steering", false, "WallJump", "WallJump"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearBlocks();
    Reset();
    SlideOnWall(20.0f);
    Hold({ButtonCode::Jump});
    Step();
    ASSERT_EQ(State(), "WallJump");
    // Jump stays held in both cases, so steering toward the wall on the right is the only
    // difference between them.
    Hold(c.steerBack ? std::initializer_list<ButtonCode>{ButtonCode::Jump, ButtonCode::Right}
                     : std::initializer_list<ButtonCode>{ButtonCode::Jump});
    Step(2);   // 0.033 s
    EXPECT_EQ(State(), c.at004);
    Step(4);   // 0.1 s
    EXPECT_EQ(State(), c.at010);
  }
}

TEST_F(WallTest, TheJumpHandsItsPushToTheWalkWhichFadesIntoThePlayersOwn) {
  SpawnForm(2);
  SlideOnWall(20.0f);
  Hold({ButtonCode::Jump});
  Step();
  ASSERT_EQ(State(), "WallJump");
  ASSERT_TRUE(StepUntil("Fall", 120));
  // Negative because the push goes left, away from the wall on the right.
  EXPECT_NEAR(Movement().wallJumpInitialHorizontalVelocityModifier, -6.0f, 1e-3f);
  EXPECT_NEAR(Movement().wallJumpEndGameTime - Movement().wallJumpStartGameTime, 0.7f, 1e-3f);

  // 0.1 s into a 0.4 s push of 6 with the first... form's walk of -4: 6 x 0.75 + (-4) x 0.25.
  m_quib->stats()->LevelDown();
  // The walk speed has to be refreshed for the lower form, since the sum below counts on its 4.
  Movement().UpdateMovementSpeed();
  Hold({ButtonCode::Left});
  Step();
  // Written after the last step, so no frame passes before GetWalkSpeed is asked and exactly 0.1 s
  // of the 0.4 s has gone by.
  Movement().wallJumpInitialHorizontalVelocityModifier = 6.0f;
  Movement().wallJumpStartGameTime = GameTime::gameTime() - 0.1f;
  Movement().wallJumpEndGameTime = GameTime::gameTime() + 0.3f;
  EXPECT_NEAR(Movement().GetWalkSpeed(true), 3.5f, 1e-3f);
}

TEST_F(WallTest, ASecondWallJumpNeedsJumpLetGoAndPressedAgain) {
  SpawnForm(2);
  SlideOnWall(20.0f);
  Hold({ButtonCode::Jump});
  Step();
  ASSERT_EQ(State(), "WallJump");
  // The speed a fresh jump has after its first frame, used as the mark for both checks: two frames
  // of gravity must bring him below it, and the second press must bring him back to it. The
  // state's name alone could not tell, as it is WallJump all along.
  const float rising = Movement().baseVelocity.y;
  Step(2);
  EXPECT_LT(Movement().baseVelocity.y, rising - 0.1f) << "no second jump while Jump is held";
  Hold({});
  Step();
  Hold({ButtonCode::Jump});
  Step();
  EXPECT_EQ(State(), "WallJump");
  EXPECT_NEAR(Movement().baseVelocity.y, rising, 0.05f) << "a new jump off the wall still within reach of his feet";
}

// A ledge across the shaft at the top of the jump is caught straight from the jump. The first jump finds
// where the top is; the second has a ledge put there, just ahead of him.
TEST_F(WallTest, AWallJumpCatchesALedgeAtItsTop) {
  SpawnForm(2);
  engine::Vec2 top{};
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass == 0 ? "finding the top" : "a ledge at the top");
    ClearBlocks();
    Reset();
    if (pass == 1) {
      // He jumps left off the right-hand wall, so the ledge's face goes to the left of the top
      // found in the first pass, 0.1 from his side, with its upper edge 0.05 below his centre.
      // This works only if both passes jump alike, so both start the slide at y = 15.
      const float face = top.x - Radius() - 0.1f;
      Block({face - 2.0f, 0.0f}, {face, top.y - 0.05f});
    }
    SlideOnWall(15.0f);
    Hold({ButtonCode::Jump});
    Step();
    ASSERT_EQ(State(), "WallJump");
    for (int i = 0; i < 120 && State() == "WallJump"; ++i) {
      // Read before the step, so when that step turns the speed downward, `at` still holds the
      // last position of the rise. A `top.y` of 0 means none was noted yet, which keeps the later,
      // lower positions out.
      const engine::Vec2 at = HeroController().position();
      Step();
      if (pass == 0 && Movement().baseVelocity.y <= 0.0f && top.y == 0.0f) top = at;
    }
    if (pass == 1) {
      EXPECT_EQ(State(), "LedgeGrab") << "caught from the jump itself";
    }
  }
}

// --- the ledge ---

TEST_F(WallTest, EveryFormHangsWithItsHandsLevelWithTheLedge) {
  SpawnForm(1);
  for (int level = 1; level <= 3; ++level) {
    SCOPED_TRACE(level);
    ClearBlocks();
    Reset();
    // One level per pass is enough, as each pass starts from the form the last one ended with.
    if (level > 1) m_quib->stats()->LevelUp();
    Step(3);
    ASSERT_EQ(m_quib->level(), level);
    HangOnLedge();
    // Ten more frames on top of those in the helper show that the hands stay level and do not
    // drift.
    Step(10);
    EXPECT_EQ(State(), "LedgeGrab");
    EXPECT_NEAR(HandsY(), LEDGE_TOP, 0.01f);
    EXPECT_NEAR(Movement().baseVelocity.y, 0.0f, 1e-4f);
  }
}

TEST_F(WallTest, WithoutItsBoneOrClipTheHangWarnsAndHangsAtOffsetZero) {
  SpawnForm(1);
  engine::test::LogCapture log;
  // Made by hand outside the machine, with its fields set directly. It still measures the spawned
  // hero's own animation, which is why the form is spawned first.
  LedgeGrabAction action;
  struct Case {
    const char* name;
    const char* bone;
    const char* warning;   // "" for none
  };
  const Case cases[] = {
      {"no bone name", "", ""},
      {"a bone the animation lacks", "tail", " Missing Ledge bone on Quib's animation."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.Clear();
    action.m_ledgeBoneName = engine::fsm::FsmString(std::string(c.bone));
    EXPECT_EQ(action.FindVerticalOffset(), 0.0f);
    // An exact count, so a warning given twice fails as well.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), *c.warning != '\0' ? 1 : 0);
    if (*c.warning != '\0') {
      EXPECT_TRUE(log.HasContaining(engine::LogLevel::Warning, c.warning));
    }
  }
  action.m_ledgeBoneName = engine::fsm::FsmString(std::string("hands"));
  EXPECT_GT(action.FindVerticalOffset(), 0.0f) << "the shipped rig has it";
  for (const char* clip : {"", "noSuchClip"}) {
    SCOPED_TRACE(clip);
    log.Clear();
    action.m_ledgeGrabClipName = engine::fsm::FsmString(std::string(clip));
    action.PlayLedgeGrabAnimation();
    EXPECT_TRUE(log.HasContaining(engine::LogLevel::Warning, " Quib does not have his ledge grab animation set correctly."));
  }
}

TEST_F(WallTest, TheHangFollowsALedgeMovingUpAndDown) {
  SpawnForm(2);
  engine::BoxCollider& ledge = Block({WALL_X, 0.0f}, {WALL_X + 2.0f, LEDGE_TOP});
  engine::Rigidbody& body = ledge.Object().AddComponent<engine::Rigidbody>();
  // Kinematic and without gravity, so the ledge moves only where the loop puts it.
  body.SetIsKinematic(true);
  body.SetUseGravity(false);
  HangOnBuiltLedge(true);
  const engine::Vec3 start = ledge.GetTransform().Position();
  for (const float rise : {1.0f, -1.0f}) {
    SCOPED_TRACE(rise);
    const engine::Vec3 from = ledge.GetTransform().Position();
    // The ledge moves 1/30 a frame, about 0.033. The tolerance of 0.1 lets the hands trail by a
    // frame or so while it moves; after three frames at rest they must be within 0.01. The ledge's
    // origin is its centre, so its top is its position plus 4.
    for (int i = 1; i <= 30; ++i) {   // over 0.5 s
      ledge.GetTransform().SetPosition({from.x, from.y + rise * float(i) / 30.0f, from.z});
      Step();
      EXPECT_EQ(State(), "LedgeGrab");
      EXPECT_NEAR(HandsY(), ledge.GetTransform().Position().y + (LEDGE_TOP * 0.5f), 0.1f);
    }
    Step(3);
    EXPECT_NEAR(HandsY(), ledge.GetTransform().Position().y + (LEDGE_TOP * 0.5f), 0.01f);
  }
  EXPECT_NEAR(ledge.GetTransform().Position().y, start.y, 1e-4f);
}

TEST_F(WallTest, ALedgeSwitchedOffDeactivatedOrDestroyedDropsTheHero) {
  SpawnForm(2);
  struct Case {
    const char* name;
    // A plain function pointer is enough, as the lambdas in the table capture nothing.
    void (*lose)(engine::BoxCollider&);
  };
  const Case cases[] = {
      {"collider switched off", [](engine::BoxCollider& b) { b.SetEnabled(false); }},
      {"object deactivated", [](engine::BoxCollider& b) { b.Object().SetActive(false); }},
      {"object destroyed", [](engine::BoxCollider& b) { engine::DestroyNow(&b.Object()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearBlocks();
    Reset();
    HangOnLedge();
    engine::BoxCollider& ledge = *m_blocks.back()->GetComponent<engine::BoxCollider>();
    // DestroyNow leaves the pointer in m_blocks dangling, and ClearBlocks would pass it to Destroy
    // in the next round. The last entry is the ledge because the list was emptied before the hang.
    if (std::string(c.name) == "object destroyed") m_blocks.pop_back();
    const float y = HeroController().position().y;
    c.lose(ledge);
    Step();
    EXPECT_NE(State(), "LedgeGrab");
    EXPECT_LE(HeroController().position().y, y + 1e-4f) << "no placement at a lost ledge";
  }
}

TEST_F(WallTest, FromTheHangEachButtonLeadsWhereItShould) {
  SpawnForm(2);
  struct Case {
    const char* name;
    std::initializer_list<ButtonCode> pressed;
    const char* next;
  };
  const Case cases[] = {
      {"Action", {ButtonCode::Action}, "AirAttack"},
      {"Jump with the away direction held", {ButtonCode::Jump, ButtonCode::Left}, "WallJump"},
      {"Jump alone", {ButtonCode::Jump}, "JumpUp"},
      {"Up", {ButtonCode::Up}, "PullUp"},
      {"toward the wall", {ButtonCode::Right}, "PullUp"},
      {"Down", {ButtonCode::Down}, "WallSlide"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearBlocks();
    Reset();
    HangOnLedge();
    // Begins after the hang is reached, so it holds only what the button itself caused.
    engine::test::LogCapture log;
    Hold(c.pressed);
    // The list starts with LedgeGrab, so seen[1] is the state the button led to, even if a further
    // one follows in the second frame.
    const std::vector<std::string> seen = StatesOver(2);
    ASSERT_GE(seen.size(), 2u);
    EXPECT_EQ(seen[1], c.next);
    EXPECT_EQ(log.HasContaining(engine::LogLevel::Info, " Down button pressed. Going from ledge grab to sliding."),
              std::string(c.name) == "Down");
  }
}

TEST_F(WallTest, TheFirstFormHopsOffALedgeOnlyAFewTenths) {
  SpawnForm(1);
  HangOnLedge();
  Hold({ButtonCode::Jump, ButtonCode::Left});
  Step();
  ASSERT_EQ(State(), "WallJump");
  EXPECT_FALSE(Movement().facingRight);
  const float start = Bottom();
  float peak = start;
  for (int i = 0; i < 60 && State() == "WallJump"; ++i) {
    Step();
    peak = std::max(peak, Bottom());
  }
  // About a tenth of the 3 that the Agile form rises from a wall.
  EXPECT_NEAR(peak - start, 0.3f, 0.1f);
}

TEST_F(WallTest, AWeightedTileMapCountsTheHeroWhileHeHangsEvenWhenHisMachineStops) {
  SpawnForm(2);
  engine::SceneObject& tiles = engine::SceneObject::Create("Tilemap");
  TilemapStub& map = tiles.AddComponent<TilemapStub>();
  HangOnLedge(&tiles);
  // Still 1 after the several frames of hanging in the helper, so he is added once per hang and
  // not every frame.
  EXPECT_EQ(map.count, 1);
  Hold({ButtonCode::Up});
  Step();
  EXPECT_EQ(State(), "PullUp");
  EXPECT_EQ(map.count, 0) << "let go on the exit";

  ClearBlocks();
  Reset();
  // The tile map's object is not among the blocks and outlives ClearBlocks, so the same count,
  // back at 0, serves the second hang.
  HangOnLedge(&tiles);
  ASSERT_EQ(map.count, 1);
  Machine().SetEnabled(false);
  Step();
  EXPECT_EQ(map.count, 0) << "let go when the machine stops mid-hang";
}

TEST_F(WallTest, EveryFormPullsItselfOntoTheLedgeFromEitherSideEndingFarEnoughAcrossOrAtTheTop) {
  SpawnForm(1);
  struct Case {
    int level;
    bool right;
    bool wallBeyond;    // a wall just past the ledge's edge stops him crossing: the rise's top ends the climb
    const char* line;   // "" for none
  };
  const Case cases[] = {
      {1, true, false, " Pull up moved far enough right. Finishing."},
      {2, false, false, " Pull up moved far enough left. Finishing."},
      {3, true, false, " Pull up moved far enough right. Finishing."},
      {2, true, true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    ClearBlocks();
    Reset();
    while (m_quib->level() < c.level) m_quib->stats()->LevelUp();
    Step(3);
    if (c.right) Block({WALL_X, 0.0f}, {WALL_X + 3.0f, LEDGE_TOP});
    else Block({-WALL_X - 3.0f, 0.0f}, {-WALL_X, LEDGE_TOP});
    // Stands on the ledge and leaves only 0.5 of its top free, too little to go far enough across.
    if (c.wallBeyond) Block({WALL_X + 0.5f, LEDGE_TOP}, {WALL_X + 3.0f, LEDGE_TOP + 5.0f});
    HangOnBuiltLedge(c.right);
    engine::test::LogCapture log;
    Hold({ButtonCode::Up});
    Step();
    ASSERT_EQ(State(), "PullUp");
    Hold({});
    EXPECT_TRUE(StepUntil("Idle", 120));
    // Gathered only to show the whole log when a check below fails.
    std::string lines;
    for (const std::string& l : log.Texts(engine::LogLevel::Info)) lines += l + "\n";
    if (*c.line != '\0') {
      EXPECT_TRUE(log.HasContaining(engine::LogLevel::Info, c.line)) << lines;
    } else {
      EXPECT_FALSE(log.HasContaining(engine::LogLevel::Info, " Pull up moved far enough")) << lines;
    }
    EXPECT_NEAR(Bottom(), LEDGE_TOP + 0.0225f, 0.05f) << "standing on the ledge's top";
  }
}

TEST_F(WallTest, DevoDuringThePullUpChargesEvenInTheFirstForm) {
  SpawnForm(1);
  HangOnLedge();
  Hold({ButtonCode::Up});
  Step();
  ASSERT_EQ(State(), "PullUp");
  Hold({ButtonCode::Devo});
  // Runs 1.5 s with Devo held, so that the charge can end in its blast before the level is read.
  const std::vector<std::string> seen = StatesOver(90);
  ASSERT_GE(seen.size(), 2u);
  EXPECT_EQ(seen[1], "DevoCharge");
  EXPECT_EQ(m_quib->level(), 1) << "the blast never goes below the first form";
}

}  // namespace
}  // namespace game
