/*
 * Checks which clock timed visual components follow, by pausing the game through a stub manager
 * and stepping frames. Timed destruction and the two material tweens stop with the game clock,
 * while a destroy timer switched to engine time and the texture pan carry on. The material tests
 * also check that the writers leave the material shared between renderers unchanged.
 */
#include "core/base/visual/destroy_after_x_seconds.h"

#include <gtest/gtest.h>

#include "core/base/game_time.h"
#include "core/base/visual/material_writers.h"
#include "engine/core/scene/scene_object.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/shader.h"
#include "tests/core/base/clock_test_support.h"
#include "tests/support/engine_fixture.h"

namespace game {
namespace {

class VisualClockTest : public engine::test::EngineTest {
protected:
  // The stub installs itself as the gameplay manager in Awake; tests keep the reference so they
  // can switch the pause state.
  test::GameplayManagerStub& Manager() {
    return engine::SceneObject::Create("Manager").AddComponent<test::GameplayManagerStub>();
  }
};

TEST_F(VisualClockTest, DestroyAfterXSecondsCountsGameTimeByDefault) {
  test::GameplayManagerStub& manager = Manager();
  GameTime::gameTime();
  engine::SceneObject& paused = engine::SceneObject::Create("game clock");
  paused.AddComponent<DestroyAfterXSeconds>().lifeDuration = 0.5f;
  engine::SceneObject& real = engine::SceneObject::Create("engine clock");
  DestroyAfterXSeconds& realTimer = real.AddComponent<DestroyAfterXSeconds>();
  realTimer.lifeDuration = 0.5f;
  realTimer.useGameTime = false;
  // Refs turn false when their object is destroyed, so they can still be tested afterwards, unlike
  // the plain references above.
  const engine::Ref<engine::SceneObject> pausedRef(&paused), realRef(&real);
  manager.Pause(true);
  // At 1/60 s a frame this is one second, twice the 0.5 s life, so only the engine-time object
  // expires.
  Step(60);
  EXPECT_TRUE(pausedRef) << "the game clock stands still during a pause";
  EXPECT_FALSE(realRef);
  manager.Pause(false);
  // About 0.67 s of running game time, enough to pass the 0.5 s life that had not elapsed during
  // the pause.
  Step(40);
  EXPECT_FALSE(pausedRef);
}

TEST_F(VisualClockTest, UvPanScrollsItsOwnMaterialOnEngineTime) {
  test::GameplayManagerStub& manager = Manager();
  engine::SceneObject& o = engine::SceneObject::Create("water");
  engine::MeshRenderer& renderer = o.AddComponent<engine::MeshRenderer>();
  const engine::MaterialRef shared = engine::Material::Create(engine::Shader::Default(), "water");
  renderer.SetSharedMaterial(shared);
  UvPan& pan = o.AddComponent<UvPan>();
  pan.m_panVelocity = {1, 0.5f};
  manager.Pause(true);  // the pan ignores the game clock
  Step(30);
  // 30 frames of 1/60 s at 1 unit per second give 0.5.
  EXPECT_NEAR(pan.m_uvTextureOffset.x, 0.5f, 1e-3f);
  EXPECT_NEAR(renderer.material()->GetTextureOffset("_MainTex").y, pan.m_uvTextureOffset.y, 1e-6f);
  EXPECT_EQ(shared->GetTextureOffset("_MainTex"), engine::Vec2(0, 0)) << "the shared material is left alone";
}

TEST_F(VisualClockTest, MaterialPulsesWriteAPrivateCopyOnGameTime) {
  test::GameplayManagerStub& manager = Manager();
  const engine::MaterialRef shared = engine::Material::Create(engine::Shader::Default(), "glow");
  // Starting from zero lets the checks below tell a tween's own value from the shared one.
  shared->SetFloat("_ColorPercent", 0.0f);
  engine::SceneObject& a = engine::SceneObject::Create("pulse");
  engine::MeshRenderer& pulseRenderer = a.AddComponent<engine::MeshRenderer>();
  pulseRenderer.SetSharedMaterial(shared);
  a.AddComponent<TweenMaterialFloat>().m_hertz = 0.25f;
  engine::SceneObject& b = engine::SceneObject::Create("whiteness");
  engine::MeshRenderer& whiteRenderer = b.AddComponent<engine::MeshRenderer>();
  whiteRenderer.SetSharedMaterial(shared);
  b.AddComponent<TweenMaterialWhiteness>();
  Step(30);
  // Read through sharedMaterial() to see what the renderer now holds: it differs from the material
  // assigned above, so the tween has swapped in a copy.
  const float pulse = pulseRenderer.sharedMaterial()->GetFloat("_ColorPercent");
  const float white = whiteRenderer.sharedMaterial()->GetFloat("_ColorPercent");
  EXPECT_NE(pulseRenderer.sharedMaterial(), shared);
  EXPECT_NE(whiteRenderer.sharedMaterial(), shared);
  EXPECT_EQ(shared->GetFloat("_ColorPercent"), 0.0f) << "other sprites sharing the material do not pulse";
  EXPECT_GT(pulse, 0.5f);
  EXPECT_GT(white, 0.5f);
  // Paused mid-tween, so equal values 30 frames later mean that the tweens held their place and
  // did not reset.
  manager.Pause(true);
  Step(30);
  EXPECT_FLOAT_EQ(pulseRenderer.sharedMaterial()->GetFloat("_ColorPercent"), pulse) << "the game clock stands still";
  EXPECT_FLOAT_EQ(whiteRenderer.sharedMaterial()->GetFloat("_ColorPercent"), white);
}

}  // namespace
}  // namespace game
