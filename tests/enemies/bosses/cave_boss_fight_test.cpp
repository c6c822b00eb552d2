// The whole cave boss fight on its shipped template and graph, in a small arena with its own darkness:
// hits injected at set times carry it through its first half, the exact-half hit that darkens the room
// and calls the minions, the wait for their deaths, the second half's count to the stalactites and its
// death, with the darkness manager's one error line and no other; and the real hero, who can neither
// strike nor bounce on the boss while its minions fight.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/combat/health_controller.h"
#include "core/combat/hit_box.h"
#include "core/controllers/base_controller.h"
#include "enemies/bosses/cave/cave_boss_npc.h"
#include "enemies/bosses/cave/cave_boss_stalactite.h"
#include "enemies/core/fsm_object_variables_parameter.h"
#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "objects/tiles/darkness_manager.h"
#include "tests/enemies/shipped_enemy_fixture.h"
#include "tests/support/log_capture.h"

namespace game {
namespace {

class CaveBossFightTest : public test::ShippedEnemyTest {
protected:
  CaveBossFightTest() {
    engine::SceneObject& camera = engine::SceneObject::Create("Main Camera");
    camera.SetTag("MainCamera");
    camera.GetTransform().SetPosition({0, 5, -10});
    auto& lens = camera.AddComponent<engine::Camera>();
    lens.SetOrthographic(true);
    lens.SetOrthographicSize(10);
  }

  /// The arena's corners, stalactite points and minion points as the placement hands them over.
  FsmObjectVariablesParameter& Arena() {
    engine::SceneObject& placement = m_engine.CreateObject("CaveBossPlacement");
    auto& parameter = placement.AddComponent<FsmObjectVariablesParameter>();
    const std::vector<std::pair<const char*, engine::Vec2>> points = {
        {"topLeft", {-8, 10}},      {"topRight", {8, 10}},      {"bottomLeft", {-8, 4}},
        {"bottomRight", {8, 4}},    {"stalactite1", {-4, 13}},  {"stalactite2", {0, 13}},
        {"stalactite3", {4, 13}},   {"minionLeft", {-6, 1}},    {"minionRight", {6, 1}}};
    for (const auto& [name, at] : points)
      parameter.m_variables.push_back({name, engine::Ref<engine::SceneObject>(&Point(name, at))});
    return parameter;
  }

  /// Steps frames, noting each state the boss's machine enters while the boss is there (its death
  /// destroys it).
  bool RunUntil(const std::function<bool()>& done, int frames) {
    return StepUntil([&] {
      if (CaveBossNpc* boss = m_boss.Get()) {
        const std::string& state = StateOf(*boss);
        if (m_states.empty() || m_states.back() != state) m_states.push_back(state);
      }
      return done();
    }, frames);
  }
  std::string Trail() const {
    std::string out;
    for (const std::string& s : m_states) out += s + " ";
    return out;
  }
  bool Visited(const char* state) const { return std::find(m_states.begin(), m_states.end(), state) != m_states.end(); }
  static void Hit(CaveBossNpc& boss, int times) {
    for (int i = 0; i < times; ++i) boss.TakeDamage(engine::Vec2{0, 0}, 1.0f);
  }
  static std::vector<CaveBossMinionNpc*> Minions() {
    return engine::Engine::Current().Scenes().FindComponents<CaveBossMinionNpc>();
  }

  /// The boss of the shipped template in the arena with its darkness, flying and firing.
  CaveBossNpc& PlaceBoss() {
    engine::SceneObject& darkness = m_engine.CreateObjectAsleep("Darkness");
    darkness.AddComponent<DarknessManager>();
    m_engine.WakeTree(darkness);
    FsmObjectVariablesParameter& arena = Arena();
    std::vector<DoodadParameters*> parameters{&arena};
    auto& boss = dynamic_cast<CaveBossNpc&>(Place("bosses/CaveBoss", {6, 8}, &parameters));
    m_boss = engine::Ref<CaveBossNpc>(&boss);
    return boss;
  }

  /// Drops the hero onto the boss's back on the side away from its bulb, whose own box hurts him.
  void DropHeroOnto(CaveBossNpc& boss) {
    const BaseController& body = *boss.movementController()->controller();
    const float bulbSide = boss.hitBox()->GetTransform().Position().x > At(boss).x ? 1.0f : -1.0f;
    HeroController().SetPosition({At(boss).x - bulbSide * 0.6f, At(boss).y + body.height() * 0.5f + 0.5f + 0.5f});
  }

