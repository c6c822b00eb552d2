#include "presentation/anim/multi_animation.h"

#include <gtest/gtest.h>

#include "engine/render/animation_clip.h"
#include "engine/render/clip_animation.h"
#include "engine/render/particle_system.h"
#include "tests/presentation/anim/anim_test_support.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/log_capture.h"

namespace game {
namespace {

class MultiAnimationTest : public engine::test::EngineTest {
protected:
  void SetUp() override {
    engine::SceneObject& door = engine::SceneObject::Create("Door");
    m_clips = &door.AddComponent<engine::ClipAnimation>();
    m_clips->AddClip(engine::AnimationClip::Make("open", 1.0f, engine::ClipWrapMode::Once), "open");
    m_anim = &engine::SceneObject::Create("Sign").AddComponent<test::RecordedOvAnim>();
    m_particles = &engine::SceneObject::Create("Dust").AddComponent<engine::ParticleSystem>();
    m_particles->SetPlayOnAwake(false);
    m_multi = &engine::SceneObject::Create("Gate").AddComponent<MultiAnimation>();
    m_multi->engineAnimations = {m_clips};
    m_multi->packedSpriteAnimations = {m_anim};
    m_multi->particleSystems = {m_particles};
  }
  engine::ClipAnimation* m_clips = nullptr;
  test::RecordedOvAnim* m_anim = nullptr;
  engine::ParticleSystem* m_particles = nullptr;
  MultiAnimation* m_multi = nullptr;
};

TEST_F(MultiAnimationTest, PlayByNameSkipsClipAnimationsWithoutTheClip) {
  m_multi->Play("close");
  EXPECT_FALSE(m_clips->isPlaying());
  EXPECT_EQ(m_anim->m_backend.calls, std::vector<std::string>{"Play(close)"});
  EXPECT_TRUE(m_particles->isPlaying());
  m_multi->Play("open");
  EXPECT_TRUE(m_clips->isPlaying());
}

TEST_F(MultiAnimationTest, StopLogsAnOrdinaryLineAndStopsEverything) {
  m_multi->Play();
  Step(3);
  engine::test::LogCapture log;
  m_multi->Stop();
  EXPECT_TRUE(log.Has(engine::LogLevel::Info, "[0.05] Stopping Gate"));
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
  EXPECT_FALSE(m_clips->isPlaying());
  EXPECT_EQ(m_anim->m_backend.calls, (std::vector<std::string>{"Play()", "Stop()"}));
}

}  // namespace
}  // namespace game
