// The enemy's shots: aimed singles, fans, rings, orbiting rings and four-way bursts, read back from the
// projectiles the real pool hands out.
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "core/base/pool/template_pool.h"
#include "core/projectiles/orbiting_projectile.h"
#include "core/projectiles/projectile.h"
#include "engine/physics/rigidbody.h"
#include "tests/enemies/actions/enemy_action_fixture.h"

namespace game {
namespace {

// The enemy hangs under a room object, and the two kinds of shot are looked for in different
// places: plain shots under the room, orbiting ones under the enemy they circle. Each test returns
// shots to the pool before it counts a new volley, so that old ones are not counted again.
class ShootingActionsTest : public test::EnemyActionTest {
protected:
  ShootingActionsTest() {
    m_shot = &Template<Projectile>("Shot");
    m_orb = &Template<OrbitingProjectile>("Orb");
    m_roomObject = &m_engine.CreateObject("Room");
  }

  /// An inactive projectile template with a body, as the pool copies it.
  template <class T>
  T& Template(const char* name) {
    engine::SceneObject& o = m_engine.CreateObjectAsleep(name);
    // Switched off before the tree is woken, so the template itself never takes part as a live
    // projectile.
    o.SetActive(false);
    engine::Rigidbody& body = o.AddComponent<engine::Rigidbody>();
    // With a kinematic body and no gravity, a shot moves only by the velocity it was given; the
    // tests that read starting places rely on speedless shots staying put.
    body.SetIsKinematic(true);
    body.SetUseGravity(false);
    T& shot = o.AddComponent<T>();
    m_engine.WakeTree(o);
    return shot;
  }

  /// The fixture enemy at (4, 4) under the room object, with the object variables "shot", "orb", "point"
  /// (a spawn point at (4, 5)) and "plain" (an object without a projectile) filled in; it fires on Go.
  Npc& Shooter(const std::string& actions, const std::vector<std::string>& events = {}) {
    Options o;
    o.at = {4, 4};
    // The variables have to be declared when the graph is built and filled in before Go, because
    // the actions read them when they fire.
    Npc& npc = ArmEnemy(actions, events, o, {"shot", "orb", "point", "plain"});
    // The shots are looked up under the room, so the enemy has to be placed there before it fires.
    npc.GetTransform().SetParent(&m_roomObject->GetTransform(), true);
    SetObject(npc, "shot", &m_shot->Object());
    SetObject(npc, "orb", &m_orb->Object());
    // A child of the enemy, one unit above its root, which lets the tests tell shots started at
    // the spawn point from shots started at the enemy.
    SetObject(npc, "point", &Point("SpawnPoint", {4, 5}, &npc.Object()));
    SetObject(npc, "plain", &Point("Plain", {0, 0}));
    return npc;
  }

  /// The active projectiles directly under `parent`, in the order they were fired.
  template <class T = Projectile>
  static std::vector<T*> ShotsUnder(engine::SceneObject& parent) {
    std::vector<T*> shots;
    const engine::Transform& t = parent.GetTransform();
    for (std::size_t i = 0; i < t.ChildCount(); ++i) {
      engine::SceneObject& child = t.Child(i).Object();
      // The component test skips the enemy, which is a child of the room as well, and the activity
      // test skips shots that have gone back to the pool.
      if (T* shot = child.GetComponent<T>(); shot != nullptr && child.IsActiveInHierarchy()) shots.push_back(shot);
    }
    return shots;
  }
  // Normalizing takes the speed out, so the angles can be compared by themselves; the speed is
  // checked separately.
  static std::vector<engine::Vec2> Directions(const std::vector<Projectile*>& shots) {
    std::vector<engine::Vec2> out;
    for (const Projectile* s : shots) out.push_back(s->velocity().Normalized());
    return out;
  }
  static void ExpectDirections(const std::vector<engine::Vec2>& got, const std::vector<engine::Vec2>& want) {
    // A failed ASSERT leaves only this function, which is enough to keep the loop from indexing
    // past the shorter list; the calling test goes on.
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_NEAR(got[i].x, want[i].x, 1e-5f) << i;
      EXPECT_NEAR(got[i].y, want[i].y, 1e-5f) << i;
    }
  }
  // Counted counterclockwise from the right: 0 gives (1, 0), 90 gives (0, 1), and -10 points right
  // and slightly down.
  static engine::Vec2 Degrees(float a) {
    const float r = a * 3.14159265f / 180.0f;
    return {std::cos(r), std::sin(r)};
  }