  engine::Ref<CaveBossNpc> m_boss;
  std::vector<std::string> m_states;
};

TEST_F(CaveBossFightTest, TheFightRunsThroughBothHalvesAndTheMinionsToItsEnd) {
  engine::test::LogCapture log;
  CaveBossNpc& boss = PlaceBoss();

  // The opening: dimmed to 0.6, popped onto its top right corner, then flying and firing.
  ASSERT_TRUE(RunUntil([&] { return Visited("Fan"); }, 600));
  EXPECT_NEAR(DarknessManager::instance()->alpha(), 0.6f, 1e-4f);
  // Pop and the phase test pass within the frame they are entered; the flight is seen.
  for (const char* state : {"Init", "Reposition"}) EXPECT_TRUE(Visited(state)) << state;

  // Three hits keep it in its first half; the fourth lands on exactly half.
  Hit(boss, 3);
  ASSERT_TRUE(RunUntil([&] { return StateOf(boss) == "Reposition" || StateOf(boss) == "Fan"; }, 120));
  EXPECT_FALSE(Visited("Minions"));
  Hit(boss, 1);
  ASSERT_TRUE(RunUntil([&] { return Visited("MinionsFighting"); }, 60)) << Trail();
  EXPECT_FLOAT_EQ(DarknessManager::instance()->alpha(), 1.0f);
  ASSERT_EQ(Minions().size(), 2u);
  // The second half waits while a minion fights.
  RunUntil([] { return false; }, 120);
  EXPECT_FALSE(Visited("Count"));
  for (CaveBossMinionNpc* minion : Minions()) minion->StartDeath(true);
  ASSERT_TRUE(RunUntil([&] { return Visited("Brighten"); }, 120)) << Trail();

  // Every third attack of the second half brings the stalactites down.
  ASSERT_TRUE(RunUntil([&] { return Visited("AfterDrop"); }, 60 * 30)) << Trail();
  EXPECT_EQ(boss.attackCountSincePhase2, 3);
  EXPECT_TRUE(Visited("FanWide"));
  EXPECT_EQ(engine::Engine::Current().Scenes().FindComponents<CaveBossStalactite>().size(), 3u);

  Hit(boss, 4);
  EXPECT_TRUE(boss.isDying());
  RunUntil([] { return false; }, 120);
  EXPECT_TRUE(log.Has(engine::LogLevel::Info, "Enemy killed by Quib: CaveBoss"));
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
  EXPECT_EQ(CountContaining(log, engine::LogLevel::Error, "DarknessManager"), 1);
}

// The wait for the minions holds against the hero's own attacks, not only against the graph's "getHit":
// a bounce on the boss's back or a strike on its bulb in that time would take its second half's health
// before that half has begun.
TEST_F(CaveBossFightTest, WhileItsMinionsFightTheHeroCanNeitherBounceOnNorStrikeTheBoss) {
  engine::test::LogCapture log;
  Spawn(1, -9.0f, 0.0f, 1);
  CaveBossNpc& boss = PlaceBoss();
  const HealthController& health = *boss.healthController();
  ASSERT_TRUE(RunUntil([&] { return Visited("Fan"); }, 600));
  Hit(boss, 4);
  ASSERT_TRUE(RunUntil([&] { return StateOf(boss) == "MinionsFighting"; }, 60)) << Trail();
  PastSetUpGrace();
  ASSERT_EQ(StateOf(boss), "MinionsFighting");

  DropHeroOnto(boss);
  RunUntil([] { return false; }, 40);
  EXPECT_FALSE(log.HasContaining(engine::LogLevel::Info, "Quib bounced on CaveBoss"));
  EXPECT_FLOAT_EQ(health.currentHealth(), 4.0f);
  EXPECT_FALSE(boss.hitBox()->isEnabled());

  // Once they are down the boss can be struck and bounced on again: the bounce lands while it brightens.
  for (CaveBossMinionNpc* minion : Minions()) minion->StartDeath(true);
  ASSERT_TRUE(RunUntil([&] { return StateOf(boss) == "Brighten"; }, 120)) << Trail();
  EXPECT_TRUE(boss.hitBox()->isEnabled());
  Wait(0.6f);   // past the hero's contact immunity from the first drop, within the 1 s fade
  ASSERT_EQ(StateOf(boss), "Brighten");
  DropHeroOnto(boss);
  EXPECT_TRUE(RunUntil([&] { return log.HasContaining(engine::LogLevel::Info, "Quib bounced on CaveBoss"); }, 30));
  EXPECT_FLOAT_EQ(health.currentHealth(), 3.0f);
}

}  // namespace
}  // namespace game
