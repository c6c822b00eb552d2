// The goboom: how a blow bats it away or drops it, its fuse, and its burst.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/combat/slam_detector.h"
#include "hero/quib.h"
#include "hero/quib_movement_controller.h"
#include "tests/enemies/actions/enemy_action_fixture.h"

namespace game {
namespace {

class GoboomActionsTest : public test::EnemyActionTest {
protected:
  /// The hero at `level` and `x`, attacking sideways or not, as his strike actions say in his machine.
  Quib& Hero(int level, float x, bool attackingHorizontally) {
    Quib& hero = Spawn(level, x);
    engine::fsm::Variable* v = hero.quibMovementController()->movementFsm()->FindVariable("quibIsAttackingHorizontally");
    EXPECT_NE(v, nullptr);
    if (v != nullptr) v->Set<bool>(attackingHorizontally);
    return hero;
  }
  /// "Run" holds `actions`; "launch" leads to a launch that ends in "Landed", "drop" to "Dropped".
  std::string HitGraph() {
    const std::string name = "goboom " + std::to_string(++m_graphs);
    engine::fsm::FsmRuntime::Current().Library().AddText(name, R"({"start": "Init",
        "globals": {"START": "Idle", "go": "Run", "death": "Dead"},
        "states": [{"name": "Init"}, {"name": "Idle"}, {"name": "Dead", "ignoreGlobals": true},
                   {"name": "Run", "actions": [{"type": "GoboomGetHitAction"}],
                    "on": {"launch": "Launch", "drop": "Dropped"}},
                   {"name": "Launch", "actions": [{"type": "GoboomLaunchAction"}], "on": {"FINISHED": "Landed"}},
                   {"name": "Landed"}, {"name": "Dropped"}]})");
    return name;
  }
  /// The goboom's blast of `radius` under its combat object.
  static SlamDetector& Blast(Npc& npc, float radius) {
    engine::SceneObject& o = engine::SceneObject::Create("Blast", &npc.combatController()->Object());
    SlamDetector& blast = o.AddComponent<SlamDetector>();
    blast.m_radius = radius;
    return blast;
  }
};

TEST_F(GoboomActionsTest, AHorizontalWeaponBlowBatsItAwayFromTheHeroAnyOtherDropsIt) {
  struct Case {
    const char* name;
    int level;
    bool horizontally;
    float heroX;
    const char* state;
    float vx;
  };
  const Case cases[] = {
      {"batted from its left", 3, true, 1, "Launch", 25},
      {"batted from its right", 3, true, 7, "Launch", -25},
      {"struck from above with the weapon", 3, false, 1, "Dropped", 0},
      {"struck sideways without the weapon", 1, true, 1, "Dropped", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Quib& hero = Hero(c.level, c.heroX, c.horizontally);
    Options o;
    o.at = {4, 3};
    o.graph = HitGraph();
    Npc& npc = MakeEnemy<Npc>(o);
    Step();
    Go(npc);
    Step();
    EXPECT_EQ(StateOf(npc), c.state);
    // Struck once, it takes and deals no more hits.
    EXPECT_FALSE(npc.hitBox()->isEnabled());
    EXPECT_FALSE(npc.combatController()->isEnabled());
    if (c.vx != 0.0f) {
      EXPECT_FLOAT_EQ(VelocityOf(npc).x, c.vx);
      EXPECT_GT(VelocityOf(npc).y, 9.0f);
      EXPECT_LE(VelocityOf(npc).y, 10.0f);
    }
    engine::Destroy(&npc.Object());
    engine::Destroy(&hero.Object());
    Step();
  }
}

TEST_F(GoboomActionsTest, ABattedGoboomFlyingUnderGravityEndsItsFlightAtTheFirstWall) {
  Hero(3, 1, true);
  Box("wall", {8, 4, 0}, {1, 8, 1}, 10);
  Options o;
  o.at = {4, 3};
  o.graph = HitGraph();
  Npc& npc = MakeEnemy<Npc>(o);
  Step();
  Go(npc);
  ASSERT_TRUE(StepUntil([&] { return StateOf(npc) == "Landed"; }, 60));
  EXPECT_LT(At(npc).x, 8.0f);
  EXPECT_EQ(VelocityOf(npc).x, 0.0f);
}

TEST_F(GoboomActionsTest, ItHomesInAndSendsExplodeOnceItsDeathDelayHasPassed) {
  MakeHeroAt({-4, 1});
  Options o;
  o.at = {4, 4};
  // The fixture's row gives it speed 2.5 and a death delay of 0.5 s.
  Npc& npc = RunEnemy(R"({"type": "GoboomMovementAction"})", {"explode"}, o);
  test::MachineJournal().clear();
  Wait(0.45f);
  EXPECT_TRUE(test::MachineJournal().empty());
  EXPECT_NEAR(VelocityOf(npc).Length(), 2.5f, 1e-4f);
  EXPECT_LT(VelocityOf(npc).x, 0.0f);
  EXPECT_LT(VelocityOf(npc).y, 0.0f);   // no gravity: straight at him
  Wait(0.1f);
  EXPECT_EQ(test::MachineJournal(), (std::vector<std::string>{"explode"}));
  EXPECT_EQ(VelocityOf(npc).x, 0.0f);   // the state it left stopped it
}

TEST_F(GoboomActionsTest, ItsBurstHurtsTheHeroByOneOnlyInsideItsRadiusAndCountsAsHisKill) {
  struct Case {
    float heroX;
    float health;
  };
  for (const Case& c : {Case{3, -1}, Case{-2, 0}}) {
    SCOPED_TRACE(c.heroX);
    Quib& hero = Spawn(1, c.heroX);
    Wait(hero.m_invulnerabilityTime + 0.1f);   // past his grace after arriving
    const float before = Health();
    engine::test::LogCapture log;
    Options o;
    o.at = {4, 1};
    Npc& npc = RunEnemy(R"({"type": "GoboomExplodeAction"})", {}, o, {}, [](Npc& n) { Blast(n, 2); });
    Step(2);
    EXPECT_FLOAT_EQ(Health() - before, c.health);
    EXPECT_EQ(CountContaining(log, engine::LogLevel::Info, "Enemy killed by Quib: Bombee"), 1);
    EXPECT_EQ(m_loot->drops.size(), 1u);
    m_loot->drops.clear();
    engine::Destroy(&npc.Object());
    engine::Destroy(&hero.Object());
    Step();
  }
}

TEST_F(GoboomActionsTest, ABurstWithoutABlastIsOneErrorAndStillItsDeath) {
  MakeHeroAt({-4, 1});
  engine::test::LogCapture log;
  Npc& npc = RunEnemy(R"({"type": "GoboomExplodeAction"})", {}, Options{});
  Step(2);
  EXPECT_EQ(CountContaining(log, engine::LogLevel::Error, "GoboomExplodeAction"), 1);
  EXPECT_EQ(StateOf(npc), "Dead");
}

}  // namespace
}  // namespace game
