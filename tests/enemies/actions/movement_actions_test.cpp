// The enemy movers: velocity, frame and physics-step movers, turning, and what a pause does to them.
#include <cmath>

#include <gtest/gtest.h>

#include "enemies/core/npc_with_parameters.h"
#include "objects/paths/waypoint_manager.h"
#include "objects/paths/waypoint_parameter.h"
#include "tests/enemies/actions/enemy_action_fixture.h"

namespace game {
namespace {

class MovementActionsTest : public test::EnemyActionTest {};

TEST_F(MovementActionsTest, DeceleratingFromFiveReachesOneAfterFourUnpausedSecondsAndHolds) {
  Options o;
  o.at = {8, 4};
  Npc& npc = RunEnemy(R"({"type": "NpcSetVelocity", "fields": {"newVelocity": [-5, 0]}},
                         {"type": "NpcDecelerateAction"})", {}, o);
  WaitGame(2.0f);
  EXPECT_NEAR(VelocityOf(npc).x, -3.0f, 0.05f);
  // A pause in the middle costs nothing: the physics step is zero while it lasts.
  SetPaused(true);
  Step(60);
  SetPaused(false);
  EXPECT_NEAR(VelocityOf(npc).x, -3.0f, 0.05f);
  WaitGame(2.0f);
  EXPECT_NEAR(VelocityOf(npc).x, -1.0f, 0.05f);
  WaitGame(1.0f);
  EXPECT_FLOAT_EQ(VelocityOf(npc).x, -1.0f);
  EXPECT_FLOAT_EQ(VelocityOf(npc).y, 0.0f);
}

TEST_F(MovementActionsTest, WalkersGoAlongTheirFrontUntilAWallAndFallersUntilTheGround) {
  // The floor's top is at y 0; a terrain wall stands at x 1. Bombee walks at 2.5 u/s.
  engine::SceneObject& wall = m_engine.CreateObjectAsleep("Wall");
  wall.SetLayer(10);
  wall.GetTransform().SetPosition({1, 2, 0});
  wall.AddComponent<engine::BoxCollider>().SetSize({1, 4, 1});
  m_engine.WakeTree(wall);
  struct Case {
    const char* name;
    const char* action;
    engine::Vec2 at;
    bool turnedLeft;
    float vx;
  };
  const Case cases[] = {
      {"walking right, turned left, into the wall", R"({"type": "MoveRightAction"})", {4, 0.55f}, true, -2.5f},
      {"falling onto the floor", R"({"type": "NpcGravityFallAction", "fields": {"finishedEvent": "landed"}})",
       {4, 3}, false, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Options o;
    o.at = c.at;
    o.graph = GraphOf(c.action, {"landed"});
    Npc& mover = MakeEnemy<Npc>(o, nullptr, [&](Npc& n) {
      if (c.turnedLeft) n.GetTransform().SetRight({-1, 0, 0});
    });
    Step(2);
    EXPECT_FLOAT_EQ(VelocityOf(mover).x, c.vx);
    if (c.turnedLeft) {
      EXPECT_FALSE(mover.movementController()->facingRight);   // the front is where it walks
    }
    EXPECT_TRUE(StepUntil([&] { return StateOf(mover) == "FINISHED" || StateOf(mover) == "landed"; }, 120));
    EXPECT_GT(At(mover).x, 1.5f);
    EXPECT_GT(At(mover).y, 0.0f);
    engine::Destroy(&mover.Object());
    Step();
  }
}

TEST_F(MovementActionsTest, GoingToALocalPositionLandsOnItAndFinishes) {
  struct Case {
    engine::Vec2 target;
    int frames;   // at most, after the frame that entered the state
  };
  // Entered at its target it finishes in the frame it entered; 2 units off at 10 u/s it takes 12 frames
  // (13 with the rounding of the steps).
  for (const Case c : {Case{{4, 1}, 0}, Case{{6, 1}, 13}}) {
    SCOPED_TRACE(c.frames);
    Npc& npc = RunEnemy(R"({"type": "NpcGoToPositionAction", "fields": {"localPosition": [)" +
                        std::to_string(c.target.x) + ", " + std::to_string(c.target.y) + "]}}");
    if (c.frames > 0) {
      EXPECT_TRUE(StepUntil([&] { return StateOf(npc) == "FINISHED"; }, c.frames));
    }
    EXPECT_EQ(StateOf(npc), "FINISHED");
    EXPECT_EQ(At(npc), (engine::Vec3{c.target.x, c.target.y, 0}));
    engine::Destroy(&npc.Object());
    Step();
  }
}

TEST_F(MovementActionsTest, GoingToTheFirstWaypointAtThirtyUnitsASecondLandsInsteadOfHoppingOverIt) {
  // 2.15 units at 0.5 a frame: an unclamped step would end 0.15 short, then hop 0.35 past and back again
  // for ever without coming within the landing radius of 0.1.
  engine::SceneObject& pathObject = m_engine.CreateObjectAsleep("Path");
  m_engine.CreateObject("P0", &pathObject).GetTransform().SetPosition({1.85f, 4, 0});
  m_engine.CreateObject("P1", &pathObject).GetTransform().SetPosition({-4, 4, 0});
  WaypointManager& path = pathObject.AddComponent<WaypointManager>();
  path.playOnStart = false;
  path.waypointEdges = {WaypointEdge{"P0-P1", 30.0f}};
  m_engine.WakeTree(pathObject);
  WaypointParameter& parameter = m_engine.CreateObject("Placement").AddComponent<WaypointParameter>();
  parameter.m_waypointSystem = engine::Ref<WaypointManager>(path);
  const std::vector<DoodadParameters*> parameters{&parameter};

  Options o;
  o.at = {4, 4};
  o.graph = GraphOf(R"({"type": "NpcGoToFirstWaypointAction", "fields": {"finishedEvent": "arrived"}})",
                    {"arrived"});
  Npc& npc = MakeEnemy<NpcWithWaypoints>(o, &parameters);
  EXPECT_TRUE(StepUntil([&] { return StateOf(npc) == "arrived"; }, 30));
  EXPECT_EQ(At(npc), (engine::Vec3{1.85f, 4, 0}));
}

TEST_F(MovementActionsTest, TheFigureEightDrawsTheRaisedMirroredLoopEverySecondTurn) {
  // One turn a second around the pivot (4, 4): the first loop spans y 3 .. 5, the second 5 .. 7 with its
  // cosine negated (its lowest point where the first loop is highest), the third the first again.
  Options o;
  o.at = {4, 4};
  Npc& npc = RunEnemy(R"({"type": "MoveInFigure8Action", "fields": {"m_Speed": 6.2831855, "m_XScale": 1,
                          "m_YScale": 1, "figure8": true}})", {}, o);
  std::vector<engine::Vec3> path;
  for (int i = 0; i < 180; ++i) {
    Step();
    path.push_back(At(npc));
  }
  const auto lowest = [&](int from, int to) {
    float y = 1e9f;
    for (int i = from; i < to; ++i) y = std::min(y, path[std::size_t(i)].y);
    return y;
  };
  EXPECT_NEAR(lowest(15, 45), 3.0f, 0.01f);    // the first loop's bottom, half a turn in
  EXPECT_NEAR(path[89].y, 7.0f, 0.01f);        // half way round the second loop: its top, mirrored
  EXPECT_GE(lowest(60, 120), 4.999f);          // the second loop never comes below the first one's top
  EXPECT_NEAR(lowest(135, 165), 3.0f, 0.01f);  // the third is the first again
  for (const engine::Vec3& p : path) EXPECT_LE(std::fabs(p.x - 4.0f), 1.0001f);
}

TEST_F(MovementActionsTest, TurningOnCollideReversesAtTheRoomEdgeTheEnemyMovesOver) {
  // The fixture room spans x -10 .. 10; the enemy's box is 1 wide.
  struct Case {
    const char* name;
    float x;
    float vx;
    bool turns;
  };
  const Case cases[] = {{"straddling the left edge moving left", -10.0f, -2.0f, true},
                        {"straddling the right edge moving right", 10.0f, 2.0f, true},
                        {"straddling the left edge moving right", -10.0f, 2.0f, false},
                        {"inside the room", 0.0f, -2.0f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Options o;
    o.at = {c.x, 4};
    Npc& npc = RunEnemy(R"({"type": "NpcSetVelocity", "fields": {"newVelocity": [)" + std::to_string(c.vx) +
                            R"(, 0]}}, {"type": "NpcTurnOnCollideAction"})", {}, o);
    Step();
    EXPECT_FLOAT_EQ(VelocityOf(npc).x, c.turns ? -c.vx : c.vx);
    EXPECT_NEAR(npc.GetTransform().Right().x, c.turns ? -1.0f : 1.0f, 1e-5f);
    engine::Destroy(&npc.Object());
    Step();
  }
}

TEST_F(MovementActionsTest, GoingToAWorldPositionFacesItMovesThereAndStopsClose) {
  Options o;
  o.at = {4, 4};
  Npc& npc = RunEnemy(R"({"type": "NpcGoToWorldPosition", "fields": {"m_speed": 4, "m_targetWorldPosition": [1, 4]}})",
                      {}, o);
  Step(2);
  EXPECT_FALSE(npc.movementController()->facingRight);
  EXPECT_LT(npc.animationController()->GetTransform().LossyScale().x, 0.0f);
  EXPECT_TRUE(StepUntil([&] { return StateOf(npc) == "FINISHED"; }, 120));
  EXPECT_EQ(VelocityOf(npc), (engine::Vec2{0, 0}));
  // Close enough stops short, by up to about speed·√dt.
  EXPECT_GT(At(npc).x, 1.0f);
  EXPECT_LT(At(npc).x, 1.6f);
}

TEST_F(MovementActionsTest, GoingToAWorldPositionWithoutATargetWarnsAndFinishes) {
  engine::test::LogCapture log;
  Npc& npc = RunEnemy(R"({"type": "NpcGoToWorldPosition", "fields": {"m_speed": 4}})");
  EXPECT_EQ(StateOf(npc), "FINISHED");
  EXPECT_TRUE(log.HasContaining(engine::LogLevel::Warning, "} NpcGoToWorldPosition is not set up properly."));
}

TEST_F(MovementActionsTest, TheSineWaveSetsTheHeightAndAZeroWaveLengthWarnsOnceAndKeepsIt) {
  struct Case {
    float factor;
    bool warns;
  };
  for (const Case c : {Case{1.0f, false}, Case{0.0f, true}}) {
    SCOPED_TRACE(c.factor);
    engine::test::LogCapture log;
    Options o;
    o.at = {0, 4};
    Npc& npc = RunEnemy(R"({"type": "MoveRightSineWaveAction", "fields": {"amplitude": 2, "sineSpeed": 1.5707964,
                           "waveLengthFactor": )" + std::to_string(c.factor) + "}}", {}, o);
    WaitGame(1.0f);
    const engine::Vec3 p = At(npc);
    EXPECT_NEAR(p.x, 1.0f, 0.05f);   // x advances either way
    if (c.warns) {
      EXPECT_FLOAT_EQ(p.y, 4.0f);
      EXPECT_EQ(CountContaining(log, engine::LogLevel::Warning, "a wave length factor of 0"), 1);
    } else {
      EXPECT_NEAR(p.y, 2.0f, 0.05f);   // 2·sin(π/2), set rather than added to the start height of 4
    }
    engine::Destroy(&npc.Object());
    Step();
  }
}

