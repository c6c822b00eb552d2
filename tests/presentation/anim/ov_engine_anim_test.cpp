/*
 * Tests OvEngineAnim, the animation facade over the engine's ClipAnimation component. Make builds
 * a "Lift" object with two clips of different length and, on request, child sprites that give it a
 * size. The tests act through the facade and then read the clip states directly to see the speed
 * and time that reached them.
 */
#include "presentation/anim/ov_engine_anim.h"

#include <gtest/gtest.h>

#include "engine/render/animation_clip.h"
#include "engine/render/clip_animation.h"
#include "engine/render/sprite_renderer.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/log_capture.h"

namespace game {
namespace {

class OvEngineAnimTest : public engine::test::EngineTest {
protected:
  // The facade is added last, once clips and child renderers are in place. m_clips points at the
  // newest object, so a second Make in one test redirects it.
  OvEngineAnim& Make(std::vector<engine::Vec3> rendererPositions = {}) {
    engine::SceneObject& object = engine::SceneObject::Create("Lift");
    m_clips = &object.AddComponent<engine::ClipAnimation>();
    m_clips->AddClip(engine::AnimationClip::Make("rise", 2.0f, engine::ClipWrapMode::ClampForever), "rise");
    m_clips->AddClip(engine::AnimationClip::Make("sink", 1.0f, engine::ClipWrapMode::Once), "sink");
    for (std::size_t i = 0; i < rendererPositions.size(); ++i) {
      engine::SceneObject& part = engine::SceneObject::Create("part" + std::to_string(i), &object);
      part.GetTransform().SetPosition(rendererPositions[i]);
      part.AddComponent<engine::SpriteRenderer>();
    }
    return object.AddComponent<OvEngineAnim>();
  }
  engine::ClipAnimation* m_clips = nullptr;
};

TEST_F(OvEngineAnimTest, SpeedReadsZeroFreshAndSurvivesAPause) {
  OvEngineAnim& anim = Make();
  EXPECT_EQ(anim.speed(), 0.0f);
  anim.Play("rise");
  anim.Pause(true);
  anim.Pause(false);
  // The facade reports speed 0 until one is set, yet that 0 must not be written to the clips on
  // resume, or they would stand still.
  EXPECT_EQ(m_clips->FindState("rise")->speed, 1.0f);   // never set: authored speed
  anim.SetSpeed(0.5f);
  anim.Pause(true);
  EXPECT_EQ(m_clips->FindState("rise")->speed, 0.0f);
  anim.Pause(false);
  EXPECT_EQ(m_clips->FindState("rise")->speed, 0.5f);
  // The speed applies to every clip, including "sink", which was never played.
  EXPECT_EQ(m_clips->FindState("sink")->speed, 0.5f);
}

TEST_F(OvEngineAnimTest, BoundsAreTheUnionOfItsRenderers) {
  OvEngineAnim& three = Make({{0, 0, 0}, {4, 1, 0}, {-2, 3, 0}});
  const engine::Bounds all = three.bounds();
  // Each renderer counts as a box of 1 by 1 around its position. The smallest x is -2 - 0.5 = -2.5
  // and the largest y is 3 + 0.5 = 3.5.
  EXPECT_EQ(all.Min(), (engine::Vec3{-2.5f, -0.5f, 0}));
  EXPECT_EQ(all.Max(), (engine::Vec3{4.5f, 3.5f, 0}));
  OvEngineAnim& none = Make();
  EXPECT_EQ(none.bounds().center, engine::Vec3{});
  EXPECT_EQ(none.bounds().Size(), engine::Vec3{});
}

TEST_F(OvEngineAnimTest, SetNormalizedTimeClampsAndIgnoresMissingClips) {
  OvEngineAnim& anim = Make();
  engine::test::LogCapture log;
  anim.SetNormalizedTime("rise", 1.5f);
  EXPECT_TRUE(m_clips->IsPlaying("rise"));
  // 1.5 is clamped to 1, which is the end of the 2 second clip.
  EXPECT_FLOAT_EQ(m_clips->FindState("rise")->time, 2.0f);
  EXPECT_EQ(anim.currentClip(), "rise");
  EXPECT_FLOAT_EQ(anim.normalizedTime(), 1.0f);
  anim.SetNormalizedTime("fly", 0.5f);
  // Setting the time of a missing clip is silent, while playing one, as below, warns with the clip
  // and object names.
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
  anim.Play("fly");
  EXPECT_TRUE(log.HasContaining(engine::LogLevel::Warning, "} Clip fly could not be found on OvEngineAnim object Lift"));
  anim.Stop();
  EXPECT_EQ(anim.normalizedTime(), 0.0f);
}

}  // namespace
}  // namespace game
