/*
 * Places colliders around a SlamDetector and checks whom its two attacks reach. Attack breaks
 * blocks and hurts hit boxes within m_radius, with flags deciding which kinds count, and passes
 * the attacker along for credit. AttackQuib looks for the hero alone and logs how many colliders
 * it found. The stubs record each call, so a test can tell who was hit, by whom and how hard.
 */
#include "core/combat/slam_detector.h"

#include <gtest/gtest.h>

#include "core/combat/hit_box.h"
#include "core/contracts/i_npc.h"
#include "core/contracts/i_quib.h"
#include "core/contracts/i_smash_block.h"
#include "core/doodads/doodad.h"
#include "engine/core/scene/scene_object.h"
#include "engine/physics/box_collider.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/log_capture.h"

namespace game {
namespace {

using engine::LogLevel;

struct Enemy final : Doodad, INpc {};
struct Hero final : Doodad, IQuib {
  ICharacterController* characterController() const override { return nullptr; }
  engine::Transform& quibTransform() const override { return GetTransform(); }
  void TakeDamage(engine::Vec3 from, float amount) override {
    source = from;
    // Adds up over calls, so a second hit would show as 2 and not be hidden by the first.
    damage += amount;
  }
  engine::Vec3 source{};
  float damage = 0;
};
struct Block final : engine::Component, ISmashBlock {
  void StartSmash(IDoodad* by, int, float) override { smashedBy.push_back(by); }
  std::vector<IDoodad*> smashedBy;
};
// Records just as Block does but through IDevoBlock, the kind that breaks without
// m_destroySmashBlocks.
struct DevoBlock final : engine::Component, IDevoBlock {
  void StartSmash(IDoodad* by, int, float) override { smashedBy.push_back(by); }
  std::vector<IDoodad*> smashedBy;
};
struct Hits final : Trackable {
  void Got(IDoodad* by, float amount) { received.emplace_back(by, amount); }
  std::vector<std::pair<IDoodad*, float>> received;
};

class SlamDetectorTest : public engine::test::EngineTest {
protected:
  // The layer matters as much as the distance: the tests put blocks on 16, enemy hit boxes on 17
  // and the hero on 20.
  engine::SceneObject& Near(const char* name, engine::Vec3 at, int layer) {
    engine::SceneObject& o = m_engine.CreateObject(name);
    o.GetTransform().SetPosition(at);
    o.SetLayer(layer);
    o.AddComponent<engine::BoxCollider>().SetIsTrigger(true);
    return o;
  }
  SlamDetector& Slam(float radius) {
    SlamDetector& s = m_engine.CreateObject("slam").AddComponent<SlamDetector>();
    s.m_radius = radius;
    return s;
  }
};

TEST_F(SlamDetectorTest, BreaksBlocksAndHurtsBoxesCreditingTheAttacker) {
  Enemy& bomber = m_engine.CreateObject("bomber").AddComponent<Enemy>();
  Block& block = Near("block", {1, 0, 0}, 16).AddComponent<Block>();
  DevoBlock& devo = Near("devo", {-1, 0, 0}, 16).AddComponent<DevoBlock>();
  // Ten units out against a radius of 2, while the other targets lie one unit from the origin.
  Block& far = Near("far block", {10, 0, 0}, 16).AddComponent<Block>();
  Enemy& victim = m_engine.CreateObject("victim").AddComponent<Enemy>();
  HitBox& box = Near("box", {0, 1, 0}, 17).AddComponent<HitBox>();
  box.Init(&victim);
  HitBox& shielded = Near("shielded", {0, -1, 0}, 17).AddComponent<HitBox>();
  shielded.Init(&victim);
  // Set on this box only; it has the same owner, layer and distance as the other, so the flag
  // alone explains a different result.
  shielded.takeDamageFromDevoBlast = false;
  Hits hits;
  box.GotHit.Add(hits, &Hits::Got);
  // Both boxes report to one listener, so a single entry after the second attack means that just
  // one was hurt.
  shielded.GotHit.Add(hits, &Hits::Got);

  SlamDetector& slam = Slam(2);
  slam.Attack(&bomber);
  EXPECT_TRUE(block.smashedBy.empty()) << "without m_destroySmashBlocks only devolution blocks break";
  EXPECT_EQ(devo.smashedBy, std::vector<IDoodad*>{&bomber});
  EXPECT_TRUE(hits.received.empty()) << "m_damageEnemies is off";

  // With both flags on, the same slam is repeated. The block's list must then hold exactly one
  // entry, which also shows that the first attack left it alone.
  slam.m_destroySmashBlocks = true;
  slam.m_damageEnemies = true;
  slam.Attack(&bomber);
  EXPECT_EQ(block.smashedBy, std::vector<IDoodad*>{&bomber});
  EXPECT_TRUE(far.smashedBy.empty());
  ASSERT_EQ(hits.received.size(), 1u) << "the shielded box is untouched";
  EXPECT_EQ(hits.received[0], std::make_pair(static_cast<IDoodad*>(&bomber), 1.0f)) << "credited to the enemy";
}

TEST_F(SlamDetectorTest, AttackQuibHurtsOnlyAHeroInRangeAndLogsTheCount) {
  engine::SceneObject& h = Near("hero", {1, 0, 0}, 20);
  Hero& hero = h.AddComponent<Hero>();
  Enemy& bomber = m_engine.CreateObject("bomber").AddComponent<Enemy>();
  // The bomber stands five units from the origin, outside the radius. The hero is still hurt, so
  // range is measured from the slam, and the source it receives is the attacker's position, not
  // the slam's.
  bomber.GetTransform().SetPosition({3, 4, 0});
  SlamDetector& slam = Slam(2);
  {
    engine::test::LogCapture log;
    slam.AttackQuib(&bomber);
    EXPECT_FLOAT_EQ(hero.damage, 1);
    EXPECT_EQ(hero.source, engine::Vec3(3, 4, 0));
    EXPECT_TRUE(log.HasContaining(LogLevel::Info, " Slam Attack found 1 colliders when attacking quib."));
  }
  // Moves the hero from one unit away to five, beyond the radius of 2. The attack must still log
  // its count, now 0, and the damage stays at the 1 from before.
  h.GetTransform().SetPosition({5, 0, 0});
  engine::test::LogCapture log;
  slam.AttackQuib(&bomber);
  EXPECT_FLOAT_EQ(hero.damage, 1) << "out of range";
  EXPECT_TRUE(log.HasContaining(LogLevel::Info, " Slam Attack found 0 colliders when attacking quib."));
}

}  // namespace
}  // namespace game
