/*
 * Checks that a wipe slides a renderer's texture offset from a start value to an end value and
 * shows the renderer only meanwhile. The fixture hands out a disabled renderer and keeps its
 * shared material, so a test can tell the renderer's own copy from the shared one. Tests set the
 * duration, start at time 0 and then pass in the clock themselves.
 */
#include "presentation/transitions/uv_wipe_transition.h"

#include <gtest/gtest.h>

#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "tests/presentation/transitions/transition_test_support.h"

namespace game {
namespace {

class UVWipeTransitionTest : public test::TransitionTest {
protected:
  engine::MeshRenderer& Wipe() {
    engine::SceneObject& o = engine::SceneObject::Create("Wipe");
    o.AddComponent<engine::MeshFilter>();
    engine::MeshRenderer& r = o.AddComponent<engine::MeshRenderer>();
    m_shared = engine::Material::Create(nullptr, "Wipe");
    r.SetSharedMaterial(m_shared);
    // Starts disabled, so an enabled renderer later can only be the work of StartTransition.
    r.SetEnabled(false);
    return r;
  }
  static engine::Vec2 Offset(engine::Renderer& r) { return r.material()->mainTextureOffset(); }
  engine::MaterialRef m_shared;
};

TEST_F(UVWipeTransitionTest, MovesTheOffsetOnTheRenderersOwnCopyAndShowsOnlyWhileRunning) {
  engine::MeshRenderer& renderer = Wipe();
  auto t = std::make_shared<UVWipeTransition>(&renderer);
  t->SetDur(1.0f);
  struct Frame {
    const char* name;
    float time;
    float offsetX;
    bool enabled;
  };
  t->StartTransition(0.0f, false);
  // A negative time means no update: that row reads the state StartTransition left. At 0.5 s a
  // linear slide from 1 to 0 would give 0.5; the expected 0.25 is (1 - 0.5) squared.
  const Frame frames[] = {
      {"at the start", -1.0f, 1.0f, true},
      {"half way, eased", 0.5f, 0.25f, true},
      {"done", 1.0f, 0.0f, false},
  };
  for (const Frame& f : frames) {
    SCOPED_TRACE(f.name);
    if (f.time >= 0.0f) t->UpdateTransition(f.time, 0.5f);
    EXPECT_NEAR(Offset(renderer).x, f.offsetX, 1e-5f);
    EXPECT_FLOAT_EQ(Offset(renderer).y, 0.0f);
    EXPECT_EQ(renderer.enabled(), f.enabled);
  }
  EXPECT_EQ(m_shared->mainTextureOffset(), engine::Vec2(0, 0)) << "the shared material is left alone";
}

TEST_F(UVWipeTransitionTest, CompletingEarlyHidesTheRendererToo) {
  engine::MeshRenderer& renderer = Wipe();
  auto t = std::make_shared<UVWipeTransition>(&renderer, engine::Vec3{0, 1, 0}, engine::Vec3{0, -1, 0});
  t->SetDur(1.0f);
  t->StartTransition(0.0f, false);
  // The first vector is the start, and its x and y become the offset.
  EXPECT_EQ(Offset(renderer), engine::Vec2(0, 1));
  t->CompleteEarly();
  EXPECT_FALSE(renderer.enabled());
}

}  // namespace
}  // namespace game
