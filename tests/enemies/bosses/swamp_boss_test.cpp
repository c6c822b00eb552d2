// The swamp boss's three phases: the window after each accepted hit (and after the later phases come into
// play), the eye that ends the first phase, the knock-back that a wall shortens, the running half's turns,
// the waiting half's two dead ids, the last-one test and the area that clears other enemies away.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/combat/health_controller.h"
#include "core/combat/hit_box.h"
#include "enemies/bosses/swamp/swamp_boss_later_actions.h"
#include "enemies/bosses/swamp/swamp_boss_npcs.h"
#include "engine/core/scene/transform.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "framework/events/event_bus.h"
#include "framework/events/id_event.h"
#include "objects/paths/waypoint_manager.h"
#include "tests/enemies/actions/enemy_action_fixture.h"
#include "tests/support/log_capture.h"

namespace game {
namespace {

class SwampBossTest : public test::EnemyActionTest {
protected:
  /// A boss of class T at `at` (the fixture's "Bombee" row: 3 health, not invincible), waiting in Idle
  /// until Go; Run holds `actions`, and each of `events` is noted in the journal.
  template <class T>
  T& Boss(const std::string& actions = "", const std::vector<std::string>& events = {}, engine::Vec2 at = {4, 1}) {
    m_armed = true;
    Options o;
    o.at = at;
    o.graph = GraphOf(actions, events);
    m_armed = false;
    T& boss = MakeEnemy<T>(o);
    Step();
    return boss;
  }

  static float Health(Npc& npc) { return npc.healthController()->currentHealth(); }
  int Noted(const char* event) {
    int n = 0;
    for (const std::string& e : test::MachineJournal()) n += e == event;
    return n;
  }
  /// A terrain block whose face toward the boss lies at x = `face`, on the boss's right.
  engine::SceneObject& WallAt(float face) {
    engine::SceneObject& wall = Point("Wall", {face + 1.0f, 1});
    wall.SetLayer(10);
    wall.AddComponent<engine::BoxCollider>().SetSize({2, 20, 1});
    return wall;
  }
};

// --- the window ---

TEST_F(SwampBossTest, AHitInsideTheWindowOfTheLastAcceptedHitIsIgnoredWhole) {
  struct Case {
    float after;    // seconds after the accepted hit
    bool accepted;
  };
  const std::vector<Case> cases = {{1.9f, false}, {2.1f, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.after);
    SwampBossPhase1Npc& boss = Boss<SwampBossPhase1Npc>();
    boss.TakeDamage(engine::Vec2{0, 1}, 1.0f);
    ASSERT_EQ(Health(boss), 2.0f);
    Wait(c.after);
    engine::test::LogCapture log;
    boss.TakeDamage(engine::Vec2{0, 1}, 1.0f);
    EXPECT_EQ(Health(boss), c.accepted ? 1.0f : 2.0f);
    EXPECT_EQ(log.HasContaining(engine::LogLevel::Info, "Enemy hit: "), c.accepted);
    boss.Object().SetActive(false);
  }
}

TEST_F(SwampBossTest, TheLaterPhasesComeIntoPlayInsideTheirWindow) {
  for (const bool phase3 : {false, true}) {
    SCOPED_TRACE(phase3 ? "phase 3" : "phase 2A");
    Npc& boss = phase3 ? static_cast<Npc&>(Boss<SwampBossPhase3Npc>()) : Boss<SwampBossPhase2ANpc>();
    Wait(1.0f);
    boss.TakeDamage(engine::Vec2{0, 1}, 1.0f);
    EXPECT_EQ(Health(boss), 3.0f);
    Wait(1.1f);
    boss.TakeDamage(engine::Vec2{0, 1}, 1.0f);
    EXPECT_EQ(Health(boss), 2.0f);
    boss.Object().SetActive(false);
  }
}

// Switching the boss off stops its routines; the window still ends at its time, so a boss that was off
// through it (the hero left the arena mid-window) can be hurt when it comes back.
TEST_F(SwampBossTest, ABossSwitchedOffInMidWindowCanBeHurtOnceItsTimeHasPassed) {
  SwampBossPhase1Npc& boss = Boss<SwampBossPhase1Npc>();
  boss.TakeDamage(engine::Vec2{0, 1}, 1.0f);
  Wait(0.5f);
  boss.Object().SetActive(false);
  Wait(2.0f);
  boss.Object().SetActive(true);
  Step();
  boss.TakeDamage(engine::Vec2{0, 1}, 1.0f);
  EXPECT_EQ(Health(boss), 1.0f);
}

// --- the eye ---

TEST_F(SwampBossTest, TheEyeTakesThreeHitsAndTheLastEndsTheBossWithTheHerosRewards) {
  engine::test::LogCapture log;
  // Each "go" is one hit on the eye, then the graph asks what is left of it.
  SwampBossPhase1Npc& boss = Boss<SwampBossPhase1Npc>(
      R"({"type": "SwampBossEyeTakeDamageAction"}, {"type": "SwampBossIsEyeHealthCompareAction", "fields":
          {"health1Event": "eye1", "health2Event": "eye2", "health3Event": "eye3"}})",
      {"eye1", "eye2", "eye3"});
  for (const char* answer : {"eye2", "eye1"}) {
    SCOPED_TRACE(answer);
    test::MachineJournal().clear();
    Go(boss);
    Step();
    EXPECT_EQ(Noted(answer), 1);
    EXPECT_FALSE(boss.isDying());
  }
  // Its ordinary health untouched: the eye alone ends it.
  EXPECT_EQ(Health(boss), 3.0f);
  Go(boss);
  EXPECT_EQ(boss.m_eyeHealth, 0);
  EXPECT_TRUE(boss.isDying());
  EXPECT_TRUE(log.Has(engine::LogLevel::Info, "Enemy killed by Quib: Bombee"));
}

