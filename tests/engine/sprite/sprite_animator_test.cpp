/*
 * Drives a sprite animator by whole engine frames and checks which frame of which clip is showing.
 * The fixture puts an animator and the frame sprite it writes to on one object, takes the clips
 * from the hero library, and leaves time standing until a test calls Step. The timing numbers all
 * come from 12 fps clips in an engine running 60 frames a second, so one clip frame lasts 5 steps.
 * Other tests load libraries directly or capture the log to check error and warning texts.
 */
#include "engine/sprite/sprite_animator.h"

#include <gtest/gtest.h>

#include "engine/core/resources/resource_cache.h"
#include "engine/core/resources/resources.h"
#include "engine/core/scene/scene_object.h"
#include "engine/sprite/frame_sprite.h"
#include "tests/engine/sprite/sprite_test_support.h"
#include "tests/support/log_capture.h"

namespace engine {
namespace {

// Nothing here advances time: Play and PlayFromFrame show their frame at once, while automatic
// play and frame changes need Step.
class SpriteAnimatorTest : public test::SpriteTest {
protected:
  /// An object with a frame sprite and an animator over the hero clips; `autoPlay` as authored.
  SpriteAnimator& MakeAnimator(bool autoPlay = true) {
    SceneObject& object = m_engine.CreateObject("Hero");
    object.AddComponent<FrameSprite>();
    SpriteAnimator& animator = object.AddComponent<SpriteAnimator>();
    animator.SetLibrary(Resources::Load<SpriteClipLibrary>("SpriteClips/hero"));
    animator.SetPlayAutomatically(autoPlay);
    return animator;
  }
  // Reads the frame from the sprite component, not the animator, so it proves the animator passed
  // its choice on. The object must have a FrameSprite, which MakeAnimator adds.
  static std::string Shown(const SpriteAnimator& animator) {
    return animator.Object().GetComponent<FrameSprite>()->frame();
  }
};

TEST_F(SpriteAnimatorTest, LibraryResolvesFramesOfItsSheet) {
  AssetRef<SpriteClipLibrary> library = Resources::Load<SpriteClipLibrary>("SpriteClips/hero");
  ASSERT_NE(library, nullptr);
  EXPECT_EQ(library->defaultClip(), "idle");
  ASSERT_EQ(library->clips().size(), 4u);
  const SpriteClip* run = library->Find("run");
  ASSERT_NE(run, nullptr);
  EXPECT_EQ(run->frameCount(), 3);
  // 3 frames at 12 fps make 0.25 seconds.
  EXPECT_FLOAT_EQ(run->length(), 0.25f);
  ASSERT_NE(run->frames[2], nullptr);
  EXPECT_EQ(run->frames[2]->reference(), "resources/Sprites/tiles.json#run_2");
  EXPECT_EQ(library->Find("attack")->wrap, SpriteClipWrap::Once);
}

TEST_F(SpriteAnimatorTest, BrokenLibraryReportsFileAndClip) {
  // Capturing has to begin before Load, since the errors are logged while the library is read.
  test::LogCapture log;
  AssetRef<SpriteClipLibrary> library = Resources::Load<SpriteClipLibrary>("SpriteClips/broken");
  ASSERT_NE(library, nullptr);
  // An unusable clip is dropped whole, but a bad wrap or a missing frame in clips[2] costs only
  // that part: the clip itself stays in the library.
  const char* expected[] = {
      "clips[0]: clip \"empty\" has no frames; clip dropped",
      "clips[1]: clip \"still\" needs fps above 0; clip dropped",
      "clips[2].wrap",
      "clips[2].frames[1]: clip \"walk\": the sheet has no frame \"walk_9\"",
      "clips[3]: clip \"walk\" is named twice",
      "default: no clip \"fly\"",
  };
  for (const char* part : expected) {
    SCOPED_TRACE(part);
    EXPECT_TRUE(log.HasContaining(LogLevel::Error, std::string("data/resources/SpriteClips/broken.json: ") + part))
        << ::testing::PrintToString(log.Texts(LogLevel::Error));
  }
  ASSERT_EQ(library->clips().size(), 1u);   // only the first "walk", its missing frame kept as a placeholder
  EXPECT_EQ(library->clips()[0].frames[1], nullptr);
  EXPECT_EQ(library->defaultClip(), "");
}

TEST_F(SpriteAnimatorTest, FramesFollowTheWrapMode) {
  // At 12 fps and 60 frames a second each frame shows for 5 engine frames. Sampled every 5 frames
  // from the frame the clip starts.
  struct WrapCase { const char* clip; std::vector<int> frames; bool playingAtEnd; };
  // Bounce turns without repeating its end frames, so its cycle is 4 clip frames (0, 1, 2, 1).
  // Attack holds its last frame once it has ended.
  const WrapCase cases[] = {
      {"run", {0, 1, 2, 0, 1, 2, 0}, true},
      {"bounce", {0, 1, 2, 1, 0, 1, 2}, true},
      {"attack", {0, 1, 1, 1, 1, 1, 1}, false},
  };
  for (const WrapCase& c : cases) {
    SCOPED_TRACE(c.clip);
    SpriteAnimator& animator = MakeAnimator(false);
    animator.Play(c.clip);
    std::vector<int> seen;
    // The sample is taken before the step, so the first one is the frame Play set. Seven samples
    // mean 35 engine frames, well past the 10 that attack needs to end.
    for (std::size_t k = 0; k < c.frames.size(); ++k) {
      seen.push_back(animator.currentFrame());
      Step(5);
    }
    EXPECT_EQ(seen, c.frames);
    EXPECT_EQ(animator.playing(), c.playingAtEnd);
  }
}

TEST_F(SpriteAnimatorTest, PlayStopPauseAndFrames) {
  SpriteAnimator& animator = MakeAnimator();
  EXPECT_EQ(animator.currentClip(), "");
  Step();   // plays the default clip at its first frame
  EXPECT_TRUE(animator.IsPlaying("idle"));
  EXPECT_EQ(Shown(animator), "idle_0");

  animator.Play("run");
  // Frame 1 covers engine frames 5 to 9 after Play, so 6 lands inside it.
  Step(6);
  EXPECT_EQ(animator.currentFrame(), 1);
  animator.Play("run");   // restarts even though it is playing
  EXPECT_EQ(animator.currentFrame(), 0);
  EXPECT_EQ(Shown(animator), "run_0");

  animator.PlayFromFrame("run", 2);
  EXPECT_EQ(Shown(animator), "run_2");
  animator.PlayFromFrame("run", 99);   // clamped to the last frame
  EXPECT_EQ(animator.currentFrame(), 2);

  animator.SetPaused(true);
  Step(20);
  EXPECT_EQ(animator.currentFrame(), 2);
  EXPECT_TRUE(animator.playing());   // paused clips still count as playing
  animator.SetPaused(false);
  // Frame 2 had used none of its time when the pause began. Five steps therefore finish it and
  // wrap to 0, which shows that the 20 paused steps added nothing.
  Step(5);
  EXPECT_EQ(animator.currentFrame(), 0);

  animator.Stop();
  Step(20);
  EXPECT_FALSE(animator.playing());
  EXPECT_FALSE(animator.IsPlaying("run"));
  // The clip name outlives Stop, so only playing() or IsPlaying tells whether the clip is running.
  EXPECT_EQ(animator.currentClip(), "run");
  EXPECT_EQ(Shown(animator), "run_0");   // stays on its frame

  // Play without a name starts the library's default clip, not the one that was stopped.
  animator.Play();
  EXPECT_TRUE(animator.IsPlaying("idle"));
  EXPECT_EQ(animator.GetClipByName("bounce")->wrap, SpriteClipWrap::PingPong);
  EXPECT_EQ(animator.GetClipByName("fly"), nullptr);
}

TEST_F(SpriteAnimatorTest, UnknownClipWarnsOnceAndTheCurrentClipGoesOn) {
  SpriteAnimator& animator = MakeAnimator(false);
  animator.Play("run");
  test::LogCapture log;
  animator.Play("fly");
  animator.Play("fly");
  animator.PlayFromFrame("fly", 1);
  // Three failed calls through two methods give one warning between them.
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  EXPECT_TRUE(log.HasContaining(LogLevel::Warning, "has no clip \"fly\""));
  EXPECT_TRUE(animator.IsPlaying("run"));
  Step(6);
  EXPECT_EQ(animator.currentFrame(), 1);
}

TEST_F(SpriteAnimatorTest, OnceClipCompletesAndAHandlerStartsTheNextClipAtOnce) {
  SpriteAnimator& animator = MakeAnimator(false);
  std::vector<std::string> completedClips;
  std::vector<std::string> shownInHandler;
  // The handler starts another clip while the signal is still being raised. It reads the sprite
  // before returning, so run_0 there means Play took effect inside the handler and not on the next
  // step.
  Connection c = animator.completed.Connect([&](const SpriteClip& clip) {
    completedClips.push_back(clip.name);
    animator.Play("run");
    shownInHandler.push_back(Shown(animator));
  });
  animator.Play("attack");   // 2 frames at 12 fps: 10 engine frames
  Step(9);
  EXPECT_TRUE(completedClips.empty());
  EXPECT_EQ(animator.currentFrame(), 1);
  Step();
  EXPECT_EQ(completedClips, std::vector<std::string>{"attack"});
  EXPECT_EQ(shownInHandler, std::vector<std::string>{"run_0"});
  EXPECT_TRUE(animator.IsPlaying("run"));
  // These 4 steps and the one after make up the 5 of run's first frame; the step that ended attack
  // is not charged to it.
  Step(4);
  EXPECT_EQ(animator.currentFrame(), 0);   // the new clip's first frame lasts a whole frame time
  Step();
  EXPECT_EQ(animator.currentFrame(), 1);
  // 60 steps are 4 full rounds of run at 15 steps each.
  Step(60);
  EXPECT_EQ(completedClips.size(), 1u);   // loops never complete
}

TEST_F(SpriteAnimatorTest, AutomaticPlayWaitsForTheFirstFrameAndYieldsToCode) {
  SpriteAnimator& off = MakeAnimator(false);
  SpriteAnimator& chosen = MakeAnimator(true);
  chosen.Play("bounce");   // set up by code before its first frame: not replaced by the default
  Step();
  EXPECT_FALSE(off.playing());
  EXPECT_EQ(off.currentClip(), "");
  EXPECT_TRUE(chosen.IsPlaying("bounce"));
}

}  // namespace
}  // namespace engine
