// The shipped fireball over a real lava pool: its warning shows where its leap breaks the surface for half
// a second of game time, stays where it was without lava to mark, and one warning and one hit hook
// serve the fireball through every trip to the pool and back.
#include <cmath>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "core/base/pool/template_pool.h"
#include "core/combat/health_controller.h"
#include "core/combat/hit_box.h"
#include "core/doodads/doodad_parameter_components.h"
#include "enemies/jumpers/fireball_npc.h"
#include "engine/core/data/instantiate.h"
#include "engine/core/data/template_asset.h"
#include "engine/core/resources/resource_cache.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/render/particle_system.h"
#include "objects/liquids/lava.h"
#include "tests/enemies/actions/enemy_action_fixture.h"

namespace game {
namespace {

class FireballTest : public test::EnemyActionTest {
protected:
  FireballTest() {
    const std::string data = QUIB_CONTENT_DIR_DEFAULT;
    m_stats->m_defaultNpcStats = Table(test::ReadFile(data + "/resources/tables/npc_stats.json"),
                                       "resources/tables/npc_stats.json");
    engine::fsm::FsmRuntime::Current().Library().AddText("enemy_fireball",
                                                         test::ReadFile(data + "/graphs/enemy_fireball.json"));
    m_holder.SetActive(false);
    engine::SceneObject* prototype = engine::Instantiate(Load("templates/enemies/Fireball.json"), &m_holder);
    m_prototype = prototype != nullptr ? prototype->GetComponent<FireballNpc>() : nullptr;
  }

  static engine::AssetRef<engine::TemplateAsset> Load(const std::string& path) {
    auto asset = engine::ResourceCache::Current()->LoadFile<engine::TemplateAsset>(path);
    EXPECT_TRUE(asset) << path;
    return asset;
  }

  /// A lava pool whose surface lies at `surface`, from x 12 to 20, 4 deep, initialised as a room does. The
  /// surface strip, which belongs to the world's water, is left out: the fireball reads only the box.
  Lava& LavaPool(float surface) {
    engine::SceneObject& o = m_engine.CreateObjectAsleep("Lava");
    o.GetTransform().SetPosition({12, surface - 4, 0});
    o.AddComponent<engine::BoxCollider>();
    Lava& lava = o.AddComponent<Lava>();
    lava.width = 8;
    lava.height = 4;
    m_engine.WakeTree(o);
    lava.OnInit(nullptr);
    return lava;
  }

  /// A fireball out of the pool at (x, y), leaping `distance` along x; its first warning step has run.
  FireballNpc& Launch(float x, float y, float distance = 0.0f) {
    auto* fireball = static_cast<FireballNpc*>(TemplatePool::Get(m_prototype, {x, y, 0}));
    m_distance.m_distance = distance;
    m_parameters = {&m_distance};
    fireball->OnInit(&m_parameters);
    return *fireball;
  }

  static engine::Vec3 WarningAt(FireballNpc& f) { return f.fireballWarningInstance.Get()->GetTransform().Position(); }
  static bool Emitting(FireballNpc& f) {
    for (const engine::Ref<engine::ParticleSystem>& p : f.particleSystems)
      if (!p.Get()->isEmitting()) return false;
    return true;
  }