// An action that works on the first-phase boss, run by another enemy, is a graph mistake: one error
// naming where, and the action finishes.
TEST_F(SwampBossTest, AFirstPhaseActionOnAnotherEnemyLogsWhereAndFinishes) {
  for (const char* type : {"SwampBossEyeTakeDamageAction", "ResetSwampBossHitQuibAction",
                           "SwampBossPhase1SpinClockwiseAction"}) {
    SCOPED_TRACE(type);
    engine::test::LogCapture log;
    Npc& npc = Boss<SwampBossPhase3Npc>(std::string(R"({"type": ")") + type + "\"}");
    test::MachineJournal().clear();
    Go(npc);
    Step();
    EXPECT_EQ(Noted("FINISHED"), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.HasContaining(engine::LogLevel::Error, std::string("/Run/") + type + ".boss: "));
    npc.Object().SetActive(false);
  }
}

// Easing to a height: a boss already within 0.1 of it is put there at the first frame step.
TEST_F(SwampBossTest, EasingToAHeightItIsAlmostAtSnapsThereAtOnce) {
  Npc& boss = Boss<SwampBossPhase3Npc>(
      R"({"type": "SwampBossSetLocalYPositionAction", "fields": {"localY": 1.05, "smoothen": true}})");
  test::MachineJournal().clear();
  Go(boss);
  Step();
  EXPECT_EQ(Noted("FINISHED"), 1);
  EXPECT_FLOAT_EQ(boss.GetTransform().LocalPosition().y, 1.05f);
}

// --- the paths ---

// A spin plays its path from the first point (the boss warps there) to its end, which stops it and ends
// the action; the next entry starts it afresh.
TEST_F(SwampBossTest, ASpinRunsItsPathFromTheStartToItsEndEachTime) {
  SwampBossPhase1Npc& boss = Boss<SwampBossPhase1Npc>(R"({"type": "SwampBossPhase1SpinClockwiseAction"})", {}, {8, 1});
  engine::SceneObject& pathObject = m_engine.CreateObjectAsleep("Clockwise");
  for (const float x : {0.0f, 3.0f}) {
    m_engine.CreateObjectAsleep("Point", &pathObject).GetTransform().SetPosition({x, 1, 0});
  }
  WaypointManager& path = pathObject.AddComponent<WaypointManager>();
  path.waypoints = {Waypoint{}, Waypoint{}};
  path.waypointEdges = {WaypointEdge{"", 10.0f}};
  path.wrapMode = WaypointWrapMode::once;
  path.playOnStart = false;
  path.movingObject = engine::Ref<engine::SceneObject>(&boss.Object());
  m_engine.WakeTree(pathObject);
  boss.clockwisePath = engine::Ref<WaypointManager>(&path);
  for (int entry = 0; entry < 2; ++entry) {
    SCOPED_TRACE(entry);
    test::MachineJournal().clear();
    Go(boss);
    EXPECT_LT(At(boss).x, 1.0f);   // from the first point
    EXPECT_EQ(boss.activePath.Get(), &path);
    EXPECT_EQ(Noted("FINISHED"), 0);
    Wait(0.5f);
    EXPECT_EQ(Noted("FINISHED"), 1);
    EXPECT_NEAR(At(boss).x, 3.0f, 1e-3f);
    EXPECT_FALSE(path.isStarted());
  }
}

