// The Frawg boss's actions on its real skeleton: where each jump of a turn lands and how fast it leaves,
// the phase its health picks, the stun that resumes with the time it had left, the tongue that catches
// the hero, the hit reaction that goes back where it came from, and the graph's agreement with its jump
// action on where the hopping starts.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/combat/health_controller.h"
#include "core/combat/hit_box.h"
#include "enemies/bosses/find_child.h"
#include "engine/bone/bone_rig.h"
#include "engine/core/scene/transform.h"
#include "engine/physics/physics.h"
#include "presentation/anim/anim.h"
#include "presentation/anim/ov_bone_anim.h"
#include "tests/enemies/actions/enemy_action_fixture.h"
#include "tests/enemies/shipped_enemy_fixture.h"
#include "tests/support/log_capture.h"

namespace game {
namespace {

constexpr const char* FRAWG_VARIABLES = R"("frawgVelocity": {"type": "vector2"},
    "jumps": {"type": "int", "value": 0}, "jumpsPerTurn": {"type": "int", "value": 3},
    "movingRight": {"type": "bool", "value": true}, "tongueAttackDuration": {"type": "float", "value": 0.0},
    "tongueRetractDuration": {"type": "float", "value": 0.0}, "stunDurationRemaining": {"type": "float", "value": 5.0},
    "phase2Health": {"type": "float", "value": 0.5})";

class FrawgTest : public test::EnemyActionTest {
protected:
  FrawgTest() {
    // The boss's own skeleton, so the actions find its "tongueHitbox" bone and time its clips.
    engine::SceneObject& art = m_engine.CreateObject("FrawgArt");
    art.SetActive(false);
    engine::bone::BoneRig& rig = art.AddComponent<engine::bone::BoneRig>();
    rig.SetSkeletonPath("resources/Skeletons/Enemies/frawg.json");
    rig.SetPlayAutomatically(false);
    m_frawgArt = &art.AddComponent<OvBoneAnim>();
  }

  /// A Frawg of the fixture layout, with the boss's variables, waiting in Idle: "go" enters Run, which
  /// runs `actions`; Run's "FINISHED" and every event of `events` are noted in the journal. "getHit"
  /// leads to GetHit, which runs the boss's hit reaction.
  Npc& Frawg(const std::string& actions, engine::Vec2 at = {0, 1}, bool withTongue = true) {
    std::string globals = R"("START": "Idle", "go": "Run", "death": "Dead", "getHit": "GetHit")";
    std::string states = R"({"name": "Init"}, {"name": "Idle"}, {"name": "Dead", "ignoreGlobals": true},
        {"name": "GetHit", "actions": [{"type": "FrawgGetHitAction"}]},
        {"name": "Run", "actions": [)" + actions + R"(], "on": {"FINISHED": "FINISHED"}},
        {"name": "FINISHED", "actions": [{"type": "EnemyTestRecordAction", "fields": {"m_event": "FINISHED"}}]})";
    for (const char* e : {"attackSuccess", "doneJumping"}) {
      globals += std::string(", \"") + e + "\": \"" + e + "\"";
      states += std::string(", {\"name\": \"") + e + "\", \"actions\": [{\"type\": \"EnemyTestRecordAction\", "
                "\"fields\": {\"m_event\": \"" + e + "\"}}]}";
    }
    const std::string name = "frawg " + std::to_string(++m_graphs);
    engine::fsm::FsmRuntime::Current().Library().AddText(
        name, std::string(R"({"start": "Init", "variables": {)") + FRAWG_VARIABLES + R"(}, "globals": {)" + globals +
                  R"(}, "states": [)" + states + "]}");
    Options o;
    o.name = "Frawg";
    o.at = at;
    o.graph = name;
    OvBoneAnim* art = m_artTemplate;
    if (withTongue) m_artTemplate = m_frawgArt;
    Npc& npc = MakeEnemy<Npc>(o);
    m_artTemplate = art;
    npc.healthController()->Init(8);
    Step();
    return npc;
  }

