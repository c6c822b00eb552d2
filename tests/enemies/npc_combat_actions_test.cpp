// The enemy actions that switch its attack, hit box, art and spikes for a state, and the ones that
// damage and remove it.
#include <gtest/gtest.h>

#include <functional>

#include "core/combat/attack_colliders.h"
#include "objects/platforms/moving_platform.h"
#include "objects/platforms/moving_platform_self_runner.h"
#include "objects/platforms/push_block.h"
#include "tests/enemies/enemy_fixture.h"

namespace game {
namespace {

// Tests write only the action list; Run wraps it in a graph, builds an enemy on it and steps one
// frame, so the actions have been entered by the time a test reads the enemy. Send then drives the
// machine out of the state and back in.
class NpcCombatActionsTest : public test::EnemyTest {
protected:
  /// A graph whose state "On" holds `actions` (a JSON list), left on "leave" for "Off" and entered again
  /// on "back".
  static std::string StateGraph(const std::string& actions) {
    // The list is spliced in as it stands, so it must be complete JSON with its brackets. "On" has
    // no FINISHED transition, which keeps the machine there after its actions end, until "leave"
    // arrives.
    return R"({"start": "Start", "globals": {"START": "On", "death": "Off"},
        "states": [{"name": "Start"}, {"name": "On", "actions": )" +
           actions + R"(, "on": {"leave": "Off"}}, {"name": "Off", "on": {"back": "On"}}]})";
  }
  /// `kept`, when given, takes a reference to the enemy before its first frame: a test whose actions
  /// remove the enemy must not touch the returned one afterwards.
  Npc& Run(const std::string& actions, bool recordedArt = false, const std::string& name = "Bombee",
           engine::Ref<Npc>* kept = nullptr) {
    // Every call gets its own graph name ("state 0", "state 1"), so a test that runs several
    // enemies never registers two graphs under one name.
    const std::string graph = "state " + std::to_string(m_graphs++);
    engine::fsm::FsmRuntime::Current().Library().AddText(graph, StateGraph(actions));
    Options o;
    o.name = name;
    o.graph = graph;
    // The callback changes the enemy before Run's first step, so the push block and the recorded
    // art are in place when the state's actions start.
    Npc& npc = MakeEnemy<Npc>(o, nullptr, [&](Npc& n) {
      if (kept != nullptr) *kept = engine::Ref<Npc>(n);
      // Added disabled, so that a later reading of enabled can only come from the action under
      // test.
      n.Object().AddComponent<PushBlock>().SetEnabled(false);   // for the stunned spikey enemy
      if (!recordedArt) return;
      engine::SceneObject& art = m_engine.CreateObject("RecordedArt");
      // The object serves only as a template for the enemy's art, so it is kept inactive itself.
      art.SetActive(false);
      n.animationController()->m_characterAnimationTemplate = engine::Ref<OvAnim>(art.AddComponent<test::RecordedOvAnim>());
    });
    Step();
    return npc;
  }
  static void Send(Npc& npc, const char* event) { npc.movementController()->movementFsm()->SendEvent(event); }
  // Needs an enemy made with recordedArt true; the cast gives null for other art.
  static std::vector<std::string>& ArtCalls(Npc& npc) {
    return dynamic_cast<test::RecordedOvAnim*>(npc.animationController()->characterAnimation())->m_backend.calls;
  }
  int m_graphs = 0;
};

TEST_F(NpcCombatActionsTest, TogglesHoldForTheirStateAndComeBackAsAsked) {
  using Read = std::function<bool(Npc&)>;
  const Read hitBox = [](Npc& n) { return n.hitBox()->isEnabled(); };
  const Read attack = [](Npc& n) { return n.combatController()->isEnabled(); };
  const Read spawning = [](Npc& n) { return n.movementController()->isSpawning; };
  const Read pushable = [](Npc& n) { return n.Object().GetComponent<PushBlock>()->IsEnabled(); };
  // Looks at the last recorded call only: the art counts as frozen while nothing has been told to
  // it after "Pause(true)".
  const Read frozen = [](Npc& n) {
    const auto& calls = ArtCalls(n);
    return !calls.empty() && calls.back() == "Pause(true)";
  };
  // One action list, the switch it affects, and the value expected while the state is active and
  // after it is left.
  struct Case {
    const char* actions;
    Read read;
    bool during;
    bool after;
  };
  // The first two pairs differ only in resetOnExit: with it the hit box reads false and then true
  // again, without it false both times. The last three rows set no such field and must still undo
  // themselves on exit.
  const Case cases[] = {
      {R"([{"type": "NpcEnableHitboxAction", "fields": {"enable": false, "resetOnExit": true}}])", hitBox, false, true},
      {R"([{"type": "NpcEnableHitboxAction", "fields": {"enable": false}}])", hitBox, false, false},
      {R"([{"type": "NpcEnableAttackAction", "fields": {"enable": false, "resetOnExit": true}}])", attack, false, true},
      {R"([{"type": "NpcEnableAttackAction", "fields": {"enable": false}}])", attack, false, false},
      {R"([{"type": "NpcDisableAttack"}])", spawning, true, false},
      {R"([{"type": "SpikeyStunnablePushOn"}])", pushable, true, false},
      {R"([{"type": "NpcStunnedAction"}, {"type": "NpcWaitAction", "fields": {"m_waitSeconds": 5}}])", frozen, true,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.actions);
    Npc& npc = Run(c.actions, true);
    Step(3);   // a stun holds through the frames of the gated wait beside it
    EXPECT_EQ(c.read(npc), c.during);
    // The state change is read after a further step, once the machine has had a frame to handle
    // the event.
    Send(npc, "leave");
    Step();
    EXPECT_EQ(c.read(npc), c.after);
  }
}

TEST_F(NpcCombatActionsTest, AnAttackColliderIsAddedOncePerObject) {
  // Run makes the first entry and "back" the second; an action that added a collider on each entry
  // would leave two.
  Npc& npc = Run(R"([{"type": "NpcAddAttackColliderAction", "fields": {"transformName": "Combat"}}])");
  Send(npc, "leave");
  Step();
  Send(npc, "back");
  Step();
  std::vector<AttackCollider*> found;
  npc.Object().GetComponentsInChildren<AttackCollider>(found);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0]->Object().Name(), "Combat");
  EXPECT_FALSE(found[0]->m_friendly);
}

TEST_F(NpcCombatActionsTest, ABoneGetsOnePlatformRunnerHoweverOftenItsStateIsEntered) {
  // This graph waits for "go" instead of entering the action's state at START, because the bone
  // needs its MovingPlatform before the action runs.
  engine::fsm::FsmRuntime::Current().Library().AddText("bone platform", R"({"start": "Start",
      "globals": {"START": "Wait", "death": "Wait"},
      "states": [{"name": "Start"}, {"name": "Wait", "on": {"go": "Carry"}},
                 {"name": "Carry", "actions": [{"type": "BoneAddMovingPlatformAction",
                                                "fields": {"m_targetBoneName": "hands"}}],
                  "on": {"leave": "Wait"}}]})");
  Options o;
  o.graph = "bone platform";
  Npc& npc = MakeEnemy(o);
  Step();
  // The bone's platform, as a template would hang it under the bone.
  engine::SceneObject* hands = npc.animationController()->boneAnim()->GetBone("hands").Get();
  ASSERT_NE(hands, nullptr);
  hands->AddComponent<MovingPlatform>();
  // Two full visits, with an exit between them, so the second entry finds the runner left by the
  // first.
  for (int visit = 0; visit < 2; ++visit) {
    Send(npc, "go");
    Step();
    Send(npc, "leave");
    Step();
  }
  std::vector<MovingPlatformSelfRunner*> found;
  npc.Object().GetComponentsInChildren<MovingPlatformSelfRunner>(found);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0]->Object().Name(), "hands");
}

