/*
 * Tests OvFrameAnim, the animation facade over a flip-book SpriteAnimator. The clips are built in
 * code with no images behind them, so only names, frame counts, rate and wrap mode matter. Calls
 * go in through the facade, and the tests then read the animator, the back-end's queue or the log.
 * Much of the file fixes what happens at the limits: missing clips, operations that throw,
 * properties that only warn, and an object that has no animator.
 */
#include "presentation/anim/ov_frame_anim.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/sprite/frame_sprite.h"
#include "engine/sprite/sprite_animator.h"
#include "framework/utils/framework_errors.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/log_capture.h"

namespace game {
namespace {

using engine::LogLevel;
using engine::test::LogCapture;

engine::SpriteClip MakeClip(std::string name, int frames, float fps, engine::SpriteClipWrap wrap) {
  engine::SpriteClip clip;
  clip.name = std::move(name);
  clip.fps = fps;
  clip.wrap = wrap;
  for (int i = 0; i < frames; ++i) clip.frameNames.push_back(clip.name + "_" + std::to_string(i));
  // The frame list must be as long as the name list, even though its entries stay empty.
  clip.frames.resize(std::size_t(frames));   // no sheet: drawn as placeholders
  return clip;
}

/// An object with a frame sprite, an animator over clips made here, and the facade.
class OvFrameAnimTest : public engine::test::EngineTest {
protected:
  void SetUp() override {
    auto library = std::make_shared<engine::SpriteClipLibrary>();
    library->AddClip(MakeClip("swing", 2, 12, engine::SpriteClipWrap::Once));
    library->AddClip(MakeClip("idle", 3, 12, engine::SpriteClipWrap::Loop));
    library->AddClip(MakeClip("walk", 8, 12, engine::SpriteClipWrap::Loop));
    library->AddClip(MakeClip("long", 10, 12, engine::SpriteClipWrap::Once));
    library->SetDefaultClip("idle");
    engine::SceneObject& object = engine::SceneObject::Create("Bat");
    object.AddComponent<engine::FrameSprite>();
    m_animator = &object.AddComponent<engine::SpriteAnimator>();
    m_animator->SetLibrary(engine::AssetRef<engine::SpriteClipLibrary>(library));
    // The library has a default clip, "idle". With automatic play off it does not start by itself,
    // so each test begins with nothing playing.
    m_animator->SetPlayAutomatically(false);
    m_anim = &object.AddComponent<OvFrameAnim>();
  }
  engine::SpriteAnimator* m_animator = nullptr;
  OvFrameAnim* m_anim = nullptr;
};

// Passes the completion on to a function that each test supplies, so that the listener can act on
// the animation as well as count.
struct Recorder final : Trackable {
  std::function<void()> onCompleted;
  void Completed() { onCompleted(); }
};

// Fixes the order at the end of a clip: subscribers are called first, while the finished clip is
// still the current one, and then the queued clip starts. Anything a subscriber plays is therefore
// replaced whenever a clip is waiting.
TEST_F(OvFrameAnimTest, QueuedClipsStartAfterTheCompletionSubscribers) {
  std::vector<std::string> seen;
  Recorder recorder;
  recorder.onCompleted = [&] {
    seen.push_back("completed during " + m_anim->currentClip().value_or("-"));
    m_anim->Play("walk");   // replaced at once by the queued clip
  };
  m_anim->AddClipCompleted(AnimCallback::Of(recorder, &Recorder::Completed));
  m_anim->Play("swing");
  m_anim->Queue("idle");
  EXPECT_EQ(m_anim->currentClip(), "swing");
  // "swing" has 2 frames at 12 per second, so it ends after about 10 of the 60 steps allowed.
  ASSERT_TRUE(StepUntil([&] { return !seen.empty(); }, 60));
  EXPECT_EQ(seen, std::vector<std::string>{"completed during swing"});
  EXPECT_EQ(m_anim->currentClip(), "idle");

  // The queue outlives Stop and Play(clip).
  m_anim->Play("swing");
  m_anim->Queue("long");
  m_anim->Stop();
  m_anim->Play("swing");
  ASSERT_TRUE(StepUntil([&] { return seen.size() == 2; }, 60));
  // The subscriber played "walk" again on this completion, so "long" being current shows that the
  // queued entry survived both the Stop and the new Play.
  EXPECT_EQ(m_anim->currentClip(), "long");

  // The callback is built anew here, so removal has to match on the receiver and method and not on
  // the identity of the object passed to Add.
  m_anim->RemoveClipCompleted(AnimCallback::Of(recorder, &Recorder::Completed));
  m_anim->Play("swing");
  // 30 frames are half a second, three times the length of "swing", so a subscriber that was still
  // attached would have been called.
  Step(30);
  EXPECT_EQ(seen.size(), 2u);
}

TEST_F(OvFrameAnimTest, QueueOfAMissingClipWarnsAndQueuesNothing) {
  // The facade does not show its queue, so the test reaches for the concrete back-end to read it.
  auto* backend = static_cast<OvFrameAnim::FrameAnim*>(m_anim->anim());
  m_anim->Play("idle");
  LogCapture log;
  m_anim->Queue("fly");
  EXPECT_TRUE(backend->queuedClipNames().empty());
  const std::vector<std::string> warnings = log.Texts(LogLevel::Warning);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0].front(), '{');
  EXPECT_NE(warnings[0].find("} Cannot queue fly because we could not find the clip on this animation."),
            std::string::npos);
  m_anim->Stop();
  m_anim->Queue("walk");   // nothing playing: it starts now
  EXPECT_EQ(m_anim->currentClip(), "walk");
  EXPECT_TRUE(backend->queuedClipNames().empty());
}