  static engine::fsm::Variable& Var(Npc& npc, const char* name) { return *MachineOf(npc).FindVariable(name); }
  static Anim* ArtOf(Npc& npc) { return npc.animationController()->characterAnimation(); }
  static engine::Transform* Tongue(Npc& npc) { return FindChild(npc.GetTransform(), "tongueHitbox"); }
  int Noted(const char* event) {
    int n = 0;
    for (const std::string& e : test::MachineJournal()) n += e == event;
    return n;
  }

  OvBoneAnim* m_frawgArt = nullptr;
};

// --- the jump turn ---

std::string JumpUp(int jumpsPhase1, float speedPhase1) {
  return R"({"type": "FrawgJumpUpAction", "fields": {"m_jumpsPhase1": )" + std::to_string(jumpsPhase1) +
         R"(, "m_jumpsPhase2": 3, "m_jumpsPhase3": 4, "m_speedPhase1": )" + std::to_string(speedPhase1) +
         R"(, "m_speedPhase2": 8, "m_speedPhase3": 10, "m_phase2Health": 0.5, "m_phase3Health": 0.25}})";
}

struct JumpCase {
  const char* what;
  float health;       // of 8
  int jumps;          // made so far this turn
  bool right;
  int jumpsPhase1;
  float speedPhase1;
  int perTurn;        // expected "jumpsPerTurn"
  float speed;        // expected horizontal speed
  float landingSteps; // expected landing, in steps from the edge the turn starts at
};

TEST_F(FrawgTest, EachJumpOfATurnLandsOneStepFurtherAtThePhasesCountAndSpeed) {
  const JumpCase cases[] = {
      {"first jump right", 8, 0, true, 2, 6, 2, 6, 1},
      {"second jump right", 8, 1, true, 2, 6, 2, 6, 2},
      {"third jump right", 8, 2, true, 2, 6, 2, 6, 3},
      {"first jump left", 8, 0, false, 2, 6, 2, 6, 1},
      {"second jump left", 8, 1, false, 2, 6, 2, 6, 2},
      {"third jump left", 8, 2, false, 2, 6, 2, 6, 3},
      // The thresholds are strict: exactly at one the boss is still in the phase above.
      {"exactly at the phase 2 threshold", 4, 0, true, 2, 6, 2, 6, 1},
      {"below the phase 2 threshold", 3, 0, true, 2, 6, 3, 8, 1},
      {"exactly at the phase 3 threshold", 2, 0, true, 2, 6, 3, 8, 1},
      {"below the phase 3 threshold", 1, 0, true, 2, 6, 4, 10, 1},
      {"a speed of 0", 8, 0, true, 2, 0, 2, 0.001f, 1},
      {"a negative speed", 8, 0, true, 2, -3, 2, 0.001f, 1},
      // A turn of no jumps would land at infinity; it is taken as one jump across.
      {"a jump count of 0", 8, 0, true, 0, 6, 1, 6, 1},
  };
  const engine::Bounds room = m_room->bounds();
  const float left = room.Min().x + 4.0f;
  const float right = room.Max().x - 4.0f;
  const float g = std::fabs(engine::Physics::Gravity().y);
  for (const JumpCase& c : cases) {
    SCOPED_TRACE(c.what);
    engine::test::LogCapture log;
    Npc& npc = Frawg(JumpUp(c.jumpsPhase1, c.speedPhase1), {-2.5f, 1});
    npc.healthController()->SetCurrentHealth(c.health);
    Var(npc, "jumps").Set(c.jumps);
    Var(npc, "movingRight").Set(c.right);
    const float x = At(npc).x;
    Go(npc);

    EXPECT_EQ(Var(npc, "jumpsPerTurn").Get<int>(), c.perTurn);
    EXPECT_EQ(Var(npc, "jumps").Get<int>(), c.jumps + 1);
    const float step = (right - left) / static_cast<float>(c.perTurn);
    const float landing = c.right ? left + step * c.landingSteps : right - step * c.landingSteps;
    float distance = 0, speed = 0, v = 0;
    bool logged = false;
    for (const std::string& line : log.Texts(engine::LogLevel::Info)) {
      const std::size_t at = line.find("] jumpdistance: ");
      if (line.rfind("[", 0) == 0 && at != std::string::npos)
        logged = std::sscanf(line.c_str() + at, "] jumpdistance: %f speed is %f y velocity: %f", &distance, &speed,
                             &v) == 3;
    }
    ASSERT_TRUE(logged);
    EXPECT_NEAR(distance, std::fabs(landing - x), 1e-3f);
    EXPECT_FLOAT_EQ(speed, c.speed);
    EXPECT_NEAR(v, distance * g / (2.0f * c.speed), 1e-3f * v);
    EXPECT_EQ(Var(npc, "frawgVelocity").Get<engine::Vec2>().x, c.right ? c.speed : -c.speed);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), c.jumpsPhase1 < 1 ? 1 : 0);
    if (c.jumpsPhase1 < 1) {
      EXPECT_TRUE(log.HasContaining(engine::LogLevel::Warning, "m_jumpsPhase1"));
    }
    npc.Object().SetActive(false);
  }
}