  // These point to objects the engine owns; the fixture never deletes them.
  Projectile* m_shot = nullptr;
  OrbitingProjectile* m_orb = nullptr;
  engine::SceneObject* m_roomObject = nullptr;
};

// A fan starts at minus half its cone and steps by cone/(n-1): 20 degrees and 3 shots give -10, 0
// and 10. A single shot therefore flies along the lower edge at -10, not down the middle. A ring
// starts straight up and goes counterclockwise by 360/n, so 4 shots go up, left, down, right. The
// cross burst has an order of its own: up, left, right, down. The comparison is by index, so the
// firing order is part of what is tested.
TEST_F(ShootingActionsTest, FansAndRingsFlyAtTheirAngles) {
  struct Case {
    const char* name;
    std::string action;
    std::vector<engine::Vec2> directions;
  };
  // Left open after projectileCount; each fan case adds its number and the closing braces.
  const std::string fan = R"({"type": "ShootMultipleProjectileAction", "fields": {"direction": "right",
      "projectileSpeed": 5, "projectileTemplate": {"var": "shot"}, "spawnPoint": {"var": "point"}, "coneAngle": 20,
      "projectileCount": )";
  const Case cases[] = {
      {"a fan of 3 over 20 degrees", fan + "3}}", {Degrees(-10), Degrees(0), Degrees(10)}},
      {"a fan of 1", fan + "1}}", {Degrees(-10)}},
      {"a fan of none", fan + "0}}", {}},
      {"a ring of 4", R"({"type": "ShootRadialProjectileAction", "fields": {"projectileSpeed": 5,
          "projectileTemplate": {"var": "shot"}, "spawnPoint": {"var": "point"}, "projectileCount": 4}})",
       {{0, 1}, {-1, 0}, {0, -1}, {1, 0}}},
      {"a cross burst", R"({"type": "ProjectileCrossAttackAction", "fields": {"m_projectileTemplate": {"var": "shot"},
          "m_projectileSpeed": 5, "m_fireOffScreen": true}})", {{0, 1}, {-1, 0}, {1, 0}, {0, -1}}},
      {"an X burst", R"({"type": "ProjectileXAttackAction", "fields": {"m_projectileTemplate": {"var": "shot"},
          "m_projectileSpeed": 5, "m_fireOffScreen": true}})",
       {{0.70710677f, 0.70710677f}, {0.70710677f, -0.70710677f}, {-0.70710677f, 0.70710677f},
        {-0.70710677f, -0.70710677f}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Npc& npc = Shooter(c.action);
    Go(npc);
    Step();
    const std::vector<Projectile*> shots = ShotsUnder(*m_roomObject);
    ExpectDirections(Directions(shots), c.directions);
    // Every direction flies at the full speed of 5; the diagonals of the X are not faster than the
    // arms of the cross.
    for (const Projectile* s : shots) EXPECT_FLOAT_EQ(s->velocity().Length(), 5.0f);
    EXPECT_EQ(StateOf(npc), "FINISHED");
    // Back to the pool before the next case, whose count under the room would otherwise include
    // them.
    for (Projectile* s : shots) TemplatePool::Return(s);
    engine::Destroy(&npc.Object());
    Step();
  }
}

