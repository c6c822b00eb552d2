// A cutscene walking the shipped hero from a level script, and snapping him to the ground.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "engine/fsm/fsm.h"
#include "engine/fsm/fsm_runtime.h"
#include "tests/hero/hero_room_fixture.h"
#include "tests/support/log_capture.h"
#include "world/register_world_types.h"

namespace game {
namespace {

using engine::LogLevel;

class CinematicWalkTest : public test::HeroRoomTest {
protected:
  CinematicWalkTest() { RegisterWorldTypes(m_engine.Service<engine::TypeRegistry>()); }

  /// A level script of one state running `action` with `fields`, then "Done".
  engine::Fsm& Script(const std::string& action, const std::string& fields) {
    const std::string name = "script " + std::to_string(++m_scripts);
    engine::fsm::FsmRuntime::Current().Library().AddText(
        name, R"({"start": "Run", "states": [{"name": "Run", "actions": [{"type": ")" + action + R"(", "fields": )" +
                  fields + R"(}], "on": {"FINISHED": "Done"}}, {"name": "Done"}]})");
    engine::SceneObject& o = m_engine.CreateObjectAsleep("Script");
    engine::Fsm& fsm = o.AddComponent<engine::Fsm>();
    fsm.SetGraph(name);
    m_engine.WakeTree(o);
    return fsm;
  }
  float X() { return HeroController().position().x; }

  int m_scripts = 0;
};

// Three units right, stopping within a physics step past them, his own machine in a celebration that
// the walk's "forceIdle" cuts short; the exit writes the forced walk's closing line.
TEST_F(CinematicWalkTest, AWalkGoesItsDistanceThenSendsTheHeroToIdle) {
  Spawn();
  Movement().facingRight = false;
  Movement().Celebrate();   // his own state lasts its 1 s clip; the walk takes 0.75 s
  Step();
  ASSERT_EQ(State(), "Celebrate");
  const float x0 = X();
  engine::test::LogCapture log;
  engine::Fsm& walk = Script("CinematicQuibWalk", R"({"m_walkDistance": 3, "m_goLeft": false})");
  int frames = 0;
  while (walk.ActiveStateName() != "Done" && frames < 120) {
    Step();
    ++frames;
  }
  ASSERT_EQ(walk.ActiveStateName(), "Done");
  EXPECT_GE(X() - x0, 3.0f - 1e-4f);
  EXPECT_LE(X() - x0, 3.09f);
  EXPECT_TRUE(Movement().facingRight);
  EXPECT_LT(frames, 55) << "walks at the first form's speed of 4";
  Step();
  EXPECT_EQ(State(), "Idle") << "forceIdle ended the celebration early";
  EXPECT_TRUE(log.HasContaining(LogLevel::Info, " No longer forcing Quib to walk."));
}

// A script may start before the hero exists: the walk waits for him and then walks its whole distance.
TEST_F(CinematicWalkTest, AWalkStartedBeforeTheHeroExistsWaitsForHim) {
  engine::Fsm& walk = Script("CinematicQuibWalk", R"({"m_walkDistance": 2, "m_goLeft": true})");
  Step(5);
  ASSERT_EQ(walk.ActiveStateName(), "Run");
  Spawn();   // three frames of set-up, during which the walk already has him
  const float x0 = X();
  for (int i = 0; i < 120 && walk.ActiveStateName() != "Done"; ++i) Step();
  ASSERT_EQ(walk.ActiveStateName(), "Done");
  EXPECT_FALSE(Movement().facingRight);
  EXPECT_LT(X(), x0);
  EXPECT_NEAR(m_quib->GetTransform().Position().x, -2.0f, 0.1f) << "2 units left of where he was set up";
}

TEST_F(CinematicWalkTest, GoingToGroundSnapsTheHeroOntoTheFloorBelow) {
  Spawn();
  HeroController().SetPosition({0.0f, 1.5225f});   // his bottom 1 above the floor
  engine::Fsm& ground = Script("QuibGoToGround", "{}");
  Step();
  ASSERT_EQ(ground.ActiveStateName(), "Done");
  EXPECT_NEAR(Bottom(), 0.0225f, 0.01f);
}

}  // namespace
}  // namespace game
