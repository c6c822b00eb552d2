/*
 * Checks what the special kinds of enemy add to the plain one: a facing or a path taken from
 * placement parameters, a mark set by a component, and a second animation that follows the enemy's
 * death. Placement parameters are handed over when the enemy is made, and OnInit stands for a
 * later placement of the same enemy. ShellAnim replaces the shell's real animation with one that
 * records its calls, so a test can read what the enemy told it.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "core/combat/evolves_quib_material_tween.h"
#include "core/doodads/doodad_parameter_components.h"
#include "enemies/core/npc_markers.h"
#include "enemies/core/npc_parameters.h"
#include "enemies/core/npc_with_parameters.h"
#include "enemies/core/roller_bug_npc.h"
#include "objects/paths/waypoint_manager.h"
#include "objects/paths/waypoint_parameter.h"
#include "tests/enemies/enemy_fixture.h"

namespace game {
namespace {

using Strings = std::vector<std::string>;

/// An animation that remembers whether it was hidden and what it was told to play.
struct ShellAnim final : OvAnim {
  void Fields(engine::FieldSink&) {}
  // The backend is a plain member, so it has to be given its object before anything plays through
  // it.
  void Awake() override { backend.owner = &Object(); }
  Anim* anim() override { return &backend; }
  bool isHidden() override { return hidden; }
  void SetIsHidden(bool h) override { hidden = h; }
  test::RecordingAnim backend;
  bool hidden = false;
};

class NpcKindsTest : public test::EnemyTest {
protected:
  // Runs before each test body, so the type is registered by the time a test makes a shell from
  // it.
  NpcKindsTest() { m_engine.Service<engine::TypeRegistry>().AddComponent<ShellAnim>("ShellAnim"); }
};

TEST_F(NpcKindsTest, ThePlacementsFacingReachesTheEnemyAndItsAbsenceFacesRight) {
  auto& facing = engine::SceneObject::Create("Placement").AddComponent<LeftRightBoolParameter>();
  facing.m_startLeft = true;
  const std::vector<DoodadParameters*> left{&facing};
  auto& npc = MakeEnemy<NpcWithLeftRightParameter>({}, &left);
  EXPECT_TRUE(npc.left);
  // The same enemy placed again without parameters: the facing from the first placement must not
  // carry over.
  npc.OnInit(nullptr);
  EXPECT_FALSE(npc.left) << "a later placement without one";
  const auto types = npc.doodadParameterTypes();
  ASSERT_TRUE(types.has_value());
  // The facing type comes last and SpawnParameter is still in the list, so this kind extends the
  // types an enemy accepts and does not replace them.
  EXPECT_EQ(types->back(), std::type_index(typeid(LeftRightBoolParameter)));
  EXPECT_NE(std::find(types->begin(), types->end(), std::type_index(typeid(SpawnParameter))), types->end());
}

TEST_F(NpcKindsTest, AWaypointEnemyIsThePathsMovingObject) {
  engine::SceneObject& pathObject = m_engine.CreateObjectAsleep("Path");
  WaypointManager& path = pathObject.AddComponent<WaypointManager>();
  // The path must not start by itself, since only the link between path and enemy is tested.
  path.playOnStart = false;
  m_engine.WakeTree(pathObject);
  auto& parameter = engine::SceneObject::Create("Placement").AddComponent<WaypointParameter>();
  parameter.m_waypointSystem = engine::Ref<WaypointManager>(path);
  const std::vector<DoodadParameters*> parameters{&parameter};
  auto& npc = MakeEnemy<NpcWithWaypoints>({}, &parameters);
  EXPECT_EQ(npc.waypointSystem(), &path);
  // The link runs both ways: the enemy knows its path, and the path has taken the enemy's object
  // as the one it moves.
  EXPECT_EQ(path.movingObject.Get(), &npc.Object());

  auto& loose = MakeEnemy<NpcWithWaypoints>({});
  EXPECT_EQ(loose.waypointSystem(), nullptr);
}

TEST_F(NpcKindsTest, NpcEvolvesQuibMarksItsEnemyAtTheFirstFrame) {
  auto& npc = MakeEnemy<Npc>({}, nullptr, [](Npc& n) { n.Object().AddComponent<NpcEvolvesQuib>(); });
  // Adding the component is not enough; the mark appears with the first step.
  EXPECT_FALSE(npc.evolvesQuib());
  Step();
  EXPECT_TRUE(npc.evolvesQuib());
  ASSERT_NE(npc.evolvesQuibMaterialTween(), nullptr);
  EXPECT_TRUE(npc.evolvesQuibMaterialTween()->isOn());
}

TEST_F(NpcKindsTest, TheRollerBugsShellPlaysItsDeathHidesAndComesBack) {
  engine::SceneObject& shellTemplate = m_engine.CreateObject("Shell");
  shellTemplate.SetActive(false);
  ShellAnim& shell = shellTemplate.AddComponent<ShellAnim>();
  Options o;
  // Keeps the bug after its death, so its shell can still be read and the bug reset.
  o.alwaysRespawn = true;
  auto& bug = MakeEnemy<RollerBugNpc>(o, nullptr, [&](RollerBugNpc& b) {
    b.m_extraAnimTemplate = engine::Ref<OvAnim>(shell);
    b.m_extraAnimParent = engine::Ref<engine::SceneObject>(b.Object().GetTransform().Find("Art")->Object());
    b.m_deathClipName = "curl";
  });
  ASSERT_NE(bug.extraAnim(), nullptr);
  auto* played = dynamic_cast<ShellAnim*>(bug.extraAnim());
  ASSERT_NE(played, nullptr);
  // The shell in play hangs under the "Art" object named as its parent, while the template had no
  // parent.
  EXPECT_EQ(played->Object().GetTransform().Parent()->Object().Name(), "Art");
  EXPECT_EQ(played->backend.calls, Strings{"Play()"});
  bug.StartDeath(true);
  // A second death while the first is running must not start the clip again.
  bug.StartDeath(true);
  EXPECT_EQ(played->backend.calls, (Strings{"Play()", "Play(curl)"})) << "once per death";
  Step(2);
  ASSERT_TRUE(bug.completelyDead());
  EXPECT_TRUE(played->isHidden());
  // The reset has to undo the hiding, or the bug would come back without its shell.
  bug.ResetNpc();
  EXPECT_FALSE(played->isHidden());
}

}  // namespace
}  // namespace game
