/*
 * Exercises MultiAnimation, which forwards one Play or Stop to three kinds of target: clip
 * animations, facade animations and particle systems. The fixture builds one target of each kind
 * and lists them on a "Gate" object, and the recorded back-end's call list shows exactly what was
 * forwarded. The last test leaves those objects alone and loads a scene file instead, where click
 * lists name the operations as text, so the type registry has to be filled before the file is
 * read.
 */
#include "presentation/anim/multi_animation.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/data/scene_file_reader.h"
#include "engine/core/reflect/type_registry.h"
#include "engine/core/scene/scene.h"
#include "engine/core/scene/scene_manager.h"
#include "engine/render/animation_clip.h"
#include "engine/render/clip_animation.h"
#include "engine/render/particle_system.h"
#include "presentation/ui/event_on_click.h"
#include "tests/presentation/content_types.h"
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
    // Play on awake is off so that a playing particle system can only be the result of a forwarded
    // Play.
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
  // The door only has "open", so it is skipped, while the sign gets the name unchecked and the
  // particles start whatever the name is.
  m_multi->Play("close");
  EXPECT_FALSE(m_clips->isPlaying());
  EXPECT_EQ(m_anim->m_backend.calls, std::vector<std::string>{"Play(close)"});
  EXPECT_TRUE(m_particles->isPlaying());
  m_multi->Play("open");
  EXPECT_TRUE(m_clips->isPlaying());
}

TEST_F(MultiAnimationTest, StopLogsAnOrdinaryLineAndStopsEverything) {
  m_multi->Play();
  // Three frames of 1/60 second give the 0.05 in the log line below. The door's clip lasts a full
  // second, so it cannot have ended by itself when isPlaying is checked.
  Step(3);
  engine::test::LogCapture log;
  m_multi->Stop();
  EXPECT_TRUE(log.Has(engine::LogLevel::Info, "[0.05] Stopping Gate"));
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
  EXPECT_FALSE(m_clips->isPlaying());
  EXPECT_EQ(m_anim->m_backend.calls, (std::vector<std::string>{"Play()", "Stop()"}));
}

/// Levers whose click lists call the gate's operations by name, as a level's data wires them.
TEST_F(MultiAnimationTest, SceneDataCallsItsOperationsByName) {
  engine::TypeRegistry& registry = m_engine.Service<engine::TypeRegistry>();
  engine::TypeRegistry::SetCurrent(&registry);
  // Types must be registered before the scene is read, because the file refers to them by name;
  // the recorded animation is added separately under its own name.
  test::RegisterContentTypes(registry);
  registry.AddComponent<test::RecordedOvAnim>("RecordedOvAnim");
  engine::test::LogCapture log;
  engine::Scene& scene = m_engine.Scenes().NewScene("gate", -1);
  ASSERT_TRUE(engine::ReadSceneFile(m_engine, scene, std::string(QUIB_TEST_FIXTURES) + "/scenes/gate.json",
                                    "data/scenes/gate.json"));
  m_engine.WakeTrees(scene.Roots());
  // A "Play" that names no clip is refused where it is written instead of playing the default clips.
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1) << ::testing::PrintToString(log.Texts(engine::LogLevel::Error));
  EXPECT_TRUE(log.HasContainingAll(engine::LogLevel::Error,
                                   {"data/scenes/gate.json", "objects[5].components[0].fields.m_clickDelegate"}));

  // Roots are addressed by position, so the order of objects in gate.json matters: 1 is the sign,
  // 2 the dust and 3 to 5 the levers. Reordering the file breaks these lookups.
  auto lever = [&](int index) { return scene.Roots()[std::size_t(index)]->GetComponent<EventOnClick>(); };
  auto* sign = scene.Roots()[1]->GetComponent<test::RecordedOvAnim>();
  auto* dust = scene.Roots()[2]->GetComponent<engine::ParticleSystem>();
  ASSERT_NE(sign, nullptr);
  ASSERT_NE(dust, nullptr);
  lever(3)->HandleClicked();
  EXPECT_EQ(sign->m_backend.calls, std::vector<std::string>{"Play(open)"});
  EXPECT_TRUE(dust->isPlaying());
  // This lever's list holds two entries that run in order, so the sign hears Stop() and then
  // Play(). No frame has been stepped, which is why the log time is 0.
  lever(4)->HandleClicked();
  EXPECT_EQ(sign->m_backend.calls, (std::vector<std::string>{"Play(open)", "Stop()", "Play()"}));
  EXPECT_TRUE(log.Has(engine::LogLevel::Info, "[0] Stopping Gate"));
  lever(5)->HandleClicked();   // its only entry was dropped
  EXPECT_EQ(sign->m_backend.calls.size(), 3u);
  engine::TypeRegistry::SetCurrent(nullptr);
}

}  // namespace
}  // namespace game