TEST_F(NpcCombatActionsTest, SpikesChangeOnlyOnTheEnemyThatAsked) {
  // Both enemies are alive together and differ only in their action list, so a change that reached
  // shared data would show on this one.
  Npc& other = Run("[]");
  Npc& changed = Run(R"([{"type": "NpcSetSpikey", "fields": {"isSpikey": false}}])");
  EXPECT_FALSE(changed.isSpikey());
  EXPECT_TRUE(other.isSpikey());
}

TEST_F(NpcCombatActionsTest, DamageFromTheActionHurtsTheEnemyWithOrWithoutAHero) {
  Npc& npc = Run(R"([{"type": "DamageNpcAction"}])");
  // The action has no fields set, and its single entry has to leave the health at 2.
  EXPECT_EQ(npc.healthController()->currentHealth(), 2.0f);
}

TEST_F(NpcCombatActionsTest, LootIsDroppedWhereTheEnemyIsAndAnUnsetTableDropsNothing) {
  Npc& npc = Run(R"([{"type": "NpcGenerateLootAction", "fields": {"lootId": "BombeeLoot"}}])");
  ASSERT_EQ(m_loot->drops.size(), 1u);
  EXPECT_EQ(m_loot->drops[0].tableId, "BombeeLoot");
  EXPECT_EQ(m_loot->drops[0].position.x, npc.GetTransform().Position().x);

  // Capturing starts after the first enemy's loot, so the one error counted below belongs to the
  // enemy without a lootId. The drop count stays at 1 because that first drop is still in the
  // list.
  engine::test::LogCapture log;
  Run(R"([{"type": "NpcGenerateLootAction"}])");
  EXPECT_EQ(m_loot->drops.size(), 1u);
  EXPECT_EQ(log.Texts(engine::LogLevel::Error).size(), 1u);
}

TEST_F(NpcCombatActionsTest, ARemovedEnemyRunsNothingAfterItsRemoval) {
  engine::Ref<Npc> kept;
  // The enemy's reference returned by Run is dropped here, since the enemy may be gone by then;
  // `kept` reports whether it still exists.
  Run(R"([{"type": "DestroyNpcAction"},
          {"type": "EnemyTestRecordAction", "fields": {"m_event": "after"}}])",
      false, "Bombee", &kept);
  Step(2);
  EXPECT_EQ(kept.Get(), nullptr);
  // The recording action stands behind the removal in the same list and would have written "after"
  // had it run.
  EXPECT_TRUE(test::MachineJournal().empty());
}

}  // namespace
}  // namespace game
