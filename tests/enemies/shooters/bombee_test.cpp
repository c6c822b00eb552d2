// The Bombee: its range, its trigger-timed volleys and the beat that carries a long frame's surplus.
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "engine/fsm/fsm.h"
#include "tests/enemies/shooters/shooter_fixture.h"

namespace game {
namespace {

class BombeeTest : public test::ShooterTest {
protected:
  static std::string Attack(int count, float between, const char* tag = "shoot") {
    return std::string(R"({"type": "BombeeAttackAction", "fields": {"m_consecutiveAttacks": )") + std::to_string(count) +
           R"(, "m_timeBetweenAttacks": )" + std::to_string(between) + R"(, "m_attackEventTag": ")" + tag +
           R"(", "m_projectileSpeed": 0, "m_projectileTemplate": {"var": "shot"}}})";
  }
};

TEST_F(BombeeTest, TheHeroIsInRangeOnlyCloserThanTheRangeAndMoreThanThirtyDegreesOffItsVertical) {
  const float r = 3.14159265f / 180.0f;
  struct Case {
    const char* name;
    engine::Vec2 offset;
    bool inRange;
  };
  const Case cases[] = {
      {"straight above", {0, 3}, false},
      {"at 30 degrees from vertical", {4 * std::sin(30 * r), 4 * std::cos(30 * r)}, false},
      {"at 31 degrees from vertical", {4 * std::sin(31 * r), 4 * std::cos(31 * r)}, true},
      {"below, close", {0, -2}, true},
      {"on the Bombee", {0, 0}, false},
      {"just inside the range", {7.99f, 0}, true},
      {"at the range", {8, 0}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::HeroAtPoint& hero = MakeHeroAt(engine::Vec2{4, 4} + c.offset);
    Npc& npc = Shooter(Attack(1, 0.1f));
    Go(npc);
    Wait(1.0f);
    EXPECT_EQ(Shots().size(), c.inRange ? 1u : 0u);
    EXPECT_EQ(StateOf(npc), c.inRange ? "FINISHED" : "Run");
    for (Projectile* s : Shots()) engine::Destroy(&s->Object());
    engine::Destroy(&npc.Object());
    engine::Destroy(&hero.Object());
    Step();
  }
}

TEST_F(BombeeTest, AVolleyOfTriggerTimedShotsFiresEveryShotTheLastAfterTheStateHasFinished) {
  MakeHeroAt({9, 4});
  Npc& npc = Shooter(Attack(3, 0.6f));
  Go(npc);
  while (StateOf(npc) == "Run") Step();
  EXPECT_EQ(Shots().size(), 2u);
  std::vector<std::string>& calls = ArtCalls(npc);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "Play(attack)"), 3);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "Queue(idle)"), 3);
  Wait(0.5f);
  EXPECT_EQ(Shots().size(), 3u);
  // Nothing is pending now: the rig's later triggers fire nothing for a state that is over.
  Wait(2.0f);
  EXPECT_EQ(Shots().size(), 3u);
}

TEST_F(BombeeTest, AMachineStoppedWithAShotPendingLeavesNothingOnTheRig) {
  MakeHeroAt({9, 4});
  Npc& npc = Shooter(Attack(1, 0.05f));
  Go(npc);
  Step(4);   // the attack has started; its trigger is still ahead
  ASSERT_EQ(StateOf(npc), "FINISHED");
  ASSERT_EQ(Shots().size(), 0u);
  MachineOf(npc).SetEnabled(false);
  Wait(1.0f);
  EXPECT_EQ(Shots().size(), 0u);
}

TEST_F(BombeeTest, ALongFrameCarriesItsSurplusIntoTheNextAttack) {
  MakeHeroAt({9, 4});
  Npc& npc = Shooter(Attack(2, 0.2f, ""), {4, 4}, false);   // no rig, no tag: each shot leaves at once
  Go(npc);
  Step(1, 0.3);   // one long frame: the first attack, 0.1 s over
  EXPECT_EQ(Shots().size(), 1u);
  Step(1, 0.06);
  EXPECT_EQ(Shots().size(), 1u);
  Step(1, 0.06);   // the second attack comes 0.2 s after the first was due, not after it came
  EXPECT_EQ(Shots().size(), 2u);
  EXPECT_EQ(StateOf(npc), "FINISHED");
}

TEST_F(BombeeTest, WithoutAProjectileTemplateTheVolleyRunsAndFiresNothing) {
  engine::test::LogCapture log;
  MakeHeroAt({9, 4});
  Npc& npc = Shooter(R"({"type": "BombeeAttackAction", "fields": {"m_consecutiveAttacks": 2,
      "m_timeBetweenAttacks": 0.1, "m_projectileSpeed": 5}})", {4, 4}, false);
  Go(npc);
  Wait(0.5f);
  EXPECT_EQ(StateOf(npc), "FINISHED");
  EXPECT_EQ(Shots().size(), 0u);
  EXPECT_EQ(CountContaining(log, engine::LogLevel::Error, "} Bombee projectile template is not set up properly."), 1);
}

/// The idle Bombee, drawn by the fixture's bone art so that it can be on screen or off it.
class BombeeIdleTest : public BombeeTest {
protected:
  Npc& IdleBombee(const char* fields) {
    Options o;
    o.at = {4, 4};
    o.graph = ShooterGraph(std::string(R"({"type": "BombeeIdleAction", "fields": )") + fields + "}");
    Npc& npc = MakeEnemy<Npc>(o);
    Step();
    return npc;
  }
};

TEST_F(BombeeIdleTest, ItWaitsItsMinimumThenEndsOnlyOnScreenWithTheHeroInRange) {
  struct Case {
    const char* name;
    engine::Vec2 hero;
    bool onScreen;
    bool ends;
  };
  const Case cases[] = {
      {"in range, on screen", {8, 4}, true, true},
      {"beyond the range", {13, 4}, true, false},
      {"straight above it", {4, 7}, true, false},
      {"off screen", {8, 4}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_camera->box = engine::Bounds{{c.onScreen ? 4.0f : 40.0f, 4, 0}, {20, 12, 1}};
    test::HeroAtPoint& hero = MakeHeroAt(c.hero);
    Npc& npc = IdleBombee(R"({"m_minimumIdleTime": 0.5})");
    Go(npc);
    Wait(0.4f);
    EXPECT_EQ(StateOf(npc), "Run") << "not before its minimum";
    Wait(0.3f);
    EXPECT_EQ(StateOf(npc), c.ends ? "FINISHED" : "Run");
    engine::Destroy(&npc.Object());
    engine::Destroy(&hero.Object());
    Step();
  }
}

TEST_F(BombeeIdleTest, WithoutAMinimumTimeItSaysSoAndEndsAtOnceStillSettlingOnZeroAndIdling) {
  engine::test::LogCapture log;
  MakeHeroAt({13, 4});   // out of range: only the missing time ends it
  Npc& npc = IdleBombee("{}");
  engine::Vec3 at = npc.GetTransform().Position();
  at.z = 2.0f;
  npc.GetTransform().SetPosition(at);
  Go(npc);
  Step();
  EXPECT_EQ(StateOf(npc), "FINISHED");
  EXPECT_EQ(CountContaining(log, engine::LogLevel::Error, "} Minimum Idle Time for Bombee is not set properly."), 1);
  EXPECT_EQ(npc.GetTransform().Position().z, 0.0f);
}

}  // namespace
}  // namespace game
