// The shipped spikes over the code-built hero: a touch hurts him from the spikes' side, standing in them
// hurts him again once his invulnerability has run out, and the trigger stays live for the next touch.
#include <string>

#include <gtest/gtest.h>

#include "engine/core/app/application.h"
#include "engine/core/data/instantiate.h"
#include "engine/core/resources/resource_cache.h"
#include "engine/fsm/variable.h"
#include "engine/physics/register_physics_types.h"
#include "engine/render/register_render_types.h"
#include "engine/sprite/register_sprite_types.h"
#include "objects/hazards/spikes.h"
#include "objects/register_objects_types.h"
#include "tests/hero/quib_fixture.h"

namespace game {
namespace {

class SpikesTest : public test::QuibTest {
protected:
  SpikesTest() {
    m_engine.App().GetState().contentPath = QUIB_CONTENT_DIR_DEFAULT;
    engine::TypeRegistry& registry = m_engine.Service<engine::TypeRegistry>();
    engine::RegisterPhysicsTypes(registry);
    engine::RegisterRenderTypes(registry);
    engine::RegisterSpriteTypes(registry);
    RegisterObjectsTypes(registry);
  }

  /// The shipped spikes template placed with its top at (x, 0.5), on the floor, and initialised as a
  /// placement initialises it.
  Spikes& PlaceSpikes(float x) {
    const auto asset = engine::ResourceCache::Current()->LoadFile<engine::TemplateAsset>("templates/objects/spikes.json");
    engine::SceneObject* object = engine::Instantiate(asset.Get(), engine::Vec3{x, 0.5f, 0.0f}, engine::Quat{});
    EXPECT_NE(object, nullptr);
    Spikes* spikes = object->GetComponent<Spikes>();
    EXPECT_NE(spikes, nullptr);
    spikes->OnInit(nullptr);
    return *spikes;
  }

  engine::Vec3 HitVector() { return Machine().FindVariable("quibVelocity")->Get<engine::Vec3>(); }
};

TEST_F(SpikesTest, ATouchHurtsTheHeroFromTheSpikesSide) {
  struct Case {
    const char* side;
    float spikesX;
    float expectedSign;   // of the hit vector's x: from the spikes to the hero
  };
  const Case cases[] = {{"spikes on his right", 0.5f, -1.0f}, {"spikes on his left", -0.5f, 1.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.side);
    MakeQuib(1, 3);
    PastSetUpGrace();
    Spikes& spikes = PlaceSpikes(c.spikesX);
    EXPECT_EQ(spikes.Object().Layer(), 12);
    Step(3);
    EXPECT_FLOAT_EQ(Health(), 2.0f);
    EXPECT_EQ(Machine().ActiveStateName(), "Hit");
    EXPECT_GT(HitVector().x * c.expectedSign, 0.0f);
    engine::DestroyNow(spikes.Object());
    engine::DestroyNow(m_quib->Object());
  }
}

TEST_F(SpikesTest, StandingInThemHurtsAgainOnlyOnceTheInvulnerabilityIsOver) {
  MakeQuib(3, 3);
  PastSetUpGrace();
  Spikes& spikes = PlaceSpikes(0.5f);
  Step(3);
  ASSERT_FLOAT_EQ(Health(), 4.0f);
  EXPECT_TRUE(spikes.GetComponent<engine::Collider>()->IsEnabled()) << "repeatable: still live after the touch";

  Wait(1.4f);
  EXPECT_FLOAT_EQ(Health(), 4.0f) << "still invulnerable";
  Wait(0.2f);
  EXPECT_FLOAT_EQ(Health(), 3.0f) << "hurt again without leaving them";
  Wait(1.4f);
  EXPECT_FLOAT_EQ(Health(), 3.0f);
  Wait(0.2f);
  EXPECT_FLOAT_EQ(Health(), 2.0f);
}

}  // namespace
}  // namespace game
