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
  const engine::Ref<engine::SceneObject> pausedRef(&paused), realRef(&real);
  manager.Pause(true);
  Step(60);
  EXPECT_TRUE(pausedRef) << "the game clock stands still during a pause";
  EXPECT_FALSE(realRef);
  manager.Pause(false);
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
  EXPECT_NEAR(pan.m_uvTextureOffset.x, 0.5f, 1e-3f);
  EXPECT_NEAR(renderer.material()->GetTextureOffset("_MainTex").y, pan.m_uvTextureOffset.y, 1e-6f);
  EXPECT_EQ(shared->GetTextureOffset("_MainTex"), engine::Vec2(0, 0)) << "the shared material is left alone";
}

}  // namespace
}  // namespace game
