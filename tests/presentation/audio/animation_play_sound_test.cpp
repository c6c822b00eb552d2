/*
 * Checks that an event inside an animation clip can trigger a sound. The clips are written as JSON
 * whose events name a component and an operation, and a type registry resolves those names to the
 * sound component on the same object. The tests advance the animation by hand and count the
 * requests that reach the sound manager.
 */
#include "presentation/audio/animation_play_sound.h"

#include <gtest/gtest.h>

#include "engine/render/animation_clip.h"
#include "engine/render/clip_animation.h"
#include "presentation/register_presentation_types.h"
#include "tests/presentation/audio/sound_action_test_support.h"

namespace game {
namespace {

/// An object with a clip animation and the sound component that its clips' events call by name.
class AnimationPlaySoundTest : public test::SoundActionTest {
protected:
  // Types are registered before a test parses a clip, because parsing is handed the registry that
  // has to know the component named in the events.
  void SetUp() override {
    SoundActionTest::SetUp();
    RegisterPresentationTypes(m_engine.Service<engine::TypeRegistry>());
    engine::SceneObject& o = engine::SceneObject::Create("Chest");
    m_sound = &o.AddComponent<AnimationPlaySound>();
    m_anim = &o.AddComponent<engine::ClipAnimation>();
  }
  void AddClip(const char* name, const std::string& body) {
    m_anim->AddClip(engine::AnimationClip::Parse(body, std::string("data/resources/Clips/") + name + ".json",
                                                 &m_engine.Service<engine::TypeRegistry>()));
  }

  AnimationPlaySound* m_sound = nullptr;
  engine::ClipAnimation* m_anim = nullptr;
};

TEST_F(AnimationPlaySoundTest, AClipEventPlaysTheSoundEachTimeThePlayHeadCrossesIt) {
  m_sound->clipToPlay = test::MakeTestClip(0.05f, "Blip");
  AddClip("open", R"({"length": 1, "wrapMode": "Loop",
      "events": [{"time": 0.5, "component": "AnimationPlaySound", "operation": "PlaySound"}]})");
  m_anim->Play("open");
  const int expected[] = {0, 1, 1, 1, 1, 2, 2, 2};   // after each quarter second, to 2 s: at 0.5 and 1.5
  // Steps of 0.25 s are exact in binary, so the second one lands precisely on the event at 0.5 s
  // and must count as crossing it. After the wrap at 1 s, the sixth step reaches it again at 1.5
  // s.
  for (int step = 0; step < 8; ++step) {
    m_anim->Advance(0.25f);
    EXPECT_EQ(int(m_manager->asked.size()), expected[step]) << "after " << (step + 1) * 0.25 << " s";
  }
  EXPECT_EQ(TakeAsked(), 2);
}

TEST_F(AnimationPlaySoundTest, WithoutAClipTheEventPlaysNothing) {
  AddClip("open", R"({"length": 1, "events": [{"time": 0.5, "component": "AnimationPlaySound", "operation": "PlaySound"}]})");
  m_anim->Play("open");
  // A single step covers the whole clip, so the event is passed even though the sound has no clip
  // set.
  m_anim->Advance(1.0f);
  Step(1);
  EXPECT_EQ(BlipPlays(), 0);
  EXPECT_TRUE(engine::Audio::Voices().empty());
}

}  // namespace
}  // namespace game