// A ring is placed around its centre in the order it fires: up, left, down, right at a default
// distance of 1, which puts the third shot of four at (4, 4). Without a spawn point the centre is
// the enemy's root, so two shots at distance 2 start at (4, 6) and (4, 2). The burst's speed is
// written out as 0 because a burst with no speed field at all logs an error and fires nothing.
TEST_F(ShootingActionsTest, ShotsStartWhereTheirKindPlacesThem) {
  // The enemy root stands at (4, 4), its spawn point at (4, 5). The shots have no speed, so they stay
  // where they started.
  struct Case {
    const char* name;
    const char* action;
    std::vector<engine::Vec3> at;
  };
  const Case cases[] = {
      {"a fan at the spawn point", R"({"type": "ShootMultipleProjectileAction", "fields": {
          "projectileTemplate": {"var": "shot"}, "spawnPoint": {"var": "point"}, "projectileCount": 2}})",
       {{4, 5, 0}, {4, 5, 0}}},
      {"a ring one unit round the spawn point", R"({"type": "ShootRadialProjectileAction", "fields": {
          "projectileTemplate": {"var": "shot"}, "spawnPoint": {"var": "point"}, "projectileCount": 4}})",
       {{4, 6, 0}, {3, 5, 0}, {4, 4, 0}, {5, 5, 0}}},
      {"a ring round the enemy without a spawn point", R"({"type": "ShootRadialProjectileAction", "fields": {
          "projectileTemplate": {"var": "shot"}, "projectileCount": 2, "distanceFromSpawnPoint": 2}})",
       {{4, 6, 0}, {4, 2, 0}}},
      {"a burst at the enemy", R"({"type": "ProjectileCrossAttackAction", "fields": {"m_projectileTemplate":
          {"var": "shot"}, "m_projectileSpeed": 0, "m_fireOffScreen": true}})",
       {{4, 4, 0}, {4, 4, 0}, {4, 4, 0}, {4, 4, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Npc& npc = Shooter(c.action);
    Go(npc);
    // Of these types only the burst has "Attack" in its name. It has fired by the time Go returns,
    // so it is read at once, while the others get a frame first.
    if (std::string(c.action).find("Attack") == std::string::npos) Step();
    const std::vector<Projectile*> shots = ShotsUnder(*m_roomObject);
    // Stops the test here on a wrong count, since the loop indexes both lists together.
    ASSERT_EQ(shots.size(), c.at.size());
    for (std::size_t i = 0; i < shots.size(); ++i) {
      const engine::Vec3 p = shots[i]->GetTransform().Position();
      EXPECT_NEAR(p.x, c.at[i].x, 1e-4f) << i;
      EXPECT_NEAR(p.y, c.at[i].y, 1e-4f) << i;
      EXPECT_EQ(shots[i]->shooter(), &npc);
    }
    for (Projectile* s : shots) TemplatePool::Return(s);
    engine::Destroy(&npc.Object());
    Step();
  }
}

// The first hero is at distance 5 from the spawn point, so 3/5 and 4/5 give the direction (0.6,
// 0.8), and at speed 5 the velocity is (3, 4).
TEST_F(ShootingActionsTest, ASingleShotAimsAtTheHeroWritesItsEnemyFlagAndAsksForItsSound) {
  struct Case {
    const char* name;
    engine::Vec2 hero;
    engine::Vec2 direction;
  };
  // From the spawn point (4, 5): a hero at (7, 9) is 3 across and 4 up; one on the spawn point gives no
  // direction at all, and the shot stands still rather than flying at NaN.
  for (const Case c : {Case{"hero up right", {7, 9}, {0.6f, 0.8f}}, Case{"hero on the spawn point", {4, 5}, {0, 0}}}) {
    SCOPED_TRACE(c.name);
    engine::test::LogCapture log;
    test::HeroAtPoint& hero = MakeHeroAt(c.hero);
    // No sound is set, which is what brings up the warning checked below; destroyOnEnemyHit is
    // given so that the test can read it back from the fired shot.
    Npc& npc = Shooter(R"({"type": "ShootProjectileAction", "fields": {"projectileSpeed": 5, "shootAtQuib": true,
        "projectileTemplate": {"var": "shot"}, "spawnPoint": {"var": "point"}, "destroyOnEnemyHit": false}})");
    Go(npc);
    Step();
    const std::vector<Projectile*> shots = ShotsUnder(*m_roomObject);
    ASSERT_EQ(shots.size(), 1u);
    // A NaN velocity would fail here too, since no comparison with NaN holds; that makes the
    // second case a real check of the zero direction.
    EXPECT_NEAR(shots[0]->velocity().x, 5 * c.direction.x, 1e-4f);
    EXPECT_NEAR(shots[0]->velocity().y, 5 * c.direction.y, 1e-4f);
    EXPECT_FALSE(shots[0]->destroyOnEnemyHit());
    EXPECT_TRUE(log.HasContaining(engine::LogLevel::Warning, " Missing sfx for Bombee."));
    TemplatePool::Return(shots[0]);
    engine::Destroy(&npc.Object());
    engine::Destroy(&hero.Object());
    Step();
  }
}