TEST_F(OvFrameAnimTest, SetNormalizedTimeShowsTheNearestFrame) {
  // The frame is t times 8, rounded and kept within 0 to 7. Halves go to the even number: 0.3125
  // gives 2.5 and shows frame 2, and 0.1875 gives 1.5 and also shows 2. At 1.0 the result 8 is cut
  // to 7, and -1 becomes 0.
  const std::pair<float, int> cases[] = {{0.5f, 4}, {1.0f, 7}, {0.3125f, 2}, {-1.0f, 0}, {0.1875f, 2}};
  for (const auto& [t, frame] : cases) {
    SCOPED_TRACE(t);
    m_anim->SetNormalizedTime("walk", t);
    EXPECT_EQ(m_animator->currentClip(), "walk");
    EXPECT_EQ(m_animator->currentFrame(), frame);
  }
  LogCapture log;
  m_anim->SetNormalizedTime("fly", 0.5f);
  EXPECT_TRUE(log.HasContaining(LogLevel::Warning, "] Could not find clip fly. SetNormalizedTime() ignored."));
  // The last valid clip stays in place; a missing name must not clear or change it.
  EXPECT_EQ(m_animator->currentClip(), "walk");
}

TEST_F(OvFrameAnimTest, LengthsSpeedAndColour) {
  // The length is frames divided by rate: 10 / 12 = 0.8333 seconds.
  EXPECT_NEAR(m_anim->GetLength("long"), 0.8333f, 1e-4f);
  EXPECT_EQ(m_anim->GetLength("fly"), 0.0f);
  LogCapture log;
  EXPECT_EQ(m_anim->speed(), 1.0f);
  // Setting the speed only logs a warning. The value read back is still 1, so callers cannot use
  // it to slow a flip-book down.
  m_anim->SetSpeed(3.0f);
  EXPECT_EQ(m_anim->speed(), 1.0f);
  EXPECT_TRUE(log.HasContaining(LogLevel::Warning, " speed property is not supported for OvFrameAnims."));
  EXPECT_EQ(m_anim->color(), engine::Color::White());
  EXPECT_TRUE(log.HasContaining(LogLevel::Warning,
                                "} OvFrameAnim on Bat does not support the color property. Implement it if you need it."));
  EXPECT_EQ(m_anim->alpha(), 1.0f);
}

