// The beetle's patrol: turning back at walls and ledges by its facing flag or by a half turn, and what a
// broken template logs.
#include <cmath>

#include <gtest/gtest.h>

#include "tests/enemies/actions/enemy_action_fixture.h"

namespace game {
namespace {

class BeetleActionsTest : public test::EnemyActionTest {};

TEST_F(BeetleActionsTest, TheBeetleTurnsBackAtAWallAndAtALedgeWhicheverWayItWalks) {
  // The floor's top is at y 0 from x -10 to 10; Bombee walks at 2.5 u/s.
  Box("east wall", {9, 2, 0}, {1, 4, 1}, 10);
  Box("west wall", {-9, 2, 0}, {1, 4, 1}, 10);
  Box("east floor", {13, -0.5f, 0}, {4, 1, 1}, 10);   // past the east wall: the ledge of the right-hand cases
  struct Case {
    const char* name;
    const char* action;
    bool halfTurnKind;
    bool startsRight;
    float startX;
    float boundaryX;   // the wall's face or the floor's edge the beetle must not pass
  };
  const Case cases[] = {
      {"flag kind, right, wall", "BeetleBrowMoveAction", false, true, 6, 8.5f},
      {"flag kind, left, wall", "BeetleBrowMoveAction", false, false, -6, -8.5f},
      {"flag kind, right, ledge", "BeetleBrowMoveAction", false, true, 12, 15},
      {"flag kind, left, ledge", "BeetleBrowMoveAction", false, false, 13, 11},
      {"half-turn kind, right, wall", "NewBeetleBrowMoveAction", true, true, 6, 8.5f},
      {"half-turn kind, left, wall", "NewBeetleBrowMoveAction", true, false, -6, -8.5f},
      {"half-turn kind, right, ledge", "NewBeetleBrowMoveAction", true, true, 12, 15},
      {"half-turn kind, left, ledge", "NewBeetleBrowMoveAction", true, false, 13, 11},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Options o;
    o.at = {c.startX, 0.55f};
    Npc& beetle = RunEnemy(std::string(R"({"type": ")") + c.action + R"(", "fields": {}})", {}, o, {},
                           [&](Npc& n) {
                             if (c.startsRight) return;
                             if (c.halfTurnKind) {
                               n.GetTransform().SetRight({-1, 0, 0});
                             } else {
                               // The flag kind reads its facing from the art's world scale.
                               engine::Transform& art = n.animationController()->GetTransform();
                               art.SetLocalScale({-1, 1, 1});
                             }
                           });
    const float way = c.startsRight ? 1.0f : -1.0f;
    EXPECT_FLOAT_EQ(VelocityOf(beetle).x, 2.5f * way);
    ASSERT_TRUE(StepUntil([&] { return VelocityOf(beetle).x * way < 0.0f; }, 180));
    if (c.halfTurnKind) {
      EXPECT_LT(beetle.GetTransform().Right().x * way, 0.0f);   // turned half round, front first
    } else {
      EXPECT_EQ(beetle.movementController()->facingRight, !c.startsRight);
    }
    const float turnedAt = At(beetle).x;
    Step(30);
    EXPECT_LT((At(beetle).x - turnedAt) * way, -0.5f);         // walking back
    EXPECT_LT((At(beetle).x - c.boundaryX) * way, 0.0f);       // never past the wall or over the edge
    EXPECT_NEAR(At(beetle).y, 0.5f, 0.1f);                     // still on the floor
    engine::Destroy(&beetle.Object());
    Step();
  }
}

TEST_F(BeetleActionsTest, OffTheGroundTheBeetleFallsAndKeepsItsHeading) {
  // No boundary counts in the air: the fall keeps the walk's direction and only gravity changes it.
  Options o;
  o.at = {0, 3};
  Npc& beetle = RunEnemy(R"({"type": "BeetleBrowMoveAction"})", {}, o);
  Step(10);
  EXPECT_FLOAT_EQ(VelocityOf(beetle).x, 2.5f);
  EXPECT_LT(VelocityOf(beetle).y, 0.0f);
  ASSERT_TRUE(StepUntil([&] { return At(beetle).y < 0.6f; }, 120));
  Step(5);
  EXPECT_GT(VelocityOf(beetle).x, 0.0f);
}

TEST_F(BeetleActionsTest, ABrokenTemplateIsNamedOnEntryAndTheWalkStopsOnExit) {
  engine::test::LogCapture log;
  Options o;
  o.graph = GraphOf(R"({"type": "BeetleBrowMoveAction", "fields": {"m_clipName": "walk"}})", {"stop"});
  Npc& beetle = MakeEnemy<Npc>(o, nullptr, [](Npc& n) { n.m_animationController = {}; });
  Step();
  EXPECT_EQ(CountContaining(log, engine::LogLevel::Error,
                            "} Cannot find AnimationController for BeetleBrowMoveAction."), 1);
  MachineOf(beetle).SendEvent("stop");
  Step();
  EXPECT_FLOAT_EQ(VelocityOf(beetle).x, 0.0f);

  // A machine that is not on an enemy at all.
  log.Clear();
  engine::SceneObject& stray = m_engine.CreateObjectAsleep("Stray");
  engine::SceneObject& movement = m_engine.CreateObjectAsleep("Movement", &stray);
  movement.AddComponent<engine::Fsm>().SetGraph(GraphOf(R"({"type": "BeetleBrowMoveAction"})"));
  m_engine.WakeTree(stray);
  Step();
  movement.GetComponent<engine::Fsm>()->SendEvent("START");
  Step();
  EXPECT_TRUE(log.HasContaining(engine::LogLevel::Error, "} Parent not assigned properly for BeetleBrowMoveAction."));
  EXPECT_TRUE(log.Texts(engine::LogLevel::Error).front().starts_with("{"));
}

}  // namespace
}  // namespace game
