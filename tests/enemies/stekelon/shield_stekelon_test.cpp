// The shielded Stekelon's shield: which contacts are the hero's blows, and what a blow does with and
// without his weapon.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/combat/attack_colliders.h"
#include "core/combat/damage_data.h"
#include "enemies/stekelon/shield_stekelon_attack_detector.h"
#include "hero/quib.h"
#include "tests/enemies/actions/enemy_action_fixture.h"

namespace game {
namespace {

// Hands made-up contacts straight to the shield's trigger handler and reads the outcome from the
// events that reached the enemy's machine, the log and which objects are still active. Build comes
// first, because Contact and Strike work on the hero, enemy and shield it leaves in the fixture's
// pointers. Contact makes a collider with a chosen tag, parent and attacker, and Strike passes it
// to the shield, one frame per blow. The hero's level decides the outcome: at 3 the shield breaks,
// at 1 it holds.
class ShieldStekelonTest : public test::EnemyActionTest {
protected:
  /// A Stekelon whose hit box starts hidden behind a shield, and the hero at `level`.
  void Build(int level) {
    m_hero = &Spawn(level, 0.0f);
    Options o;
    o.at = {4, 1};
    // The long wait keeps the machine busy with nothing else while the test strikes the shield.
    m_npc = &RunEnemy(R"({"type": "NpcWaitAction", "fields": {"m_waitSeconds": 100}})", {"shieldBlock", "shieldBreak"}, o);
    m_npc->hitBox()->Object().SetActive(false);
    engine::SceneObject& shield = m_engine.CreateObject("Shield", &m_npc->Object());
    m_shield = &shield.AddComponent<ShieldStekelonAttackDetector>();
    m_shield->m_character = engine::Ref<Npc>(m_npc);
    // Drops whatever starting the enemy wrote, and in a test that builds repeatedly the events of
    // the case before, so Strike returns the shield's events alone.
    test::MachineJournal().clear();
  }
  /// A collider tagged `tag` under `parent`, carrying a damage volume credited to `attacker` if given.
  engine::Collider& Contact(const char* tag, engine::SceneObject* parent, IDoodad* attacker = nullptr) {
    engine::SceneObject& o = m_engine.CreateObject("Contact", parent);
    // Remembered so that a test that builds more than once can destroy its contacts before the
    // characters they name.
    m_contacts.push_back(&o);
    o.SetTag(tag);
    engine::BoxCollider& box = o.AddComponent<engine::BoxCollider>();
    box.SetIsTrigger(true);
    if (attacker != nullptr) o.AddComponent<AnimationHitDetector>().Init(DamageData(attacker));
    return box;
  }
  /// Strikes the shield `times` times with `c`; the events that reached the enemy's machine.
  std::vector<std::string> Strike(engine::Collider& c, int times = 1) {
    // Stops once the shield has gone inactive, so a breaking blow is the last one delivered.
    for (int i = 0; i < times && m_shield->Object().ActiveSelf(); ++i) {
      m_shield->OnTriggerEnter(c);
      Step();
    }
    return test::MachineJournal();
  }

  std::vector<engine::SceneObject*> m_contacts;
  Quib* m_hero = nullptr;
  Npc* m_npc = nullptr;
  ShieldStekelonAttackDetector* m_shield = nullptr;
};

TEST_F(ShieldStekelonTest, TheHerosStrikeWithHisWeaponBreaksTheShieldAndBaresTheHitBox) {
  Build(3);
  engine::test::LogCapture log;
  EXPECT_EQ(Strike(Contact("attack", &m_hero->Object())), (std::vector<std::string>{"shieldBreak"}));
  EXPECT_EQ(CountContaining(log, engine::LogLevel::Info, "Shield broken: " + m_npc->npcId()), 1);
  EXPECT_EQ(CountContaining(log, engine::LogLevel::Info, "Shield blocked: "), 0);
  EXPECT_TRUE(m_npc->hitBox()->Object().ActiveSelf());
  EXPECT_FALSE(m_shield->Object().ActiveSelf());
}

TEST_F(ShieldStekelonTest, WithoutHisWeaponEveryStrikeIsBlocked) {
  Build(1);
  engine::test::LogCapture log;
  EXPECT_EQ(Strike(Contact("attack", &m_hero->Object()), 3),
            (std::vector<std::string>{"shieldBlock", "shieldBlock", "shieldBlock"}));
  EXPECT_EQ(CountContaining(log, engine::LogLevel::Info, "Shield blocked: " + m_npc->npcId()), 3);
  EXPECT_EQ(CountContaining(log, engine::LogLevel::Info, "Shield broken: "), 0);
  EXPECT_FALSE(m_npc->hitBox()->Object().ActiveSelf());
  EXPECT_TRUE(m_shield->Object().ActiveSelf());
}

TEST_F(ShieldStekelonTest, OnlyTheHerosBlowsCount) {
  struct Case {
    const char* name;
    // A function rather than a collider, because the contact needs the hero and enemy that Build
    // makes anew for each case.
    std::function<engine::Collider&()> contact;
    std::vector<std::string> events;
  };
  const Case cases[] = {
      {"a shot credited to the hero", [this]() -> engine::Collider& {
         // Neither tag nor parent points to the hero here; the credit in the damage volume is
         // enough.
         return Contact("Untagged", nullptr, m_hero);
       }, {"shieldBreak"}},
      {"the Stekelon's own throw", [this]() -> engine::Collider& {
         return Contact("Untagged", nullptr, m_npc);
       }, {}},
      {"an enemy's strike tagged attack", [this]() -> engine::Collider& {
         // The tag alone must not count: this collider hangs under the enemy.
         return Contact("attack", &m_npc->Object());
       }, {}},
      {"a hero's collider that is no strike", [this]() -> engine::Collider& {
         return Contact("Untagged", &m_hero->Object());
       }, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Build(3);
    EXPECT_EQ(Strike(c.contact()), c.events);
    // The only event expected here is the break, so the hit box must be bared exactly when the
    // list is not empty.
    EXPECT_EQ(m_npc->hitBox()->Object().ActiveSelf(), !c.events.empty());
    // The damage volumes go first: they name their attackers.
    for (engine::SceneObject* o : m_contacts) engine::Destroy(o);
    m_contacts.clear();
    // Lets the contacts go before the characters are destroyed.
    Step();
    engine::Destroy(&m_npc->Object());
    engine::Destroy(&m_hero->Object());
    Step();
  }
}

}  // namespace
}  // namespace game
