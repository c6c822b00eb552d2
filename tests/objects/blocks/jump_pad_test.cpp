// The shipped jump pad on the floor under the code-built hero, whose stub machine records the forced
// jump instead of jumping: the bounce is read from what the pad queued on his movement controller.
#include "objects/blocks/jump_pad.h"

#include <gtest/gtest.h>

#include "engine/physics/box_collider.h"
#include "presentation/anim/anim.h"
#include "tests/objects/blocks/blocks_fixture.h"
#include "tests/support/log_capture.h"

namespace game {
namespace {

// Checks what a jump pad does to each hero form, when it may fire again, and how it copes without
// art or sound. A test makes a hero and a pad, brings them together and steps the engine; it then
// reads the queued jump, the count of played sounds and the clip on the pad's art. BOING is the
// key under which the recording audio counts the bounce sound.
constexpr const char* BOING = "JumpPadBoing";

class JumpPadTest : public test::BlocksTest {
protected:
  // Initialised without parameters; the pad's settings come from the template.
  JumpPad& Pad(float x = 0.0f) {
    JumpPad* pad = FromTemplate<JumpPad>("templates/objects/jump_pad.json", {x, 0.0f, 0.0f});
    EXPECT_NE(pad, nullptr);
    pad->OnInit(nullptr);
    return *pad;
  }
  /// A pad made in code with neither art nor sound.
  JumpPad& BarePad() {
    // Created asleep so the trigger's shape and the repeat setting are in place before WakeTree,
    // and OnInit runs last, on a woken pad.
    engine::SceneObject& o = m_engine.CreateObjectAsleep("BarePad");
    engine::BoxCollider& box = o.AddComponent<engine::BoxCollider>();
    box.SetSize({1, 0.8f, 1});
    box.SetCenter({0, 0.4f, 0});
    box.SetIsTrigger(true);
    JumpPad& pad = o.AddComponent<JumpPad>();
    pad.m_repeatable = true;
    m_engine.WakeTree(o);
    pad.OnInit(nullptr);
    return pad;
  }
  QuibMovementController& Movement() { return *m_quib->quibMovementController(); }
};

TEST_F(JumpPadTest, EachFormIsThrownToItsOwnHeightAndTheBruiserSquashesIt) {
  struct Case {
    const char* name;
    int level;
    bool alreadyJumpingUp;
    int sounds;
    bool bounced;
    float height;
    const char* clip;   // what the pad's art plays next
  };
  const Case cases[] = {
      {"first form", 1, false, 1, true, 8.0f, "jump"},
      {"second form", 2, false, 1, true, 5.0f, "jump"},
      {"third form squashes it", 3, false, 0, false, 0.0f, JumpPad::CRUSHED_CLIP},
      {"already on his way up: the sound only", 1, true, 1, false, 0.0f, "jump"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_audio->played.clear();
    Quib& quib = MakeQuib(c.level, 3, -5.0f);
    Step(2);
    Movement().isJumpingUp = c.alreadyJumpingUp;
    JumpPad& pad = Pad(3.0f);
    // The hero was made at x -5, away from the pad at 3. Moving him sideways at his own height
    // makes him enter the trigger only after the jumping-up flag has been set.
    HeroController().SetPosition({3.0f, HeroController().position().y});
    Step(2);
    // Indexing adds a zero for a clip that never played, so the squash case compares 0 with 0.
    EXPECT_EQ(m_audio->played[BOING], c.sounds);
    EXPECT_EQ(Movement().customJumpHeightQueued, c.bounced);
    // The height and the forced jump are checked only where a bounce was queued; the other cases
    // make no promise about them.
    if (c.bounced) {
      EXPECT_FLOAT_EQ(Movement().customNextJumpHeight, c.height);
      EXPECT_TRUE(Movement().overrideJumpPress);
      EXPECT_EQ(Machine().ActiveStateName(), "Jumped");
    }
    ASSERT_NE(pad.jumpAnim(), nullptr);
    EXPECT_TRUE(pad.jumpAnim()->IsPlaying(c.clip));
    // The pad and the hero are rebuilt for each case, so no queued jump or squashed art carries
    // over.
    engine::DestroyNow(pad.Object());
    engine::DestroyNow(quib.Object());
  }
}

TEST_F(JumpPadTest, StandingOnItBouncesAgainOnlyOnceTheJumpClipHasEnded) {
  // The hero stands at x 3 before the pad appears under him, and he stays there, as the stub
  // machine never really lifts him off.
  MakeQuib(1, 3, 3.0f);
  Step(2);
  JumpPad& pad = Pad(3.0f);
  Step(2);
  ASSERT_EQ(m_audio->played[BOING], 1);
  const float clip = pad.jumpAnim()->GetLength("jump");
  ASSERT_GT(clip, 0.1f);
  // The two waits straddle the end of the clip, at 0.8 and about 1.2 of its length. With a 0.5 s
  // clip the checks fall at 0.4 s and 0.6 s, so the second sound must come in between, and a third
  // would be too early.
  Wait(clip * 0.8f);
  EXPECT_EQ(m_audio->played[BOING], 1) << "not while the spring is still moving";
  Wait(clip * 0.4f);
  EXPECT_EQ(m_audio->played[BOING], 2);
}

TEST_F(JumpPadTest, WithoutArtOrSoundItWarnsAndStillBounces) {
  // The capture has to exist before the pad, because the first warning is logged while the pad is
  // being set up.
  engine::test::LogCapture logs;
  JumpPad& pad = BarePad();
  EXPECT_TRUE(logs.HasContaining(engine::LogLevel::Warning, "} Jump Pad doodad is missing art!"));
  MakeQuib(1, 3, 0.0f);
  Step(2);
  EXPECT_TRUE(Movement().customJumpHeightQueued);
  // Compared with the pad's own field, since a pad built in code has no template values to expect.
  EXPECT_FLOAT_EQ(Movement().customNextJumpHeight, pad.m_pixelQuibJumpHeight);
  EXPECT_TRUE(logs.HasContaining(engine::LogLevel::Warning, "} JumpPad is missing a sound effect."));
  EXPECT_TRUE(logs.HasContaining(engine::LogLevel::Warning, "} Missing JumpPad art."));
  EXPECT_EQ(m_audio->plays, 0);
}

TEST_F(JumpPadTest, LeavingItPutsTheSpringBackToIdle) {
  Quib& quib = MakeQuib(1, 3, 3.0f);
  Step(2);
  JumpPad& pad = Pad(3.0f);
  Step(2);
  ASSERT_TRUE(pad.jumpAnim()->IsPlaying("jump"));
  // Moved 8 units aside at the same height, so leaving the trigger is what resets the art, not a
  // jump.
  quib.quibMovementController()->controller()->SetPosition({-5.0f, HeroController().position().y});
  Step(2);
  EXPECT_TRUE(pad.jumpAnim()->IsPlaying("idle"));
}

}  // namespace
}  // namespace game
