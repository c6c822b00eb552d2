/*
 * Steps a BoneAnimator by hand through clips of a small skeleton and checks clip states, queueing,
 * cross-fades, sampled poses and triggers. Advance moves the enabled states on, finishes fades,
 * starts queued clips and reports passed triggers; Sample then writes the weighted result into a
 * pose. Rig wraps the two as Step and Pose. Steps within a test add up, so an expected value
 * depends on the calls before it.
 */
#include "engine/bone/bone_animator.h"

#include <gtest/gtest.h>

#include "tests/engine/bone/bone_test_util.h"

namespace engine::bone {
namespace {

/// An animator over the two-bone fixture that records the trigger tags it fires.
struct Rig {
  Rig() : animator(test::FixtureSkeleton("two_bones.json")) {}
  // The list is cleared first, so the result holds just the tags fired by this one step.
  std::vector<std::string> Step(float delta) {
    fired.clear();
    animator.Advance(delta, [&](const BoneClipState&, const TriggerData& t) { fired.push_back(t.tag); });
    return fired;
  }
  BonePose Pose() {
    BonePose pose;
    // Sampling starts from the setup pose, so a bone that no clip moves reads its rest value.
    pose.SetToSetup(animator.skeleton());
    animator.Sample(pose);
    return pose;
  }
  // The name must be one of the skeleton's clips, since the result is dereferenced without a
  // check.
  BoneClipState& State(const char* name) { return *animator.GetState(name); }
  BoneAnimator animator;
  std::vector<std::string> fired;
};

using Tags = std::vector<std::string>;

TEST(BoneAnimator, PlayStartsStoppedClipsAndLeavesPlayingOnesWhereTheyAre) {
  Rig rig;
  EXPECT_FALSE(rig.animator.IsPlaying());
  EXPECT_TRUE(rig.animator.Play());  // the default clip
  EXPECT_TRUE(rig.animator.IsPlaying("idle"));
  rig.Step(0.25f);
  EXPECT_TRUE(rig.animator.Play("idle"));
  EXPECT_FLOAT_EQ(rig.State("idle").time(), 0.25f);  // not rewound
  EXPECT_TRUE(rig.animator.Play("attack"));
  // Playing another clip cuts over at once: the old state is disabled and its weight drops to 0.
  EXPECT_FALSE(rig.State("idle").enabled());
  EXPECT_EQ(rig.State("idle").weight(), 0.0f);
  EXPECT_EQ(rig.State("attack").time(), 0.0f);
  EXPECT_EQ(rig.State("attack").weight(), 1.0f);
  EXPECT_FALSE(rig.animator.Play("no such clip"));
  // An unknown name returns false and leaves the current clip running.
  EXPECT_TRUE(rig.animator.IsPlaying("attack"));
}

TEST(BoneAnimator, OnceClipHoldsItsLastPoseAndStops) {
  Rig rig;
  rig.animator.Play("attack");
  rig.Step(0.25f);
  EXPECT_NEAR(rig.Pose().bones[0].position.x, 1.0f, 1e-5f);
  // Advance returns true although the clip stops in this step, because the end pose still has to
  // be sampled.
  EXPECT_TRUE(rig.animator.Advance(0.5f, {}));
  EXPECT_FALSE(rig.State("attack").enabled());
  EXPECT_FALSE(rig.animator.IsPlaying());
  // The time stops at the clip's end instead of keeping the overshoot.
  EXPECT_FLOAT_EQ(rig.State("attack").normalizedTime(), 1.0f);
  EXPECT_NEAR(rig.Pose().bones[0].position.x, 2.0f, 1e-5f);  // the end pose, written once more
  EXPECT_FALSE(rig.animator.Advance(0.1f, {}));               // then nothing is sampled: bones hold
  BonePose held;
  // Values no clip would produce, so that any write by Sample would show.
  held.bones.assign(2, {Vec2{9, 9}, 0, Vec2::One(), Color::White()});
  EXPECT_FALSE(rig.animator.Sample(held));
  EXPECT_EQ(held.bones[0].position, Vec2(9, 9));
  // Playing it again starts from the beginning.
  rig.animator.Play("attack");
  EXPECT_EQ(rig.State("attack").time(), 0.0f);
}

TEST(BoneAnimator, QueueWaitsForTheEndOfAOnceClipOrALoopCycle) {
  Rig rig;
  rig.animator.Play("attack");
  rig.animator.PlayQueued("idle");
  rig.animator.PlayQueued("walk");
  EXPECT_FALSE(rig.State("idle").enabled());
  rig.Step(0.3f);
  EXPECT_FALSE(rig.State("idle").enabled());
  // 0.6 s in total is past the end of attack. The overshoot is not passed on, so idle begins at
  // exactly 0.
  rig.Step(0.3f);  // attack ends: idle starts at 0
  EXPECT_TRUE(rig.State("idle").enabled());
  EXPECT_EQ(rig.State("idle").time(), 0.0f);
  EXPECT_EQ(rig.animator.queuedCount(), 1u);
  rig.Step(0.6f);
  EXPECT_TRUE(rig.State("idle").enabled());  // a loop waits for the end of its cycle
  EXPECT_FALSE(rig.State("walk").enabled());
  // Idle has now run for 1.2 s, past the end of its 1 s cycle, which lets walk in.
  rig.Step(0.6f);
  EXPECT_TRUE(rig.State("walk").enabled());
  EXPECT_FALSE(rig.State("idle").enabled());
  EXPECT_EQ(rig.animator.queuedCount(), 0u);

  // With nothing playing a queued clip starts at once; Play and Stop clear the queue.
  rig.animator.Stop();
  rig.animator.PlayQueued("attack");
  EXPECT_TRUE(rig.animator.IsPlaying("attack"));
  rig.animator.PlayQueued("idle");
  rig.animator.Play("walk");
  EXPECT_EQ(rig.animator.queuedCount(), 0u);
  rig.animator.PlayQueued("idle");
  rig.animator.Stop();
  EXPECT_EQ(rig.animator.queuedCount(), 0u);
  // Stop without a name disables and rewinds every state, not just the one playing.
  for (const BoneClipState& s : rig.animator.states()) {
    EXPECT_FALSE(s.enabled());
    EXPECT_EQ(s.time(), 0.0f);
  }
}

TEST(BoneAnimator, RewindAndStopOfOneClip) {
  Rig rig;
  rig.animator.Play("walk");
  rig.Step(0.5f);
  EXPECT_TRUE(rig.animator.Rewind("walk"));
  EXPECT_EQ(rig.State("walk").time(), 0.0f);
  // Rewind moves the time back but keeps the clip playing, whereas Stop below also disables it.
  EXPECT_TRUE(rig.State("walk").enabled());
  rig.Step(0.5f);
  EXPECT_TRUE(rig.animator.Stop("walk"));
  EXPECT_FALSE(rig.animator.IsPlaying());
  EXPECT_EQ(rig.State("walk").time(), 0.0f);
  EXPECT_FALSE(rig.animator.Rewind("nope"));
}

TEST(BoneAnimator, CrossFadeMovesWeightsLinearly) {
  Rig rig;
  rig.animator.Play("idle");
  rig.animator.CrossFade("walk", 0.4f);
  // The steps add up: 0, then 0.2, then 0.4 s, which is the whole fade. The clip fading out is
  // disabled once its weight reaches 0.
  struct Case { const char* name; float step; float idle; float walk; bool idleEnabled; };
  const Case cases[] = {
      {"at 0", 0.0f, 1.0f, 0.0f, true},
      {"half way", 0.2f, 0.5f, 0.5f, true},
      {"at the fade time", 0.2f, 0.0f, 1.0f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rig.Step(c.step);
    EXPECT_NEAR(rig.State("idle").weight(), c.idle, 1e-5f);
    EXPECT_NEAR(rig.State("walk").weight(), c.walk, 1e-5f);
    EXPECT_EQ(rig.State("idle").enabled(), c.idleEnabled);
    EXPECT_TRUE(rig.State("walk").enabled());
  }
}

TEST(BoneAnimator, CrossFadeBlendsThePose) {
  Rig rig;
  rig.animator.Play("attack");
  // Attack leaves the root away from its rest position, so the blend below would be off if the old
  // pose leaked into it.
  rig.Step(0.5f);  // attack holds root at x = 2
  rig.animator.Play("idle");
  rig.animator.CrossFade("walk", 0.5f);
  rig.Step(0.25f);  // walk at 0.25 puts root at x = 1, weight 0.5; idle leaves root at the setup 0
  EXPECT_NEAR(rig.Pose().bones[0].position.x, 0.5f, 1e-5f);
  // Scale blends by the same weights: half of idle's 1.0 and half of walk's 1.5 make 1.25.
  EXPECT_NEAR(rig.Pose().bones[0].scale.x, 0.5f * 1.0f + 0.5f * 1.5f, 1e-5f);
}

TEST(BoneAnimator, CrossFadeQueuedFadesInAfterTheCurrentClip) {
  Rig rig;
  rig.animator.Play("idle");
  rig.animator.CrossFadeQueued("walk", 0.2f);
  rig.Step(0.5f);
  EXPECT_FALSE(rig.State("walk").enabled());
  rig.Step(0.5f);  // idle's cycle ends: walk starts fading in, idle fades out
  EXPECT_TRUE(rig.State("walk").enabled());
  // The fade starts counting from the next step; after 0.1 of its 0.2 s both weights are 0.5.
  EXPECT_EQ(rig.State("walk").weight(), 0.0f);
  rig.Step(0.1f);
  EXPECT_NEAR(rig.State("walk").weight(), 0.5f, 1e-5f);
  EXPECT_NEAR(rig.State("idle").weight(), 0.5f, 1e-5f);
  rig.Step(0.1f);
  EXPECT_FALSE(rig.State("idle").enabled());
}

TEST(BoneAnimator, SpeedZeroFreezesAndNormalizedTimeIsNotClamped) {
  Rig rig;
  rig.animator.Play("walk");
  rig.State("walk").SetSpeed(0.0f);
  rig.Step(1.0f);
  EXPECT_EQ(rig.State("walk").time(), 0.0f);
  rig.State("walk").SetSpeed(2.0f);
  rig.Step(0.1f);
  // Speed scales the step: 0.1 * 2 = 0.2.
  EXPECT_NEAR(rig.State("walk").time(), 0.2f, 1e-6f);

  rig.State("walk").SetNormalizedTime(1.5f);
  EXPECT_FLOAT_EQ(rig.State("walk").normalizedTime(), 1.5f);
  // Walk lasts 1 s, so its normalized time and its time in seconds are the same number.
  EXPECT_FLOAT_EQ(rig.State("walk").time(), 1.5f);
  EXPECT_NEAR(rig.Pose().bones[0].position.x, 2.0f, 1e-5f);  // half way through the second cycle
  // The frame is counted within the current cycle: half of 30 frames is 15, although the time
  // stands at 1.5.
  EXPECT_EQ(rig.State("walk").currentFrame(), 15);
  EXPECT_EQ(rig.State("walk").totalFrames(), 30);
  EXPECT_EQ(rig.State("attack").totalFrames(), 10);
}

TEST(BoneAnimator, RotationBlendsTheShortWayRound) {
  auto skeleton = ParseSkeleton(R"({"bones": [{"name": "b", "rotation": 0}],
      "clips": [{"name": "turn", "length": 1, "bones": {"b": {"rotation": [[0, 350], [1, 10]]}}}]})", "turn.json");
  BoneAnimator animator(skeleton);
  animator.Play("turn");
  animator.Advance(0.5f, {});
  BonePose pose;
  animator.Sample(pose);
  // The keys 350 and 10 are 20 degrees apart through 0, so the middle is 0; a plain average would
  // give 180. DeltaAngle makes 0 and 360 count as the same angle.
  EXPECT_NEAR(DeltaAngle(0.0f, pose.bones[0].rotation), 0.0f, 1e-4f);  // through 0, not through 180
}

TEST(BoneAnimator, UserTriggersFireOncePerPass) {
  Rig rig;
  rig.animator.Play("idle");
  EXPECT_EQ(rig.Step(0.25f), Tags{"start"});  // a clip started from 0 fires what sits at 0
  EXPECT_EQ(rig.Step(0.25f), Tags{"half"});
  EXPECT_EQ(rig.Step(0.0f), Tags{});          // standing still passes nothing
  EXPECT_EQ(rig.Step(0.5f), Tags{"start"});   // the wrap reaches the next cycle's 0
  // Two whole cycles in one step, from 1.0 to 3.0, pass each of the two triggers twice, in time
  // order.
  EXPECT_EQ(rig.Step(2.0f), (Tags{"half", "start", "half", "start"}));
  // A huge step handles a limited number of wraps, so the triggers fired in one frame stay
  // bounded: two for each wrap and one more.
  EXPECT_LE(rig.Step(100.0f).size(), std::size_t(2 * BoneAnimator::MAX_WRAPS_PER_FRAME + 1));

  rig.State("idle").SetTime(0.4f);            // writes of time fire nothing
  EXPECT_EQ(rig.Step(0.0f), Tags{});
  // The jump from 0.4 to 0.6 skips over the "half" trigger without firing it.
  rig.State("idle").SetNormalizedTime(0.6f);
  EXPECT_EQ(rig.Step(0.0f), Tags{});

  rig.animator.Play("attack");
  EXPECT_EQ(rig.Step(0.3f), Tags{"hit"});
  EXPECT_EQ(rig.Step(0.3f), Tags{});          // ends without passing it again
  rig.animator.Play("attack");                // a replay passes it once more
  EXPECT_EQ(rig.Step(0.5f), Tags{"hit"});
  rig.animator.Play("idle");
  rig.Step(0.1f);
  rig.animator.Rewind("idle");                // starting over from 0 passes 0 again
  EXPECT_EQ(rig.Step(0.1f), Tags{"start"});
}

TEST(BoneAnimator, StatesWithoutWeightFireNoTriggers) {
  Rig rig;
  rig.animator.Play("idle");
  rig.State("idle").SetWeight(0.0f);
  // The time runs on without weight, passing both triggers silently.
  EXPECT_EQ(rig.Step(0.6f), Tags{});
  rig.State("idle").SetWeight(0.3f);
  // From 0.6 to 1.1 only the cycle's start is passed. Had the clock stood still before, "half"
  // would be here as well.
  EXPECT_EQ(rig.Step(0.5f), Tags{"start"});
}

TEST(BoneAnimator, ColliderKeysAreSteps) {
  Rig rig;
  rig.animator.Play("attack");
  struct Case { float step; bool enabled; };
  // The steps sample attack at 0.1, 0.25, 0.35 and 0.45 s. The collider switches on between the
  // first two and off between the last two, and holds its last key in between.
  const Case cases[] = {{0.1f, false}, {0.15f, true}, {0.1f, true}, {0.1f, false}};
  for (const Case& c : cases) {
    rig.Step(c.step);
    EXPECT_EQ(rig.Pose().collidersEnabled[0] != 0, c.enabled) << rig.State("attack").time();
  }
}

}  // namespace
}  // namespace engine::bone