TEST_F(ShootingActionsTest, TimedShotsWaitForTheirDelayAndALeftStateFiresNothing) {
  Npc& npc = Shooter(R"({"type": "ShootRadialProjectileAction", "fields": {"projectileTemplate": {"var": "shot"},
      "projectileCount": 2, "delay": 1}})", {"leave"});
  Go(npc);
  WaitGame(0.9f);
  EXPECT_TRUE(ShotsUnder(*m_roomObject).empty());
  WaitGame(0.2f);
  EXPECT_EQ(ShotsUnder(*m_roomObject).size(), 2u);

  // The room has to be empty again, or these two would be counted against the second enemy.
  for (Projectile* s : ShotsUnder(*m_roomObject)) TemplatePool::Return(s);
  Npc& left = Shooter(R"({"type": "ShootRadialProjectileAction", "fields": {"projectileTemplate": {"var": "shot"},
      "projectileCount": 2, "delay": 1}})", {"leave"});
  Go(left);
  WaitGame(0.5f);
  // Leaving the state has to cancel the pending volley, not just the rest of the action.
  MachineOf(left).SendEvent("leave");
  WaitGame(1.0f);
  EXPECT_TRUE(ShotsUnder(*m_roomObject).empty());
}

// The other burst tests set m_fireOffScreen to true to get past this very check. Here the burst is
// held back, yet the state still finishes, so the enemy's graph is not left waiting.
TEST_F(ShootingActionsTest, ABurstOffScreenFiresNothingAndFinishes) {
  // The follow camera's box is empty, far from the enemy's art.
  Npc& npc = Shooter(R"({"type": "ProjectileXAttackAction", "fields": {"m_projectileTemplate": {"var": "shot"},
      "m_projectileSpeed": 5, "m_fireOffScreen": false}})");
  Go(npc);
  EXPECT_TRUE(ShotsUnder(*m_roomObject).empty());
  EXPECT_EQ(StateOf(npc), "FINISHED");
}