TEST_F(MovementActionsTest, WhileTheGameIsPausedTheMoversStandStill) {
  const char* movers[] = {
      R"({"type": "MoveRightSineWaveAction"})",
      R"({"type": "NpcGoToWorldPosition", "fields": {"m_speed": 4, "m_targetWorldPosition": [0, 4]}})",
      R"({"type": "NpcGoToPositionAction", "fields": {"localPosition": [0, 4]}})",
      R"({"type": "MoveInFigure8Action", "fields": {"m_Speed": 3, "m_XScale": 1, "m_YScale": 1}})",
      R"({"type": "MoveByAction", "fields": {"movingObject": {"var": "mover"}, "velocity": [-1, 0, 0], "distance": 3}})",
  };
  for (const char* mover : movers) {
    SCOPED_TRACE(mover);
    Options o;
    o.at = {4, 4};
    o.graph = GraphOf(mover, {}, {"mover"});
    Npc& npc = MakeEnemy<Npc>(o);
    // MoveByAction moves an object of the graph's choosing: here the enemy itself.
    SetObject(npc, "mover", &npc.Object());
    SetPaused(true);
    Step();
    const engine::Vec3 before = At(npc);
    Step(30);
    EXPECT_EQ(At(npc), before);
    SetPaused(false);
    Step(30);
    EXPECT_NE(At(npc), before);
    engine::Destroy(&npc.Object());
    Step();
  }
}

}  // namespace
}  // namespace game
