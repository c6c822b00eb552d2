// Bone-collider contacts of an enemy's art turned into hits, for as long as their state lasts.
#include <gtest/gtest.h>

#include "core/combat/hit_box.h"
#include "core/combat/health_controller.h"
#include "tests/enemies/enemy_fixture.h"

namespace game {
namespace {

class NpcBoneTriggerActionsTest : public test::EnemyTest {
protected:
  static constexpr const char* BONE_GRAPH = R"({"start": "Start",
      "globals": {"START": "On", "getHit": "Hit", "death": "Done"},
      "states": [{"name": "Start"},
                 {"name": "On", "actions": [{"type": "HurtQuibOnBoneTrigger", "fields": {"m_colliderTagName": "attack"}},
                                            {"type": "GetHurtByQuibOnBoneTrigger", "fields": {"m_hitboxTagName": "heroAttack"}},
                                            {"type": "NpcWaitAction", "fields": {"m_waitSeconds": 100}}]},
                 {"name": "Hit", "actions": [{"type": "EnemyTestRecordAction", "fields": {"m_event": "getHit"}}]},
                 {"name": "Done"}]})";

  NpcBoneTriggerActionsTest() {
    engine::fsm::FsmRuntime::Current().Library().AddText("bone triggers", BONE_GRAPH);
    m_hero = &Spawn(1, -6.0f);
    Options o;
    o.graph = "bone triggers";
    m_npc = &MakeEnemy(o);
    WaitGame(3.0f);   // past the hero's invulnerability after his spawn
  }
  engine::bone::BoneRig& Rig() { return *m_npc->animationController()->boneAnim(); }
  engine::Collider& HeroHitBox() { return *m_hero->hitBox()->Object().GetComponent<engine::Collider>(); }
  float HeroHealth() { return m_hero->healthController()->currentHealth(); }

  Quib* m_hero = nullptr;
  Npc* m_npc = nullptr;
};

TEST_F(NpcBoneTriggerActionsTest, ABoneTaggedInAnyCaseHurtsTheHeroOnce) {
  const float before = HeroHealth();
  Rig().DispatchColliderTrigger("Attack", HeroHitBox(), true);
  EXPECT_EQ(HeroHealth(), before - 1);
  Rig().DispatchColliderTrigger("Attack", HeroHitBox(), false);   // leaving hurts nobody
  EXPECT_EQ(HeroHealth(), before - 1);
}

TEST_F(NpcBoneTriggerActionsTest, TheHerosAttackOnABoneHurtsTheEnemyOnceAndItReacts) {
  const float before = m_npc->healthController()->currentHealth();
  Rig().DispatchColliderTrigger("heroAttack", HeroHitBox(), true);
  Step(2);
  EXPECT_EQ(m_npc->healthController()->currentHealth(), before - 1);
  // "getHit" goes out twice (from the enemy's hit and from the action); both arrive in one tick, and the
  // machine enters the hit state for them once.
  EXPECT_EQ(test::MachineJournal(), (std::vector<std::string>{"getHit"}));
}

TEST_F(NpcBoneTriggerActionsTest, AStoppedMachineLeavesNoHandlerBehind) {
  m_npc->movementController()->movementFsm()->SetEnabled(false);
  const float before = HeroHealth();
  Rig().DispatchColliderTrigger("Attack", HeroHitBox(), true);
  EXPECT_EQ(HeroHealth(), before);
}

TEST_F(NpcBoneTriggerActionsTest, APooledArtTakenByAnotherEnemyReachesOnlyItsNewEnemy) {
  Options o;
  o.graph = "bone triggers";
  o.pooling = true;
  o.asleep = true;
  Npc& prototype = MakeEnemy(o);
  Npc& first = FromPool(prototype, {6, 1});
  Step();
  const engine::Ref<engine::bone::BoneRig> art(first.animationController()->boneAnim());
  ASSERT_NE(art.Get(), nullptr);
  first.DestroyNpc();   // back to its pool, its machine stopped mid-state and its art returned
  Step();

  Options other;
  other.name = "Frawg";
  other.graph = "bone triggers";
  Npc& second = MakeEnemy(other);
  Step();
  ASSERT_EQ(second.animationController()->boneAnim(), art.Get());   // the same rig, reused
  const float firstHealth = first.healthController()->currentHealth();
  const float secondHealth = second.healthController()->currentHealth();
  art->DispatchColliderTrigger("heroAttack", HeroHitBox(), true);
  Step(2);
  EXPECT_EQ(second.healthController()->currentHealth(), secondHealth - 1);
  EXPECT_EQ(first.healthController()->currentHealth(), firstHealth);
}

}  // namespace
}  // namespace game
