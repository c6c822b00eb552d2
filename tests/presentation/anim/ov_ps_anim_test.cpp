/*
 * Checks an animator that drives a particle system, which has one duration and no named clips. The
 * fixture sets up a system of 0.5 s and wakes it together with the animator. The tests then
 * compare what the animator reports with the state of the system itself, and time the completion
 * callback against the real clock. Requests that make no sense for particles end in a warning or
 * an exception.
 */
#include "presentation/anim/ov_ps_anim.h"

#include <gtest/gtest.h>

#include "engine/core/time/time.h"
#include "engine/render/particle_system.h"
#include "framework/utils/framework_errors.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/log_capture.h"

namespace game {
namespace {

// Keeps the real time of each callback, so a test can check both how many arrived and how late
// each one was.
struct Completions final : Trackable {
  std::vector<double> at;
  void Hit() { at.push_back(engine::Time::realTime()); }
};

class OvPSAnimTest : public engine::test::EngineTest {
protected:
  // The object is inactive until the system is configured, so the animator wakes with the 0.5 s
  // duration set and nothing playing yet.
  void SetUp() override {
    engine::SceneObject& object = engine::SceneObject::Create("Sparks");
    object.SetActive(false);
    m_system = &object.AddComponent<engine::ParticleSystem>();
    m_system->SetPlayOnAwake(false);
    m_system->SetDuration(0.5f);
    m_anim = &object.AddComponent<OvPSAnim>();
    EXPECT_EQ(m_anim->anim(), nullptr);   // made when it wakes
    object.SetActive(true);
  }
  engine::ParticleSystem* m_system = nullptr;
  OvPSAnim* m_anim = nullptr;
};

TEST_F(OvPSAnimTest, EachPlayCompletesOnceOneDurationAfterItsOwnStart) {
  Completions completions;
  m_anim->AddClipCompleted(AnimCallback::Of(completions, &Completions::Hit));
  std::vector<double> starts;
  for (int round = 0; round < 2; ++round) {
    starts.push_back(engine::Time::realTime());
    m_anim->Play();
    if (round == 1) m_anim->Pause(true);   // the timer runs on while the system is paused
    // 40 frames of 1/60 s are about 0.67 s, enough for the 0.5 s timer to run out before the next
    // round starts.
    Step(40);
  }
  ASSERT_EQ(completions.at.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    // The lower bound allows 0.1 ms for rounding. The upper one allows two and a half frames, as a
    // callback can only arrive on a frame: about 0.54 s at the latest.
    EXPECT_GE(completions.at[i] - starts[i], 0.5 - 1e-4);
    EXPECT_LT(completions.at[i] - starts[i], 0.5 + 2.5 * engine::test::FRAME);
  }
  m_anim->PlayIfNotPlaying("x");   // never arms the timer
  m_anim->PlayRandomClip("x");
  // One second is twice the duration, so a timer armed by either call would have shown up as a
  // third completion.
  Step(60);
  EXPECT_EQ(completions.at.size(), 2u);
}

TEST_F(OvPSAnimTest, APausedSystemIsPlayingAndHidden) {
  m_anim->Play();
  EXPECT_TRUE(m_anim->isPlaying());
  EXPECT_FALSE(m_anim->isHidden());
  m_anim->Pause(true);
  EXPECT_TRUE(m_anim->isPlaying());
  EXPECT_TRUE(m_anim->isHidden());
  m_anim->Pause(false);
  EXPECT_TRUE(m_system->isPlaying());
  m_anim->SetIsHidden(true);
  EXPECT_FALSE(m_system->isPlaying());
}

TEST_F(OvPSAnimTest, ClipQueriesAndRefusals) {
  engine::test::LogCapture log;
  EXPECT_FALSE(m_anim->HasClip("burst"));
  // The name is not looked up: any clip name gets the duration of the system.
  EXPECT_EQ(m_anim->GetLength("anything"), 0.5f);
  EXPECT_TRUE(m_anim->clipNames().empty());
  m_anim->Queue("burst");
  EXPECT_TRUE(log.HasContaining(engine::LogLevel::Warning, "] Ignored Queue request."));
  EXPECT_TRUE(m_anim->OnCamera(nullptr));
  EXPECT_TRUE(log.HasContaining(engine::LogLevel::Warning, " OvPSAnim does not support bool OnCamera(Camera) yet. Returning true."));
  m_anim->SetAlpha(0.25f);
  EXPECT_FLOAT_EQ(m_system->startColor().a, 0.25f);
  // Caught by hand because the message is checked as well as the type; the ADD_FAILURE line
  // reports a call that returns normally.
  try {
    m_anim->SetNormalizedTime("burst", 0.5f);
    ADD_FAILURE() << "no throw";
  } catch (const NotImplementedError& e) {
    EXPECT_STREQ(e.what(), "SetNormalizedTime is not implemented for particle systems.");
  }
}

}  // namespace
}  // namespace game
