// The swamp boss's own moves: the stun's end, the growth into its beast form, the straight runs, the sizes
// of its boxes, the running half inside four walls and the touch that tells its graph it hit the hero.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/combat/attack_colliders.h"
#include "core/combat/combat_controller.h"
#include "core/combat/hit_box.h"
#include "enemies/bosses/swamp/swamp_boss_later_actions.h"
#include "enemies/bosses/swamp/swamp_boss_npcs.h"
#include "engine/core/scene/transform.h"
#include "engine/physics/box_collider.h"
#include "tests/enemies/actions/enemy_action_fixture.h"
#include "tests/support/log_capture.h"

namespace game {
namespace {

class SwampBossMovesTest : public test::EnemyActionTest {
protected:
  /// A boss of class T at `at` (the fixture's "Bombee" row), waiting in Idle until Go; Run holds `actions`.
  template <class T = SwampBossPhase1Npc>
  T& Boss(const std::string& actions, const std::vector<std::string>& events = {}, engine::Vec2 at = {0, 1}) {
    m_armed = true;
    Options o;
    o.at = at;
    o.graph = GraphOf(actions, events);
    m_armed = false;
    T& boss = MakeEnemy<T>(o);
    Step();
    return boss;
  }
  int Noted(const char* event) {
    int n = 0;
    for (const std::string& e : test::MachineJournal()) n += e == event;
    return n;
  }
  /// A block of terrain centred at `at`.
  engine::SceneObject& Block(engine::Vec2 at, engine::Vec2 size) {
    engine::SceneObject& block = Point("Wall", at);
    block.SetLayer(10);
    block.AddComponent<engine::BoxCollider>().SetSize({size.x, size.y, 1});
    return block;
  }
};

// --- the stun ---

// The stun slides the boss its distance either way and then says so with its own event, not FINISHED.
TEST_F(SwampBossMovesTest, TheStunSlidesItsDistanceAndEndsWithItsOwnEvent) {
  struct Case {
    bool left;
    float end;   // the boss starts at x 0
  };
  for (const Case c : {Case{true, -2.0f}, Case{false, 2.0f}}) {
    SCOPED_TRACE(c.left ? "to the left" : "to the right");
    SwampBossPhase1Npc& boss = Boss(std::string(R"({"type": "SwampBossStunnedAction", "fields": {"localYPosition": 1,
        "localKnockBackDistance": 2, "localKnockBackSpeed": 8, "finishedEvent": "stunOver", "left": )") +
        (c.left ? "true" : "false") + "}}", {"stunOver"});
    test::MachineJournal().clear();
    Go(boss);
    Wait(0.1f);
    EXPECT_EQ(Noted("stunOver"), 0) << "still sliding";
    Wait(0.4f);
    EXPECT_EQ(Noted("stunOver"), 1);
    EXPECT_EQ(Noted("FINISHED"), 0);
    EXPECT_NEAR(At(boss).x, c.end, 1e-3f);
    boss.Object().SetActive(false);
  }
}

// --- the growth ---

// The scale moves evenly from where it was to the new one over the duration, and lands on it exactly.
TEST_F(SwampBossMovesTest, GrowingReachesTheNewScaleEvenlyOverItsDuration) {
  struct Case {
    const char* what;
    engine::Vec3 from;
    engine::Vec3 halfway;
  };
  const std::vector<Case> cases = {
      {"growing", {1, 1, 1}, {1.5f, 1.5f, 1}},
      {"from a scale it already had", {1.5f, 1.5f, 1}, {1.75f, 1.75f, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SwampBossPhase1Npc& boss = Boss(
        R"({"type": "SwampBossGrowAction", "fields": {"newScale": [2, 2, 1], "duration": 1}})");
    boss.GetTransform().SetLocalScale(c.from);
    test::MachineJournal().clear();
    Go(boss);
    Wait(0.5f);
    EXPECT_NEAR(boss.GetTransform().LocalScale().x, c.halfway.x, 0.05f);
    EXPECT_NEAR(boss.GetTransform().LocalScale().y, c.halfway.y, 0.05f);
    EXPECT_EQ(Noted("FINISHED"), 0);
    Wait(0.6f);
    EXPECT_EQ(Noted("FINISHED"), 1);
    EXPECT_FLOAT_EQ(boss.GetTransform().LocalScale().x, 2.0f);
    EXPECT_FLOAT_EQ(boss.GetTransform().LocalScale().y, 2.0f);
    EXPECT_FLOAT_EQ(boss.GetTransform().LocalScale().z, 1.0f);
    boss.Object().SetActive(false);
  }
}

// --- the straight runs ---

// Each run goes its own way at its speed, ends at a wall on that side (not one behind it) and stops there.
TEST_F(SwampBossMovesTest, AStraightRunGoesItsWayUntilAWallOnThatSide) {
  struct Case {
    const char* type;
    float velocity;
    float wallAhead;    // the wall's centre on the running side
    float wallBehind;
  };
  const std::vector<Case> cases = {
      {"SwampBossMoveLeft", -5.0f, -4.0f, 3.0f},
      {"SwampBossMoveRight", 5.0f, 4.0f, -3.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    engine::SceneObject& ahead = Block({c.wallAhead, 1}, {1, 6});
    engine::SceneObject& behind = Block({c.wallBehind, 1}, {1, 6});
    Step();
    SwampBossPhase1Npc& boss = Boss(std::string(R"({"type": ")") + c.type + R"(", "fields": {"speed": 5}})");
    test::MachineJournal().clear();
    Go(boss);
    EXPECT_FLOAT_EQ(VelocityOf(boss).x, c.velocity);
    Wait(1.0f);
    EXPECT_EQ(Noted("FINISHED"), 1);
    EXPECT_FLOAT_EQ(VelocityOf(boss).x, 0.0f);
    // Stopped against the wall ahead: its near face is 0.5 from its centre, the boss half a unit wide.
    EXPECT_NEAR(At(boss).x, c.wallAhead - (c.velocity > 0 ? 1.0f : -1.0f), 0.15f);
    boss.Object().SetActive(false);
    ahead.SetActive(false);
    behind.SetActive(false);
  }
}

// --- the boxes ---

// The grown form's three boxes each take their own size, flat (z 0).
TEST_F(SwampBossMovesTest, TheGrownFormSetsEachOfItsThreeBoxes) {
  SwampBossPhase1Npc& boss = Boss(R"({"type": "SetSwampBossHitboxesAction", "fields": {
      "characterControllerSize": [4, 3], "hitboxSize": [5, 4], "attackColliderSize": [6, 5]}})");
  engine::SceneObject& weapon = m_engine.CreateObject("Weapon", &boss.Object());
  weapon.AddComponent<engine::BoxCollider>().SetSize({1, 1, 1});
  boss.combatController()->unarmedWeaponHitDetector =
      engine::Ref<AnimationHitDetector>(&weapon.AddComponent<AnimationHitDetector>());
  Go(boss);
  struct Case {
    const char* box;
    engine::SceneObject* object;
    engine::Vec3 size;
  };
  const std::vector<Case> cases = {
      {"controller", &boss.Object(), {4, 3, 0}},
      {"hit box", &boss.hitBox()->Object(), {5, 4, 0}},
      {"unarmed attack", &weapon, {6, 5, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.box);
    const engine::Vec3 size = c.object->GetComponent<engine::BoxCollider>()->Size();
    EXPECT_FLOAT_EQ(size.x, c.size.x);
    EXPECT_FLOAT_EQ(size.y, c.size.y);
    EXPECT_FLOAT_EQ(size.z, c.size.z);
  }
}

// --- the running half ---

// Inside four walls the running half goes round them: clockwise from its first leg to the left, it turns
// up at the left wall, right under the ceiling, down at the right wall and left again along the floor.
TEST_F(SwampBossMovesTest, TheRunningHalfGoesRoundAWalledRoom) {
  Block({-5, 1}, {1, 12});    // left wall, face at -4.5
  Block({5, 1}, {1, 12});     // right wall, face at 4.5
  Block({0, -3}, {12, 1});    // floor, face at -2.5
  Block({0, 5}, {12, 1});     // ceiling, face at 4.5
  Step();
  Npc& half = Boss<Npc>(R"({"type": "SwampBossPhase2BMoveAction", "fields": {"isSpinningClockwise": true}})");
  Go(half);
  std::vector<std::string> legs;
  const auto legOf = [](engine::Vec2 v) -> std::string {
    if (v.x < 0 && v.y == 0) return "left";
    if (v.x > 0 && v.y == 0) return "right";
    if (v.y > 0 && v.x == 0) return "up";
    if (v.y < 0 && v.x == 0) return "down";
    return "still";
  };
  for (int frame = 0; frame < 60 * 12 && legs.size() < 6; ++frame) {
    const std::string leg = legOf(VelocityOf(half));
    if (legs.empty() || legs.back() != leg) legs.push_back(leg);
    Step();
    // It never leaves the room.
    ASSERT_GT(At(half).x, -4.6f);
    ASSERT_LT(At(half).x, 4.6f);
    ASSERT_GT(At(half).y, -2.6f);
    ASSERT_LT(At(half).y, 4.6f);
  }
  EXPECT_EQ(legs, (std::vector<std::string>{"left", "up", "right", "down", "left", "up"}));
}

// --- the touch ---

// Only the hero's touch sets the flag the graph asks about after each spin; every entry is noted by name.
TEST_F(SwampBossMovesTest, OnlyTheHerosTouchMarksTheBossAsHavingHitHim) {
  struct Case {
    const char* what;
    bool hero;
    bool marked;
  };
  for (const Case c : {Case{"the hero", true, true}, Case{"anything else", false, false}}) {
    SCOPED_TRACE(c.what);
    engine::test::LogCapture log;
    SwampBossPhase1Npc& boss = Boss("");
    engine::SceneObject& other = m_engine.CreateObjectAsleep(c.hero ? "Quib" : "Rock");
    engine::BoxCollider& collider = other.AddComponent<engine::BoxCollider>();
    if (c.hero) other.AddComponent<test::HeroAtPoint>();
    m_engine.WakeTree(other);
    boss.OnTriggerEnter(collider);
    EXPECT_EQ(boss.didHitQuib, c.marked);
    EXPECT_EQ(log.Has(engine::LogLevel::Info, "Hit Quib"), c.marked);
    EXPECT_TRUE(log.Has(engine::LogLevel::Info, std::string("Bombee trigger entered by ") + (c.hero ? "Quib" : "Rock")));
    boss.Object().SetActive(false);
    other.SetActive(false);
  }
}

}  // namespace
}  // namespace game
