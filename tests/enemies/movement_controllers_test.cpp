/*
 * Checks how an enemy's movement controllers find the enemy they serve and its box controller, and
 * what they do when one of these is missing. The tests build an enemy through the fixture with a
 * character-controller or a rigid mover, call the controller or damage the enemy, and read back
 * layers, log text, bone flashes and the state journal. A log capture hears only what is written
 * after it is made, so it is created before the call under test.
 */
#include "enemies/core/find_character.h"

#include <gtest/gtest.h>

#include "tests/enemies/enemy_fixture.h"

namespace game {
namespace {

using engine::LogLevel;
using test::MachineJournal;
using test::Mover;

class MovementControllersTest : public test::EnemyTest {};

TEST_F(MovementControllersTest, FindCharacterClimbsToTheEnemyAndWarnsWithoutOne) {
  Npc& npc = MakeEnemy({});
  engine::SceneObject& child = engine::SceneObject::Create("Limb", &npc.Object());
  engine::SceneObject& grandchild = engine::SceneObject::Create("Claw", &child);
  // Starting two levels down proves that the search climbs past the direct parent.
  EXPECT_EQ(FindCharacter(grandchild.GetTransform()), &npc);

  engine::test::LogCapture log;
  EXPECT_EQ(FindCharacter(engine::SceneObject::Create("Stray").GetTransform()), nullptr);
  EXPECT_TRUE(log.HasContaining(LogLevel::Warning, "] Could not find a parent character."));
}

TEST_F(MovementControllersTest, ARigidControllerOnTheWrongLayerIsMovedWithAWarning) {
  Options o;
  o.mover = Mover::rigid;
  Npc& npc = MakeEnemy(o);
  MovementController& movement = *npc.movementController();
  movement.Object().SetLayer(0);
  engine::test::LogCapture log;
  // The layer was changed after the enemy was built, so Init is called by hand to run the check
  // that moves the object from layer 0 to 23.
  movement.Init();
  EXPECT_EQ(movement.Object().Layer(), 23);
  EXPECT_TRUE(log.HasContaining(LogLevel::Warning,
                                "} Movement has it's MovementController on layer Default when it should be on layer "
                                "_enemyCharacterControllers. Changing layers."));
}

TEST_F(MovementControllersTest, BothControllersAnswerTheRootsBoxController) {
  for (const Mover mover : {Mover::characterController, Mover::rigid}) {
    Options o;
    o.mover = mover;
    Npc& npc = MakeEnemy(o);
    EXPECT_EQ(npc.movementController()->controller(), npc.GetComponent<RigidbodySkinnedBoxController>());
    EXPECT_EQ(npc.movementController()->character(), static_cast<ICharacter*>(&npc));
    // Removed at once, so the enemy of the next mover is built into a scene without this one.
    engine::DestroyNow(&npc.Object());
  }
}

TEST_F(MovementControllersTest, ARigidEnemyWithoutAGetHitStateFlashesRedInstead) {
  Options o;
  o.mover = Mover::rigid;
  o.graph = "enemy no hit";
  Npc& npc = MakeEnemy(o);
  Step(3);
  engine::bone::BoneRig* rig = npc.animationController()->boneAnim();
  ASSERT_NE(rig, nullptr);
  ASSERT_FALSE(rig->skeleton().bones.empty());
  const std::string bone = rig->skeleton().bones.front().name;
  // Read before the hit, because the flash must give back exactly this colour when it ends.
  const engine::Color before = rig->GetBoneColor(bone);
  npc.TakeDamage(engine::Vec2{0, 0}, 1);
  EXPECT_TRUE(rig->IsFlashing(bone));
  Step(9);   // both flashes fit in the 0.1 s
  EXPECT_FALSE(rig->IsFlashing(bone));
  EXPECT_EQ(rig->GetBoneColor(bone), before);
  // An empty journal is accepted too, and testing for it first keeps back() from being called on
  // an empty list.
  EXPECT_TRUE(MachineJournal().empty() || MachineJournal().back() != "getHit");

  // With the state the hit is an event, and nothing flashes.
  Options withState;
  withState.mover = Mover::rigid;
  Npc& other = MakeEnemy(withState);
  Step(3);
  // The bone name still comes from the first enemy's rig, so the last check relies on both enemies
  // sharing a skeleton.
  other.TakeDamage(engine::Vec2{0, 0}, 1);
  Step(2);
  EXPECT_EQ(MachineJournal().back(), "getHit");
  EXPECT_FALSE(other.animationController()->boneAnim()->IsFlashing(bone));
}

TEST_F(MovementControllersTest, AMissingBoxControllerIsAnError) {
  // Made before the enemy, since the error is logged while the enemy is being set up.
  engine::test::LogCapture log;
  Options o;
  o.name = "Frawg";
  o.boxController = false;
  Npc& npc = MakeEnemy(o);
  EXPECT_EQ(npc.movementController()->controller(), nullptr);
  EXPECT_TRUE(log.HasContaining(LogLevel::Error, "} Frawg has no RigidbodySkinnedBoxController on its root"));
}

TEST_F(MovementControllersTest, WithoutAnEnemyAboveThemTheControllersDoNothing) {
  engine::test::LogCapture log;
  for (const Mover mover : {Mover::characterController, Mover::rigid}) {
    // Kept asleep until the machine, its graph and the controller are all in place, so they wake
    // together.
    engine::SceneObject& o = m_engine.CreateObjectAsleep("Loose");
    o.AddComponent<engine::Fsm>().SetGraph("enemy test");
    MovementController* movement = nullptr;
    if (mover == Mover::characterController) movement = &o.AddComponent<NpcCharacterControllerMovementController>();
    else movement = &o.AddComponent<NPCRigidbodyMovementController>();
    m_engine.WakeTree(o);
    movement->Init();
    movement->HitTaken({1, 0});
    movement->Kill();
    movement->DeathComplete();
    EXPECT_EQ(movement->character(), nullptr);
    EXPECT_EQ(movement->controller(), nullptr);
  }
  // Both loose objects are still in the scene, so an error from their later updates would be
  // counted as well.
  Step(60);
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace game