TEST_F(FrawgTest, ABossStandingOnItsLandingPointStillJumps) {
  const engine::Bounds room = m_room->bounds();
  const float left = room.Min().x + 4.0f;
  const float step = (room.Max().x - 4.0f - left) / 2.0f;
  engine::test::LogCapture log;
  // Slow, so the small distance still makes a launch that outlasts a frame of gravity.
  Npc& npc = Frawg(JumpUp(2, 0.5f), {left + step, 1});
  const float y = At(npc).y;
  Go(npc);
  Step(3);
  EXPECT_TRUE(log.HasContaining(engine::LogLevel::Info, "jumpdistance: 0.1 "));
  EXPECT_GT(At(npc).y, y);
}

// At the end of its turn the boss turns to the hero, and its art with it: the tongue, in the mouth at the
// front, lies on the hero's side whichever side that is.
TEST_F(FrawgTest, AtTheEndOfATurnTheBossTurnsItsArtToTheHero) {
  test::HeroAtPoint& hero = MakeHeroAt({0, 1});
  for (const float heroX : {-6.0f, 6.0f}) {
    SCOPED_TRACE(heroX);
    hero.GetTransform().SetPosition({heroX, 1, 0});
    Npc& npc = Frawg(R"({"type": "FrawgLandAction"})");
    Var(npc, "jumps").Set(3);
    test::MachineJournal().clear();
    Go(npc);
    Wait(ArtOf(npc)->GetLength("land") + 0.1f);
    ASSERT_EQ(Noted("doneJumping"), 1);
    Step(2);
    const float front = Tongue(npc)->Position().x - At(npc).x;
    EXPECT_GT(front * heroX, 0.0f) << "the tongue is " << front << " from the boss";
    npc.Object().SetActive(false);
  }
}

// --- the stun and the tongue ---

TEST_F(FrawgTest, AStunLastsTheTimeItHadLeftAndPlaysItsClipOnlyWhenFresh) {
  struct Case {
    float remaining;
    bool fresh;
  };
  for (const Case c : {Case{5.0f, true}, Case{2.5f, false}}) {
    SCOPED_TRACE(c.remaining);
    Npc& npc = Frawg(R"({"type": "FrawgStunAction", "fields": {"getHitClipName": "getHit"}})");
    Var(npc, "stunDurationRemaining").Set(c.remaining);
    test::MachineJournal().clear();
    Go(npc);
    EXPECT_EQ(ArtOf(npc)->currentClip().value_or("") == "idleStunned", c.fresh);
    Wait(c.remaining - 0.1f);
    EXPECT_EQ(StateOf(npc), "Run");
    EXPECT_NEAR(Var(npc, "stunDurationRemaining").Get<float>(), 0.1f, 0.05f);
    Wait(0.2f);
    EXPECT_EQ(Noted("FINISHED"), 1);
    EXPECT_EQ(Var(npc, "stunDurationRemaining").Get<float>(), 5.0f);
    // Leaving took the tongue's hit area away.
    EXPECT_EQ(Tongue(npc)->ChildCount(), 0u);
    npc.Object().SetActive(false);
  }
}