  engine::SceneObject& m_holder = m_engine.CreateObject("Templates");
  FireballNpc* m_prototype = nullptr;
  HorizontalDistanceParameter& m_distance = m_engine.CreateObject("Placement").AddComponent<HorizontalDistanceParameter>();
  std::vector<DoodadParameters*> m_parameters;
};

TEST_F(FireballTest, TheBreakTimeIsTheRisingMomentTheLeapFirstReachesTheSurface) {
  const float g = std::fabs(engine::Physics::Gravity().y);
  struct Case {
    float speed, rise;
    std::optional<float> time;
  } cases[] = {
      {10.0f, 0.0f, 0.0f},                                              // at the surface: at once
      {10.0f, 2.0f, (10.0f - std::sqrt(100.0f - 4.0f * g)) / g},       // deeper: on the way up, not down
      {std::sqrt(2.0f * 3.0f * g), 3.0f, std::sqrt(6.0f * g) / g},      // just reaching it: at the top
      {2.0f, 3.0f, std::nullopt},                                       // too low a leap never gets there
      {0.0f, 1.0f, std::nullopt},                                       // no leap at all
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "speed " << c.speed << " rise " << c.rise);
    const std::optional<float> t = FireballBreakTime(c.speed, c.rise);
    ASSERT_EQ(t.has_value(), c.time.has_value());
    if (t) {
      EXPECT_NEAR(*t, *c.time, 1e-3f);
    }
  }
}

TEST_F(FireballTest, TheWarningMarksWhereAnArcBreaksTheSurfaceForHalfAGameSecond) {
  ASSERT_NE(m_prototype, nullptr);
  engine::test::LogCapture log;
  LavaPool(-1.0f);
  FireballNpc& fireball = Launch(14, -3, 4);
  ASSERT_NE(fireball.fireballWarningInstance.Get(), nullptr);
  EXPECT_EQ(fireball.fireballWarningInstance.Get()->GetTransform().Parent(), nullptr) << "left behind on the lava";
  ASSERT_EQ(fireball.particleSystems.size(), 2u);
  EXPECT_TRUE(Emitting(fireball));

  // Launched at V it breaks the surface 2 up on its way up, having drifted vx·t along its arc.
  const float g = std::fabs(engine::Physics::Gravity().y);
  const float v = std::sqrt(12.0f * g);
  const float t = (v - std::sqrt(v * v - 4.0f * g)) / g;
  const float vx = 4.0f * 0.5f * g / v;
  EXPECT_NEAR(WarningAt(fireball).x, 14.0f + vx * t, 1e-3f);
  EXPECT_NEAR(WarningAt(fireball).y, -1.0f, 1e-3f);

  // Game time, not frames: a paused second does not use the warning up.
  Step(12);
  SetPaused(true);
  Step(60);
  SetPaused(false);
  EXPECT_TRUE(Emitting(fireball));
  Step(12);
  EXPECT_TRUE(Emitting(fireball));
  Step(12);
  EXPECT_FALSE(Emitting(fireball));
  for (const std::string& line : log.Texts(engine::LogLevel::Error)) ADD_FAILURE() << line;
  for (const std::string& line : log.Texts(engine::LogLevel::Warning)) ADD_FAILURE() << line;
}

TEST_F(FireballTest, WithoutLavaBelowTheWarningStaysWhereItWasMade) {
  ASSERT_NE(m_prototype, nullptr);
  FireballNpc& fireball = Launch(30, 2, 4);
  Step(10);
  EXPECT_NEAR(WarningAt(fireball).x, 30.0f, 1e-4f);
  EXPECT_NEAR(WarningAt(fireball).y, 2.0f, 1e-4f);
}

TEST_F(FireballTest, AReusedFireballKeepsItsOneWarningAndTakesEachHitOnce) {
  ASSERT_NE(m_prototype, nullptr);
  LavaPool(-1.0f);
  FireballNpc& fireball = Launch(14, -3);
  engine::SceneObject* warning = fireball.fireballWarningInstance.Get();
  Step(2);

  fireball.DestroyNpc();
  EXPECT_EQ(warning->GetTransform().Parent(), &fireball.GetTransform()) << "it rides back into the pool";
  Step(10);
  ASSERT_TRUE(TemplatePool::IsInPool(&fireball));

  FireballNpc& again = Launch(16, -3);
  ASSERT_EQ(&again, &fireball);
  EXPECT_EQ(again.fireballWarningInstance.Get(), warning);
  EXPECT_EQ(warning->GetTransform().Parent(), nullptr);
  EXPECT_NEAR(WarningAt(again).x, 16.0f, 1e-4f) << "a vertical hop breaks the surface right above it";
  EXPECT_TRUE(Emitting(again));

  again.hitBox()->DispatchGotHit(nullptr, 0.25f);
  EXPECT_FLOAT_EQ(again.healthController()->currentHealth(), 0.75f);
}

}  // namespace
}  // namespace game
