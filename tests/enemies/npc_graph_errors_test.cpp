// An action whose graph leaves out the object, component or name it works on says where, once, and
// finishes without making or moving anything.
#include <gtest/gtest.h>

#include "tests/enemies/enemy_fixture.h"

namespace game {
namespace {

// Needs nothing beyond the shared enemy fixture, as each case registers its own graph.
class NpcGraphErrorsTest : public test::EnemyTest {};

TEST_F(NpcGraphErrorsTest, AMissingFieldIsOneErrorNamingTheGraphStateAndFieldAndTheActionFinishes) {
  struct Case {
    const char* action;
    const char* field;
  };
  // Each action is written without any "fields" at all, and the second column is the name its
  // error must carry. In the last row that is a component the enemy lacks, not a field.
  const Case cases[] = {
      {"PlayOvAnim", "animation"},
      {"PlayAnimationAction", "animation"},
      {"PlayTemplateAnimationAction", "spawnPoint"},
      {"AdjustBoxColliderBoundsAction", "boxCollider"},
      {"PlayWaypointManagerAction", "waypointManager"},
      {"BoneAddMovingPlatformAction", "m_targetBoneName"},
      {"NpcPlaySoundIfOnScreen", "m_clipToPlay"},
      {"SpikeyStunnablePushOn", "PushBlock"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.action);
    const std::string graph = "missing " + std::to_string(n++);
    engine::fsm::FsmRuntime::Current().Library().AddText(graph, std::string(R"({"start": "Start",
        "globals": {"START": "On", "death": "Done"},
        "states": [{"name": "Start"}, {"name": "On", "actions": [{"type": ")") + c.action + R"("}],
                    "on": {"FINISHED": "Done"}}, {"name": "Done"}]})");
    Options o;
    o.graph = graph;
    // Opened before the enemy is made, so errors from its creation count as well.
    engine::test::LogCapture log;
    Npc& npc = MakeEnemy(o);
    // Three frames give an action that repeats its error every frame the chance to exceed the
    // single one allowed.
    Step(3);
    EXPECT_EQ(npc.movementController()->movementFsm()->ActiveStateName(), "Done");
    const auto errors = log.Texts(engine::LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    // For the first row the text must hold "missing 0/On/PlayOvAnim.animation".
    EXPECT_NE(errors[0].find(graph + "/On/" + c.action + "." + c.field), std::string::npos) << errors[0];
  }
}

}  // namespace
}  // namespace game