// --- the knock-back ---

// The boss slides away from the hit at its set speed per physics step, so a frame that holds two steps
// moves it twice as far as a frame that holds one; half a second at 6 units a second is 3 units.
TEST_F(SwampBossTest, TheKnockBackSlidesAtItsSpeedOnThePhysicsClock) {
  SwampBossPhase1Npc& boss = Boss<SwampBossPhase1Npc>(
      R"({"type": "SwampBossGetHitAction", "fields": {"localYPosition": 1.5, "localKnockBackDistance": 100,
          "localKnockBackSpeed": 6}})");
  Go(boss);
  const float x = At(boss).x;
  Wait(0.5f);
  EXPECT_NEAR(At(boss).x - x, 3.0f, 0.15f);
}

struct WallCase {
  const char* what;
  float face;        // the wall's face, on the boss's right (the boss stands at -8)
  float firstEnd;    // where the first knock-back ends
};

TEST_F(SwampBossTest, AWallShortensTheKnockBackForGoodAndNeverPullsTheBossBack) {
  const std::vector<WallCase> cases = {
      {"room for the whole distance", 8.0f, -2.0f},
      {"the wall one unit beyond half the grown boss", -3.0f, -7.0f},
      {"the wall nearer than half the grown boss", -6.0f, -8.0f},
  };
  for (const WallCase& c : cases) {
    SCOPED_TRACE(c.what);
    engine::SceneObject& wall = WallAt(c.face);
    Step();
    SwampBossPhase1Npc& boss = Boss<SwampBossPhase1Npc>(
        R"({"type": "SwampBossGetHitAction", "fields": {"localYPosition": 1.5, "beastModeSize": 8}})", {},
        {-8, 1});
    test::MachineJournal().clear();
    Go(boss);
    Wait(1.5f);
    EXPECT_EQ(Noted("FINISHED"), 1);
    EXPECT_NEAR(At(boss).x, c.firstEnd, 1e-3f);
    // Without the wall, the next knock-back still goes no further than the shortened distance.
    wall.SetActive(false);
    Step();
    const float x = At(boss).x;
    test::MachineJournal().clear();
    Go(boss);
    Wait(1.5f);
    EXPECT_EQ(Noted("FINISHED"), 1);
    EXPECT_NEAR(At(boss).x - x, c.firstEnd + 8.0f, 1e-3f);
    boss.Object().SetActive(false);
  }
}

// --- the later phases ---

TEST(SwampBossPhase2BTurns, RoundTheRoomEachWayFromItsFirstLeg) {
  using D = SwampBossPhase2BMoveAction::Direction;
  struct Case {
    bool clockwise;
    std::vector<D> legs;   // from `none`
  };
  const std::vector<Case> cases = {
      {true, {D::left, D::up, D::right, D::down, D::left}},
      {false, {D::right, D::up, D::left, D::down, D::right}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clockwise ? "clockwise" : "counter-clockwise");
    SwampBossPhase2BMoveAction action;
    action.isSpinningClockwise.Set(c.clockwise);
    action.InitStartingDirection();
    std::vector<D> legs = {action.currentDirection};
    for (int i = 1; i < 5; ++i) legs.push_back(SwampBossPhase2BMoveAction::Turned(legs.back(), c.clockwise));
    EXPECT_EQ(legs, c.legs);
    // A later start keeps the way it was going.
    action.currentDirection = D::down;
    action.InitStartingDirection();
    EXPECT_EQ(action.currentDirection, D::down);
  }
  EXPECT_EQ(SwampBossPhase2BMoveAction::Turned(D::none, true), D::none);
}