// Each case spoils one thing and leaves the rest valid, so the single error logged can be traced
// to it. In every case nothing is fired and the state still ends in FINISHED.
TEST_F(ShootingActionsTest, TheCrossBurstChecksItsEnemyTemplateAndSpeedInOrder) {
  struct Case {
    const char* name;
    const char* fields;
    // Whether the enemy's object loses its name before it fires.
    bool nameless;
    const char* error;
  };
  const Case cases[] = {
      {"an enemy without a name", R"("m_projectileTemplate": {"var": "shot"}, "m_projectileSpeed": 5)", true,
       "} ProjectileCrossAttackAction does not have a parent NPC set up properly."},
      {"no template", R"("m_projectileSpeed": 5)", false,
       "} Projectile is not set properly in Bombee's MovementController FSM. See the ProjectileCrossAttackAction."},
      {"no speed", R"("m_projectileTemplate": {"var": "shot"})", false,
       "} ProjectileCrossAttackAction in Bombee's MovementController FSM does not have a projectile speed set properly."},
      {"a template without a projectile", R"("m_projectileTemplate": {"var": "plain"}, "m_projectileSpeed": 5)", false,
       "has no Projectile component"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::test::LogCapture log;
    // Firing off screen is allowed so that the empty camera box cannot end the burst before the
    // checks are reached.
    Npc& npc = Shooter(std::string(R"({"type": "ProjectileCrossAttackAction", "fields": {"m_fireOffScreen": true, )") +
                       c.fields + "}}");
    // Done after arming and before Go, so the name has to be looked at when the burst fires.
    if (c.nameless) npc.Object().SetName("");
    Go(npc);
    EXPECT_TRUE(ShotsUnder(*m_roomObject).empty());
    EXPECT_EQ(StateOf(npc), "FINISHED");
    // Exactly one error: a failed check must end the attempt, not run on into further messages or
    // one for each of the four shots.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.HasContaining(engine::LogLevel::Error, c.error));
    engine::Destroy(&npc.Object());
    Step();
  }
}

// The variable is filled in, but its object has no projectile on it. The action still sends
// finishedEvent, so a graph that waits for "fired" moves on although no shot left.
TEST_F(ShootingActionsTest, AShotWithoutATemplateLogsTheFieldAndEndsAsIfItHadFired) {
  engine::test::LogCapture log;
  Npc& npc = Shooter(R"({"type": "ShootMultipleProjectileAction", "fields": {"projectileTemplate": {"var": "plain"},
      "spawnPoint": {"var": "point"}, "finishedEvent": "fired"}})", {"fired"});
  Go(npc);
  Step();
  EXPECT_EQ(StateOf(npc), "fired");
  EXPECT_TRUE(ShotsUnder(*m_roomObject).empty());
  // The message has to carry the state, the action and the field, so that the faulty entry can be
  // found in the graph.
  EXPECT_TRUE(log.HasContainingAll(engine::LogLevel::Error, {"/Run/ShootMultipleProjectileAction.projectileTemplate"}));
}

TEST_F(ShootingActionsTest, AnOrbitingRingCirclesTheEnemyAndEveryShotCarriesTheRingsTag) {
  // Without a speed the ring stands still, at the angles it was given.
  const auto ring = [&](const char* tag) {
    // Both calls build the same ring except for the tag, so any difference between the two comes
    // from it.
    Npc& npc = Shooter(std::string(R"({"type": "OrbitProjectileAction", "fields": {"projectileTemplate": {"var": "orb"},
        "projectileCount": 2, "distanceFromSpawnPoint": 2, "clockwise": true, "tag": ")") +
                       tag + R"("}})");
    Go(npc);
    Step();
    return &npc;
  };
  Npc& first = *ring("queen");
  // Looked for under the enemy itself, not the room, because an orbiting shot is attached to what
  // it circles.
  std::vector<OrbitingProjectile*> orbs = ShotsUnder<OrbitingProjectile>(first.Object());
  ASSERT_EQ(orbs.size(), 2u);
  // The angles are spread by 360/n, so two shots sit at 0 and 180 degrees.
  EXPECT_EQ(orbs[0]->angle, 0.0f);
  EXPECT_EQ(orbs[1]->angle, 180.0f);
  EXPECT_EQ(orbs[0]->radius, 2.0f);
  EXPECT_TRUE(orbs[0]->clockwise);
  EXPECT_EQ(orbs[0]->orbTag, "queen");
  EXPECT_EQ(orbs[0]->Object().GetComponent<engine::Rigidbody>()->Velocity(), (engine::Vec3{0, 0, 0}));
  // Copied before orbs is filled again for the second ring, so that the two sets can be compared.
  const std::vector<OrbitingProjectile*> pooled = orbs;
  // Returning them is what lets the second ring draw the same two projectiles; while they were in
  // use the pool would have to supply others.
  for (OrbitingProjectile* o : orbs) TemplatePool::Return(o);

  // The same pooled projectiles in a ring without a tag carry none.
  Npc& second = *ring("");
  orbs = ShotsUnder<OrbitingProjectile>(second.Object());
  ASSERT_EQ(orbs.size(), 2u);
  for (const OrbitingProjectile* o : orbs) {
    // Shows that this shot really is a reused one. Only then does the tag check below prove that
    // the old "queen" was overwritten, not that a fresh copy never had a tag.
    EXPECT_NE(std::find(pooled.begin(), pooled.end(), o), pooled.end());
    EXPECT_EQ(o->orbTag, "");
  }
}

}  // namespace
}  // namespace game