TEST_F(OvFrameAnimTest, UnsupportedOperationsThrowThroughTheFacade) {
  struct Case {
    const char* name;
    std::function<void()> call;
    const char* message;
  };
  Recorder recorder;
  const Case cases[] = {
      {"add loop cycle", [&] { m_anim->AddLoopCycleCompleted(AnimCallback::Of(recorder, &Recorder::Completed)); },
       "Implement me if you want this functionality."},
      {"set alpha", [&] { m_anim->SetAlpha(0.5f); }, "Implement me if you want me."},
      {"isHidden", [&] { (void)m_anim->isHidden(); }, "Implement me if you want this functionality."},
      {"clipNames", [&] { (void)m_anim->clipNames(); }, "Implement me if you want this functionality."},
      {"normalizedTime", [&] { (void)m_anim->normalizedTime(); }, "Implement me if you want this functionality."},
      {"PlayRandomClip", [&] { m_anim->PlayRandomClip("i"); }, "Implement me if you want this functionality."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A call that returns normally reaches ADD_FAILURE. An exception of another type is not caught
    // here and fails the test through the framework.
    try {
      c.call();
      ADD_FAILURE() << "no throw";
    } catch (const NotSupportedError& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
  EXPECT_EQ(m_animator->currentClip(), "");   // PlayRandomClip played nothing
}

/// Asks its animation for something the flip-book back-end does not offer, every frame.
class ClipLister final : public engine::Component {
public:
  void Update() override {
    // Counted before the call that throws, so the number of updates is right even though none of
    // them finishes.
    ++frames;
    (void)anim->clipNames();
  }
  OvFrameAnim* anim = nullptr;
  int frames = 0;
};

TEST_F(OvFrameAnimTest, AThrowFromAHookIsLoggedWithTheObjectAndTheFrameGoesOn) {
  ClipLister& lister = engine::SceneObject::Create("Lister").AddComponent<ClipLister>();
  lister.anim = m_anim;
  LogCapture log;
  // Two frames must give two updates and two errors: the exception neither ends the frame loop nor
  // stops the component from being updated next time.
  Step(2);
  EXPECT_EQ(lister.frames, 2);
  ASSERT_EQ(log.Count(LogLevel::Error), 2);
  const engine::LogEntry& entry = log.Entries().front();
  // The object's name may appear in the message itself or in the entry's context; either is enough
  // to find the culprit.
  EXPECT_TRUE(entry.text.find("Lister") != std::string::npos || entry.context == "Lister") << entry.text;
  EXPECT_NE(entry.text.find("Implement me if you want this functionality."), std::string::npos) << entry.text;
}

TEST_F(OvFrameAnimTest, PauseFreezesTheAnimator) {
  m_anim->Play("walk");
  m_anim->Pause(true);
  Step(10);
  // Ten frames are a sixth of a second, in which a clip at 12 frames per second would have moved
  // on by about two. Staying at 0 shows that the pause holds.
  EXPECT_EQ(m_animator->currentFrame(), 0);
  // A paused clip still counts as playing, so isPlaying cannot be used to detect a pause.
  EXPECT_TRUE(m_anim->isPlaying());
  m_anim->Pause(false);
  Step(10);
  EXPECT_GT(m_animator->currentFrame(), 0);
}

// Uses its own object with no animator on it. Three calls lead to one error naming the object, and
// the queries answer false and 0 instead of failing.
TEST_F(OvFrameAnimTest, WithoutAnAnimatorOneErrorAndNeutralAnswers) {
  engine::SceneObject& object = engine::SceneObject::Create("Empty");
  OvFrameAnim& anim = object.AddComponent<OvFrameAnim>();
  LogCapture log;
  anim.Play("walk");
  EXPECT_FALSE(anim.HasClip("walk"));
  EXPECT_EQ(anim.GetLength("walk"), 0.0f);
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_TRUE(log.HasContaining(LogLevel::Error, "Empty"));
}

}  // namespace
}  // namespace game