TEST_F(SwampBossTest, TheWaitingHalfHearsBothDeadIdsInEitherOrder) {
  struct Case {
    const char* what;
    std::vector<const char*> ids;
    int sent;
  };
  const char* a = SwampBossPhase2ANpc::PHASE_2A_DEAD;
  const char* b = SwampBossPhase2ANpc::PHASE_2B_DEAD;
  const std::vector<Case> cases = {
      {"A then B", {a, b}, 1},
      {"B then A", {b, a}, 1},
      {"A twice", {a, a}, 0},
      {"B twice", {b, b}, 0},
      {"both, then any id says it again", {a, b, "somethingElse"}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SwampBossPhase2ANpc& boss = Boss<SwampBossPhase2ANpc>("", {SwampBossPhase2ANpc::BOTH_DEAD});
    test::MachineJournal().clear();
    for (const char* id : c.ids) {
      EventBus::instance().Raise(IdEvent(id));
      Step();
    }
    EXPECT_EQ(Noted(SwampBossPhase2ANpc::BOTH_DEAD), c.sent);
    boss.Object().SetActive(false);
    // Switched off, it hears nothing.
    EventBus::instance().Raise(IdEvent(a));
    Step();
    EXPECT_EQ(Noted(SwampBossPhase2ANpc::BOTH_DEAD), c.sent);
  }
}

TEST_F(SwampBossTest, TheLastOneIsTheOnlyThirdPhaseOrWaitingBossLeft) {
  SwampBossPhase2ANpc& waiting = Boss<SwampBossPhase2ANpc>({}, {}, {8, 1});
  SwampBossPhase3Npc& asking = Boss<SwampBossPhase3Npc>(
      R"({"type": "IsLastSwampBossPhase3Action", "fields": {"yesEvent": "yes", "noEvent": "no"}})", {"yes", "no"},
      {12, 1});
  // A third-phase boss and the waiting half in play: not the last.
  Go(asking);
  Step();
  EXPECT_EQ(Noted("no"), 1);
  EXPECT_EQ(Noted("yes"), 0);
  // With the waiting half gone, the one asking is the last.
  waiting.Object().SetActive(false);
  test::MachineJournal().clear();
  Go(asking);
  Step();
  EXPECT_EQ(Noted("yes"), 1);
  EXPECT_EQ(Noted("no"), 0);
}

// One bounce can strike down the last two together: both ask in the same frame, and exactly one of them
// must be the last, whichever asks second.
TEST_F(SwampBossTest, OfTheLastTwoStruckDownTogetherExactlyOneIsTheLast) {
  const std::string ask = R"({"type": "IsLastSwampBossPhase3Action", "fields": {"yesEvent": "yes", "noEvent": "no"}})";
  SwampBossPhase3Npc& first = Boss<SwampBossPhase3Npc>(ask, {"yes", "no"}, {8, 1});
  SwampBossPhase3Npc& second = Boss<SwampBossPhase3Npc>(ask, {"yes", "no"}, {12, 1});
  test::MachineJournal().clear();
  MachineOf(first).SendEvent("go");
  MachineOf(second).SendEvent("go");
  Step();
  EXPECT_EQ(Noted("yes"), 1);
  EXPECT_EQ(Noted("no"), 1);
}

// --- the killer ---

// The area clears any enemy whose hit box it touches, with no rewards; the first-phase boss it travels
// with is spared.
TEST_F(SwampBossTest, TheKillerClearsOtherEnemiesWithoutRewardsAndSparesTheFirstPhase) {
  engine::test::LogCapture log;
  engine::SceneObject& area = Point("Killer", {4, 1});
  area.AddComponent<engine::BoxCollider>().SetIsTrigger(true);
  engine::Rigidbody& body = area.AddComponent<engine::Rigidbody>();
  body.SetIsKinematic(true);
  body.SetUseGravity(false);
  engine::SceneObject& reference = Point("Reference", {40, 40});
  engine::BoxCollider& box = reference.AddComponent<engine::BoxCollider>();
  box.SetSize({3, 3, 1});
  box.SetIsTrigger(true);
  SwampBossNpcKiller& killer = area.AddComponent<SwampBossNpcKiller>();
  killer.referenceCollider = engine::Ref<engine::BoxCollider>(&box);
  const engine::Ref<Npc> first(&Boss<SwampBossPhase1Npc>({}, {}, {4, 1}));
  const engine::Ref<Npc> later(&Boss<SwampBossPhase3Npc>({}, {}, {5, 1}));
  Options o;
  o.at = {3, 1};
  const engine::Ref<Npc> other(&MakeEnemy<Npc>(o));
  Step(3);
  EXPECT_EQ(area.Layer(), SwampBossNpcKiller::LAYER);
  EXPECT_EQ(area.GetComponent<engine::BoxCollider>()->Size().x, 3.0f);
  // A cleared enemy may already be gone.
  EXPECT_TRUE(other.Get() == nullptr || other->isDying());
  EXPECT_TRUE(later.Get() == nullptr || later->isDying());
  ASSERT_NE(first.Get(), nullptr);
  EXPECT_FALSE(first->isDying());
  EXPECT_FALSE(log.HasContaining(engine::LogLevel::Info, "Enemy killed by Quib"));
}

}  // namespace
}  // namespace game