TEST_F(FrawgTest, AHitOnTheStunnedTongueHurtsTheBossAndTheStunCarriesOn) {
  test::HeroAtPoint& hero = MakeHeroAt({-6, 1});
  Npc& npc = Frawg(R"({"type": "FrawgStunAction", "fields": {"getHitClipName": "getHit"}})");
  Go(npc);
  Wait(1.0f);
  ASSERT_EQ(Tongue(npc)->ChildCount(), 1u);
  HitBox* box = Tongue(npc)->Child(0).Object().GetComponent<HitBox>();
  ASSERT_NE(box, nullptr);
  box->TakeDamage(DamageData(&hero, 1.0f));
  Step();
  EXPECT_EQ(npc.healthController()->currentHealth(), 7.0f);
  // Back in the stun it came from, with a new hit area and the seconds it had left.
  EXPECT_EQ(StateOf(npc), "Run");
  EXPECT_EQ(Tongue(npc)->ChildCount(), 1u);
  EXPECT_NEAR(Var(npc, "stunDurationRemaining").Get<float>(), 4.0f, 0.1f);
  test::MachineJournal().clear();
  Wait(3.8f);
  EXPECT_EQ(Noted("FINISHED"), 0);
  Wait(0.4f);
  EXPECT_EQ(Noted("FINISHED"), 1);
}

TEST_F(FrawgTest, TheTongueCatchesTheHeroOnTheAttacksLastFrame) {
  Npc& npc = Frawg(R"({"type": "FrawgAttackAction"})");
  // Far from the hero, who has a hit box for the tongue to find; the attack's last frame follows.
  test::HeroAtPoint& hero = MakeHeroAt({-9, 8});
  hero.GetTransform().Child(0).Object().AddComponent<HitBox>().Init(&hero);
  Go(npc);
  const float length = ArtOf(npc)->GetLength("attack");
  EXPECT_NEAR(Var(npc, "tongueAttackDuration").Get<float>(), length - 1.0f / 60.0f, 0.02f);
  Wait(length - 2.5f / 60.0f);
  ASSERT_EQ(Noted("FINISHED"), 0);
  const engine::Vec3 tip = Tongue(npc)->Position();
  hero.GetTransform().SetPosition(tip);
  Step(2);
  EXPECT_EQ(Noted("attackSuccess"), 1);
  EXPECT_EQ(Noted("FINISHED"), 0);
  EXPECT_EQ(Var(npc, "tongueAttackDuration").Get<float>(), 0.0f);
  EXPECT_EQ(Tongue(npc)->ChildCount(), 0u);
}

TEST_F(FrawgTest, WithoutATongueBoneTheTongueNeitherHitsNorTakesHits) {
  test::HeroAtPoint& hero = MakeHeroAt({0, 1});
  hero.GetTransform().Child(0).Object().AddComponent<HitBox>().Init(&hero);
  for (const char* action : {R"({"type": "FrawgAttackAction"})",
                             R"({"type": "FrawgStunAction", "fields": {"getHitClipName": "getHit"}})"}) {
    SCOPED_TRACE(action);
    Npc& npc = Frawg(action, {0, 1}, false);
    Var(npc, "stunDurationRemaining").Set(0.5f);
    test::MachineJournal().clear();
    Go(npc);
    Wait(1.5f);
    EXPECT_EQ(Noted("attackSuccess"), 0);
    EXPECT_EQ(Noted("FINISHED"), 1);
    EXPECT_EQ(FindChild(npc.GetTransform(), "AttackQuib"), nullptr);
    EXPECT_EQ(npc.Object().GetComponentsInChildren<HitBox>(true).size(), 1u);   // its own, nothing on a tongue
    npc.Object().SetActive(false);
  }
}

