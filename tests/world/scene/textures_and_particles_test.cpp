// Texture scrolling on its clocks, and particles pulled into a target.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/controllers/quib_particle_target.h"
#include "engine/core/math/vec2.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "tests/world/scene/scene_fixture.h"
#include "world/scene/animated_uvs.h"
#include "world/scene/pan.h"
#include "world/scene/particle_target.h"

namespace game::test {
namespace {

using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;

// Checks components that scroll a material's texture offset, and others that draw particles
// towards a target. Each fixture has a helper that builds the renderer or particle system; a test
// adds the component, steps some frames and reads offsets or particle positions back. The expected
// values rest on frames of 1/60 s. The scrolling tests also compare against the one shared
// material, which has to stay at offset zero.
class TexturesTest : public SceneComponentTest {
protected:
  /// A renderer with two slots of one shared material, which must never scroll: writes go to copies.
  engine::MeshRenderer& Renderer(const char* name) {
    SceneObject& o = SceneObject::Create(name);
    engine::MeshRenderer& r = o.AddComponent<engine::MeshRenderer>();
    r.SetSharedMaterials({m_shared, m_shared});
    return r;
  }
  // Made anew for each test, but shared by the cases within one, so a single check after the loop
  // covers them all.
  engine::MaterialRef m_shared = engine::Material::Create(nullptr, "Shared");
};

TEST_F(TexturesTest, AnimatedUVsScrollsItsRenderersOwnMaterialOnRealOrFrameTime) {
  struct Case {
    bool ignoreTimeScale;
    float afterTenFrames;   // x offset at a rate of 1 a second
  };
  // Frame time runs at a quarter of real time; real time counts its first step as 1/30 s.
  const Case cases[] = {
      {true, AnimatedUVs::FIRST_REAL_STEP + 9.0f / 60.0f},
      {false, 10.0f / 240.0f},
  };
  // Slowing the frame clock pulls the two clocks apart. After ten frames real time gives 1/30 +
  // 9/60 = 0.183, and frame time gives 10/240 = 0.042, so using the wrong clock cannot pass.
  SetFrameTimeScale(0.25f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ignoreTimeScale ? "real time" : "frame time");
    engine::MeshRenderer& r = Renderer("Clouds");
    AnimatedUVs& uvs = r.Object().AddComponent<AnimatedUVs>();
    uvs.materialIndex = 1;
    uvs.m_ignoreTimeScale = c.ignoreTimeScale;
    Step(10);
    const engine::MaterialRef own = r.sharedMaterials()[1];
    // The slot must now hold a different material. Were it still the shared one, the offset checks
    // would be reading the material that both slots use.
    ASSERT_NE(own, m_shared);
    EXPECT_NEAR(own->GetTextureOffset("_MainTex").x, c.afterTenFrames, 1e-5f);
    EXPECT_EQ(own->GetTextureOffset("_MainTex").y, 0.0f);
    EXPECT_EQ(r.sharedMaterials()[0]->GetTextureOffset("_MainTex"), Vec2(0, 0)) << "the other slot does not scroll";

    uvs.Pause();
    Step(10);
    EXPECT_NEAR(own->GetTextureOffset("_MainTex").x, c.afterTenFrames, 1e-5f);
    EXPECT_TRUE(uvs.IsPaused());
    // The slot still holds the material fetched after the first ten frames, so later frames did
    // not copy it again.
    EXPECT_EQ(r.sharedMaterials()[1], own) << "one copy, made once";
  }
  EXPECT_EQ(m_shared->GetTextureOffset("_MainTex"), Vec2(0, 0));
}

TEST_F(TexturesTest, PanScrollsByItsSpeedAndASpeedOfZeroScrollsNothingWithOneWarning) {
  engine::MeshRenderer& moving = Renderer("Water");
  moving.Object().AddComponent<pan>().Speed = 0.5f;
  engine::MeshRenderer& unset = Renderer("Sky");
  // Speed is left at its default, the zero case.
  pan& broken = unset.Object().AddComponent<pan>();
  Step(10);
  // At this speed each frame adds 0.002, so ten frames give 0.02.
  EXPECT_NEAR(moving.material()->GetTextureOffset("_MainTex").x, 10 * 0.002f, 1e-6f);
  // This direct call comes on top of the ten frames, and the warning count below must still be
  // one.
  EXPECT_EQ(broken.move(), 0.0f);
  EXPECT_EQ(unset.sharedMaterials()[0], m_shared) << "no copy made for nothing";
  int warnings = 0;
  for (const std::string& line : m_logs.Texts(engine::LogLevel::Warning)) warnings += line.find("Speed") != std::string::npos;
  EXPECT_EQ(warnings, 1);
  EXPECT_TRUE(m_logs.HasContainingAll(engine::LogLevel::Warning, {"Sky", "Speed"}));
}

class ParticleTargetTest : public SceneComponentTest {
protected:
  /// A seeded burst from the origin, each particle living 1 s, in world space.
  engine::ParticleSystem& Sparkle() {
    SceneObject& o = SceneObject::Create("Sparkle");
    engine::ParticleSystem& ps = o.AddComponent<engine::ParticleSystem>();
    ps.SetSeed(7);
    ps.SetSimulationSpace(engine::ParticleSimulationSpace::World);
    ps.SetStartLifetime(1.0f);
    ps.SetStartSpeed(3.0f);
    // At 30 a second and a life of 1 s about 30 particles are alive at once, well above the 10 the
    // test asks for.
    ps.SetEmissionRate(30.0f);
    ps.Play();
    return ps;
  }
};

TEST_F(ParticleTargetTest, ParticlesReachTheTargetByTheEndOfTheirLifetime) {
  engine::ParticleSystem& ps = Sparkle();
  ParticleTarget& pull = ps.Object().AddComponent<ParticleTarget>();
  // The system simulates in world space too, so particle positions and the target's position can
  // be compared directly.
  pull.useWorldSpace = true;
  SceneObject& target = SceneObject::Create("Target");
  target.GetTransform().SetPosition({5, 2, 0});
  pull.targetTransform = engine::Ref<SceneObject>(target);
  Step(70);   // the first particles are at the end of their life
  std::vector<engine::Particle> live;
  ASSERT_GT(ps.GetParticles(live), 10);
  int old = 0;
  for (const engine::Particle& p : live) {
    const float age = p.startLifetime - p.remainingLifetime;
    const float distance = engine::Distance(p.position, target.GetTransform().Position());
    // The target is about 5.4 units from the origin, while a start speed of 3 covers only 3 units
    // in a whole life, so without the pull no particle could be this close.
    if (age > 0.95f) {
      ++old;
      EXPECT_LT(distance, 0.1f) << "age " << age;
    } else if (age < 0.2f) {
      EXPECT_GT(distance, 1.0f) << "age " << age;   // the young ones have barely been pulled
    }
  }
  // Keeps the loop from passing with no old particle seen. The window of 0.05 s at 30 a second
  // holds only one or two.
  EXPECT_GT(old, 0);
}

TEST_F(ParticleTargetTest, TheHerosParticleTargetAimsTheAttractorAtHimThroughTheContract) {
  SceneHeroStub& hero = Hero({-4, 1, 0});
  engine::ParticleSystem& ps = Sparkle();
  ParticleTarget& pull = ps.Object().AddComponent<ParticleTarget>();
  ps.Object().AddComponent<QuibParticleTarget>();
  Step();
  // The test never sets targetTransform itself, so the hero can only have come from the
  // QuibParticleTarget beside it.
  EXPECT_EQ(pull.targetTransform.Get(), &hero.Object());
}

}  // namespace
}  // namespace game::test