// --- the shipped boss ---

class FrawgFightTest : public test::ShippedEnemyTest {};

// The whole fight on the shipped template and graph: turns of jumps that end facing the hero, a lash that
// misses (the hero stands out of reach), the stun whose tongue takes one hit each time, until the boss dies.
TEST_F(FrawgFightTest, TurnAfterTurnTheMissedLashLeavesTheTongueToHitUntilTheBossDies) {
  engine::test::LogCapture log;
  test::HeroAtPoint& hero = MakeHeroAt({-9.5f, 9});
  // At the right end of its turn, where the shipped graph starts it moving left.
  Npc& boss = Place("bosses/Frawg", {6, 0.95f});
  const float maxHealth = boss.healthController()->maxHealth();
  std::vector<std::string> states;
  bool struck = false;
  int jumpsInTurn = 0;
  std::vector<int> jumpsPerTurn;
  // The boss's object goes when its death completes.
  const engine::Ref<Npc> alive(&boss);
  for (int frame = 0; frame < 60 * 200 && alive.Get() != nullptr && !boss.completelyDead(); ++frame) {
    const std::string state = StateOf(boss);
    if (states.empty() || states.back() != state) {
      states.push_back(state);
      if (state == "JumpUp") ++jumpsInTurn;
      if (state == "Attack") {
        jumpsPerTurn.push_back(jumpsInTurn);
        jumpsInTurn = 0;
      }
      if (state == "Fail") struck = false;
    }
    engine::Transform* tongue = FindChild(boss.GetTransform(), "tongueHitbox");
    HitBox* box = state == "Stun" && tongue != nullptr && tongue->ChildCount() == 1
                      ? tongue->Child(0).Object().GetComponent<HitBox>()
                      : nullptr;
    if (box != nullptr && !struck) {
      box->TakeDamage(DamageData(&hero, 1.0f));
      struck = true;
    }
    Step();
  }
  EXPECT_TRUE(alive.Get() == nullptr || boss.completelyDead());
  std::string story;
  for (const std::string& st : states) story += st + " ";
  SCOPED_TRACE(story);
  EXPECT_EQ(states.back(), "Death");
  // One hit per stun: as many turns as the boss has health, each through the miss and the stun.
  EXPECT_EQ(static_cast<float>(jumpsPerTurn.size()), maxHealth);
  EXPECT_EQ(std::count(states.begin(), states.end(), "Fail"), static_cast<long>(maxHealth));
  EXPECT_EQ(std::count(states.begin(), states.end(), "Success"), 0);
  // The turns grow longer with the phases: 2 jumps at full health, 3 below two thirds, 4 below one third.
  ASSERT_FALSE(jumpsPerTurn.empty());
  EXPECT_EQ(jumpsPerTurn.front(), 2);
  EXPECT_EQ(jumpsPerTurn.back(), 4);
  EXPECT_TRUE(std::is_sorted(jumpsPerTurn.begin(), jumpsPerTurn.end()));
  EXPECT_TRUE(log.Has(engine::LogLevel::Info, "Enemy killed by Quib: Frawg"));
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

// --- the shipped graph ---

TEST(FrawgGraph, HopsFromTheHealthItsJumpActionChangesPhaseAt) {
  const nlohmann::json graph =
      nlohmann::json::parse(test::ReadFile(std::string(QUIB_CONTENT_DIR_DEFAULT) + "/graphs/enemy_frawg.json"));
  const float hop = graph["variables"]["phase2Health"]["value"].get<float>();
  int jumpActions = 0;
  for (const nlohmann::json& state : graph["states"]) {
    for (const nlohmann::json& action : state.value("actions", nlohmann::json::array())) {
      if (action["type"] != "FrawgJumpUpAction") continue;
      ++jumpActions;
      EXPECT_FLOAT_EQ(action["fields"]["m_phase2Health"].get<float>(), hop) << state["name"];
    }
  }
  EXPECT_EQ(jumpActions, 1);
}

}  // namespace
}  // namespace game
