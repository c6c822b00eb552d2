// The cave boss's actions on a small boss: its phase and count tests, the corner moves (and that they
// hold still in a pause), the fan of shots, the start that must light the bulb once however often it
// runs, and the stalactite's slide, warning, fall and what it hits.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/base/pool/template_pool.h"
#include "core/combat/health_controller.h"
#include "core/combat/hit_box.h"
#include "core/projectiles/projectile.h"
#include "hero/quib.h"
#include "enemies/bosses/cave/cave_boss_npc.h"
#include "enemies/bosses/cave/cave_boss_stalactite.h"
#include "enemies/bosses/cave/collider_follow_transform.h"
#include "enemies/bosses/find_child.h"
#include "engine/core/engine.h"
#include "engine/core/scene/transform.h"
#include "engine/core/util/random.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "objects/tiles/dark_remover.h"
#include "tests/enemies/actions/enemy_action_fixture.h"
#include "tests/support/log_capture.h"

namespace game {
namespace {

// A fragment without its own braces, to be spliced into an action's "fields". It ties each corner
// field to the object variable of the same name, which Corners() fills.
constexpr const char* CORNERS = R"("topLeft": {"var": "topLeft"}, "topRight": {"var": "topRight"},
    "bottomLeft": {"var": "bottomLeft"}, "bottomRight": {"var": "bottomRight"})";

class CaveBossTest : public test::EnemyActionTest {
protected:
  // The shot's prototype, switched off before it is woken. Its body is kinematic and free of
  // gravity, so nothing bends the velocity that the fan test reads some frames after firing.
  CaveBossTest() {
    m_room = &m_engine.CreateObject("Arena");
    engine::SceneObject& shot = m_engine.CreateObjectAsleep("Shot");
    shot.SetActive(false);
    engine::Rigidbody& body = shot.AddComponent<engine::Rigidbody>();
    body.SetIsKinematic(true);
    body.SetUseGravity(false);
    m_shot = &shot.AddComponent<Projectile>();
    m_engine.WakeTree(shot);
  }

  /// A cave boss of 8 health at (0, 4) under the arena, with the bones "bulb", "body", "spawn" (1 above
  /// the root) and "aim" (its right axis the world's), waiting for "go" to run `actions`. The object
  /// variables "topLeft" … "bottomRight" and "shot" are declared for the test to fill.
  CaveBossNpc& Boss(const std::string& actions, const std::vector<std::string>& events = {}) {
    // Raised only while this enemy is made, so a later MakeEnemy in the same test, such as the
    // minions', finds it down again.
    m_armed = true;
    Options o;
    o.at = {0, 4};
    o.graph = GraphOf(actions, events, {"topLeft", "topRight", "bottomLeft", "bottomRight", "shot"});
    // The bones are added in the callback, so they are there before MakeEnemy returns and well
    // before any action looks them up by name.
    CaveBossNpc& boss = MakeEnemy<CaveBossNpc>(o, nullptr, [&](CaveBossNpc& b) {
      for (const char* bone : {"bulb", "body", "spawn", "aim"}) {
        engine::SceneObject& o = m_engine.CreateObjectAsleep(bone, &b.Object());
        o.GetTransform().SetLocalPosition({0, std::string(bone) == "spawn" ? 1.0f : 0.5f, 0});
      }
    });
    m_armed = false;
    boss.GetTransform().SetParent(&m_room->GetTransform(), true);
    // With 8 health the half is exactly 4, the edge that the phase and half tests turn on.
    boss.healthController()->Init(8);
    SetObject(boss, "shot", &m_shot->Object());
    Step();
    return boss;
  }
  // Makes four new points on each call. Corners may share a place, which lets a test fix the
  // target whichever corner is drawn. It must run before Go, since Boss() leaves the corner
  // variables empty.
  void Corners(CaveBossNpc& boss, engine::Vec2 tl, engine::Vec2 tr, engine::Vec2 bl, engine::Vec2 br) {
    SetObject(boss, "topLeft", &Point("TL", tl));
    SetObject(boss, "topRight", &Point("TR", tr));
    SetObject(boss, "bottomLeft", &Point("BL", bl));
    SetObject(boss, "bottomRight", &Point("BR", br));
  }
  // Takes active direct children only, in child order. The fan test matches that order to its
  // angles.
  static std::vector<Projectile*> Shots(engine::SceneObject& under) {
    std::vector<Projectile*> shots;
    const engine::Transform& t = under.GetTransform();
    for (std::size_t i = 0; i < t.ChildCount(); ++i) {
      if (auto* s = t.Child(i).Object().GetComponent<Projectile>(); s != nullptr && t.Child(i).Object().IsActiveInHierarchy())
        shots.push_back(s);
    }
    return shots;
  }
  // The journal is shared by all machines, so a test that runs several bosses has to clear it
  // before each one or it counts the earlier answers too.
  static int Noted(const char* event) {
    int n = 0;
    for (const std::string& e : test::MachineJournal()) n += e == event;
    return n;
  }

  // Parent of the bosses made by Boss(), and the place where the fan test looks for the fired
  // shots.
  engine::SceneObject* m_room = nullptr;
  Projectile* m_shot = nullptr;
};

// --- the tests the graph branches on ---

struct TestCase {
  const char* what;
  // Points into strings owned by the test, which must outlive the table.
  const char* action;
  float health;   // of 8
  int attacks;
  const char* answer;   // the event sent
};

// Phase 2 begins at 4 of 8 and holds below it, while the halving test says yes at 4 alone. The
// attack test says yes at 0 and 3 and no at 1.
TEST_F(CaveBossTest, ThePhaseHalfAndThirdAttackTestsAnswerAtTheirEdges) {
  const std::string phase = R"({"type": "CheckCavesBossPhaseAction", "fields": {"phase1Event": "phase1",
      "phase2Event": "phase2"}})";
  const std::string half = R"({"type": "IsCaveBossHealthHalvedAction", "fields": {"yesEvent": "yes", "noEvent": "no"}})";
  const std::string third = R"({"type": "IsCaveBoss3rdAttackAction", "fields": {"yesEvent": "yes", "noEvent": "no"}})";
  const TestCase cases[] = {
      {"above half: phase 1", phase.c_str(), 5, 0, "phase1"},
      {"exactly half: phase 2", phase.c_str(), 4, 0, "phase2"},
      {"below half: phase 2", phase.c_str(), 3, 0, "phase2"},
      {"the halving hit", half.c_str(), 4, 0, "yes"},
      {"above half", half.c_str(), 5, 0, "no"},
      // A hit of 2 from 5 skips the exact half: no minions come, though phase 2 starts.
      {"past half without landing on it", half.c_str(), 3, 0, "no"},
      {"the first attack counts as a third", third.c_str(), 8, 0, "yes"},
      {"one attack", third.c_str(), 8, 1, "no"},
      {"the third", third.c_str(), 8, 3, "yes"},
  };
  for (const TestCase& c : cases) {
    test::MachineJournal().clear();
    CaveBossNpc& boss = Boss(c.action, {"phase1", "phase2", "yes", "no"});
    boss.healthController()->SetCurrentHealth(c.health);
    // Health and count are set before Go, because the action reads them as its state is entered.
    boss.attackCountSincePhase2 = c.attacks;
    Go(boss);
    // Compares the whole journal, so a second event or a FINISHED beside the answer fails as well.
    EXPECT_EQ(test::MachineJournal(), std::vector<std::string>{c.answer}) << c.what;
  }
}

// Goes through no minions, one of two dying, and both dying. Each stage uses a new boss, since the
// one before has already answered and left its state.
TEST_F(CaveBossTest, TheMinionTestWaitsForEveryMinionToBeDying) {
  const std::string test = R"({"type": "AreCaveBossMinionsDeadAction", "fields": {"yesEvent": "yes", "noEvent": "no"}})";
  // Runs before any minion exists: an empty room counts as all dead.
  CaveBossNpc& alone = Boss(test, {"yes", "no"});
  Go(alone);
  EXPECT_EQ(Noted("yes"), 1) << "no minions";

  Options o;
  o.at = {2, 1};
  CaveBossMinionNpc& first = MakeEnemy<CaveBossMinionNpc>(o);
  o.at = {-2, 1};
  CaveBossMinionNpc& second = MakeEnemy<CaveBossMinionNpc>(o);
  Step();
  first.StartDeath(true);
  Step();
  // Drops the first boss's "yes", which would otherwise spoil the exact comparison below.
  test::MachineJournal().clear();
  CaveBossNpc& waiting = Boss(test, {"yes", "no"});
  Go(waiting);
  EXPECT_EQ(test::MachineJournal(), std::vector<std::string>{"no"}) << "one still fighting";

  second.StartDeath(true);
  Step();
  test::MachineJournal().clear();
  CaveBossNpc& done = Boss(test, {"yes", "no"});
  Go(done);
  EXPECT_EQ(Noted("yes"), 1) << "all dying";
}

// A plain enemy is not a cave boss, so there is no count to test. The action must still finish,
// with one error and no "yes", or the graph would hang in this state.
TEST_F(CaveBossTest, AnotherKindOfEnemyIsOneErrorAndTheTestFinishes) {
  engine::test::LogCapture log;
  Options o;
  RunEnemy(R"({"type": "IsCaveBoss3rdAttackAction", "fields": {"yesEvent": "yes"}})", {"yes"}, o);
  EXPECT_EQ(CountContaining(log, engine::LogLevel::Error, "/Run/IsCaveBoss3rdAttackAction"), 1);
  EXPECT_EQ(Noted("FINISHED"), 1);
  EXPECT_EQ(Noted("yes"), 0);
}

// --- corners ---

TEST_F(CaveBossTest, WithoutACornerNothingIsSentAndNothingMoves) {
  // Both actions share one state, and the boss has never repositioned, so it has no current
  // corner. Neither may send anything, not even FINISHED, and the machine stays in Run.
  CaveBossNpc& boss = Boss(std::string(R"({"type": "CurrentCornerAction", "fields": {"topLeftEvent": "tl",
      "topRightEvent": "tr", "bottomLeftEvent": "bl", "bottomRightEvent": "br"}},
      {"type": "PopToCurrentCornerAction", "fields": {)") + CORNERS + "}}",
                           {"tl", "tr", "bl", "br"});
  // The corners are filled in and lie far from (0, 4), so standing still can only come from having
  // no current corner, not from missing points.
  Corners(boss, {-9, 9}, {9, 9}, {-9, 1}, {9, 1});
  Go(boss);
  Step(5);
  EXPECT_TRUE(test::MachineJournal().empty());
  EXPECT_EQ(StateOf(boss), "Run");
  EXPECT_FLOAT_EQ(At(boss).x, 0.0f);
  EXPECT_FLOAT_EQ(At(boss).y, 4.0f);
}

TEST_F(CaveBossTest, RepositioningToTheCornerItIsAtArrivesOnTheFirstStep) {
  CaveBossNpc& boss = Boss(std::string(R"({"type": "CaveBossRepositionAction", "fields": {)") + CORNERS + "}}");
  // All four corners lie where the boss already is, so the distance is zero whichever one is drawn
  // and no seed is needed.
  Corners(boss, {0, 4}, {0, 4}, {0, 4}, {0, 4});
  Go(boss);
  Step();   // the first physics step after the state's entry
  EXPECT_EQ(Noted("FINISHED"), 1);
  EXPECT_NE(boss.currentCorner, CaveBossNpc::Corner::none);
}

TEST_F(CaveBossTest, RepositioningFliesTurnedTowardTheDrawnCornerAndHoldsStillInAPause) {
  engine::Engine::Current().Service<engine::Random>().SetSeed(7);
  // A second generator with the same seed foretells the draw. This holds only while nothing else
  // draws from the engine's generator between SetSeed and Go, the making of the boss included.
  engine::Random same(7);
  const auto drawn = static_cast<CaveBossNpc::Corner>(same.Range(0, 4));
  CaveBossNpc& boss = Boss(std::string(R"({"type": "CaveBossRepositionAction", "fields": {"speed": 4, )") + CORNERS + "}}");
  // Every corner to the left, so the boss must turn whichever is drawn.
  Corners(boss, {-6, 4}, {-6, 4}, {-6, 4}, {-6, 4});
  const float rightBefore = boss.GetTransform().Right().x;
  ASSERT_GT(rightBefore, 0.0f);
  // Paused before Go, to part what happens on entry from the flight: the corner is drawn and the
  // boss turned at once, while its position holds for 30 frames.
  SetPaused(true);
  Go(boss);
  EXPECT_EQ(boss.currentCorner, drawn);
  EXPECT_LT(boss.GetTransform().Right().x, 0.0f);
  Step(30);
  EXPECT_FLOAT_EQ(At(boss).x, 0.0f) << "moved in a pause";
  EXPECT_EQ(Noted("FINISHED"), 0);
  SetPaused(false);
  // At speed 4 one second covers 4 of the 6 units; the 0.2 allows for a few steps more or less.
  Wait(1.0f);
  EXPECT_NEAR(At(boss).x, -4.0f, 0.2f);
  // Two seconds would carry it 8 units, past the corner. It must stop on exactly -6, reached after
  // 1.5 s, and finish once.
  Wait(1.0f);
  EXPECT_FLOAT_EQ(At(boss).x, -6.0f);
  EXPECT_EQ(Noted("FINISHED"), 1);
}

// --- the fan ---

struct FanCase {
  const char* what;
  int count;
  std::vector<float> angles;   // degrees from the aim bone's right axis
};

// The cone of 20 degrees runs from -10 to 10 about the aim. Three shots stand 10 degrees apart; a
// single one takes the first edge instead of the middle. Zero and negative counts fire nothing but
// still finish after the delay.
TEST_F(CaveBossTest, AFanSpreadsItsShotsOverTheConeAndFinishesAtItsTime) {
  const FanCase cases[] = {
      {"three", 3, {-10, 0, 10}},
      {"one flies at the cone's first edge", 1, {-10}},
      {"none", 0, {}},
      {"fewer than none", -2, {}},
  };
  for (const FanCase& c : cases) {
    test::MachineJournal().clear();
    CaveBossNpc& boss = Boss(R"({"type": "CaveBossFanProjectileAction", "fields": {"projectileSpeed": 5,
        "projectileTemplate": {"var": "shot"}, "projectileCount": )" + std::to_string(c.count) +
                             R"(, "coneAngle": 20, "spawnPointBone": "spawn", "projectileDirectionBone": "aim",
        "delay": 0.5}})");
    // Shots of earlier rounds may still hang under the arena, so this round's are found by leaving
    // out those already there.
    const std::vector<Projectile*> earlier = Shots(*m_room);
    Go(boss);
    // The waits end at 0.4 and 0.6 s, either side of the 0.5 s delay, and show that the action
    // holds its state until then.
    Wait(0.4f);
    EXPECT_EQ(Noted("FINISHED"), 0) << c.what;
    Wait(0.2f);
    EXPECT_EQ(Noted("FINISHED"), 1) << c.what;
    std::vector<Projectile*> fired;
    for (Projectile* shot : Shots(*m_room))
      if (std::find(earlier.begin(), earlier.end(), shot) == earlier.end()) fired.push_back(shot);
    // Stops the test on a wrong count, since the loop below indexes `fired` by the expected
    // angles.
    ASSERT_EQ(fired.size(), c.angles.size()) << c.what;
    for (std::size_t i = 0; i < c.angles.size(); ++i) {
      const Projectile* shot = fired[i];
      const float r = c.angles[i] * 3.14159265f / 180.0f;
      // At -10 degrees and speed 5 this expects about (4.92, -0.87).
      EXPECT_NEAR(shot->velocity().x, 5 * std::cos(r), 1e-4f) << c.what << " " << i;
      EXPECT_NEAR(shot->velocity().y, 5 * std::sin(r), 1e-4f) << c.what << " " << i;
    }
    // Puts this round's boss out of action before the next is made in the same place.
    boss.Object().SetActive(false);
  }
}

// --- the start ---

TEST_F(CaveBossTest, TheStartHangsTheHitBoxOnTheBulbAndLightsItOnceHoweverOftenItRuns) {
  CaveBossNpc& boss = Boss(R"({"type": "CaveBossInitAction", "fields": {"bulbTransformName": "bulb",
      "bodyTransformName": "body"}})");
  Go(boss);
  engine::Transform* bulbBone = FindChild(boss.GetTransform(), "bulb");
  ASSERT_NE(bulbBone, nullptr);
  engine::SceneObject* bulb = &bulbBone->Object();
  // The hit box must hang on the bone itself, so that it follows the bulb as the bone moves.
  EXPECT_EQ(boss.hitBox()->GetTransform().Parent(), &bulb->GetTransform());
  // Sends "go" twice more to run the start again. A start that added its light blindly would leave
  // three on the bulb.
  MachineOf(boss).SendEvent("go");
  Step();
  MachineOf(boss).SendEvent("go");
  Step();
  std::vector<DarkRemover*> lights;
  bulb->GetComponents(lights);
  EXPECT_EQ(lights.size(), 1u);
}

// None of the bones that Boss() makes is called "lamp". The error gives the name that was looked
// for, and the action still finishes so that the graph can go on.
TEST_F(CaveBossTest, AMissingBulbIsNamedAndTheStartFinishes) {
  engine::test::LogCapture log;
  CaveBossNpc& boss = Boss(R"({"type": "CaveBossInitAction", "fields": {"bulbTransformName": "lamp",
      "bodyTransformName": "body"}})");
  Go(boss);
  EXPECT_EQ(CountContaining(log, engine::LogLevel::Error, "Can't find lamp."), 1);
  EXPECT_EQ(Noted("FINISHED"), 1);
}

// The box sits on the root and its centre is in the root's space. With the root at (3, 2) and the
// bone at (4, 2.5) in the world, the centre must be (1, 0.5). The bone lies below "Art", so a
// search among the root's direct children would miss it.
TEST_F(CaveBossTest, AFollowingColliderKeepsItsBoxOnTheBoneAsItMoves) {
  engine::SceneObject& root = m_engine.CreateObjectAsleep("Boss");
  root.GetTransform().SetPosition({3, 2, 0});
  engine::BoxCollider& box = root.AddComponent<engine::BoxCollider>();
  engine::SceneObject& art = m_engine.CreateObjectAsleep("Art", &root);
  engine::SceneObject& bone = m_engine.CreateObjectAsleep("body", &art);
  bone.GetTransform().SetLocalPosition({1, 0.5f, 0});
  // The name is set while the tree is still asleep, so it is in place when the component wakes.
  root.AddComponent<ColliderFollowTransform>().transformName = "body";
  m_engine.WakeTree(root);
  Step();
  EXPECT_FLOAT_EQ(box.Center().x, 1.0f);
  EXPECT_FLOAT_EQ(box.Center().y, 0.5f);
  // Moves the bone after the first check, so a centre worked out just once at the start would
  // fail.
  bone.GetTransform().SetLocalPosition({-2, 1, 0});
  Step();
  EXPECT_FLOAT_EQ(box.Center().x, -2.0f);
  EXPECT_FLOAT_EQ(box.Center().y, 1.0f);
}

// Nothing here creates a DarknessManager. Setting the darkness outright logs the error and
// finishes; a fade logs it once, not once a frame, and never finishes within the 1.5 s.
TEST_F(CaveBossTest, WithoutDarknessInTheRoomSettingItIsOneErrorAndAFadeWaits) {
  const struct {
    const char* what;
    bool fade;
    int finished;
  } cases[] = {{"set", false, 1}, {"fade", true, 0}};
  for (const auto& c : cases) {
    test::MachineJournal().clear();
    engine::test::LogCapture log;
    CaveBossNpc& boss = Boss(std::string(R"({"type": "SetDarknessAction", "fields": {"targetAlpha": 1, "doFade": )") +
                             (c.fade ? "true" : "false") + "}}");
    Go(boss);
    Wait(1.5f);
    EXPECT_EQ(CountContaining(log, engine::LogLevel::Error, "The script is expecting darkness in the room!"), 1) << c.what;
    EXPECT_EQ(Noted("FINISHED"), c.finished) << c.what;
  }
}

// --- stalactites ---

class CaveBossStalactiteTest : public CaveBossTest {
protected:
  // Collider, body and art reference are all in place before the prototype is woken, and it is
  // switched off first, so the prototype itself never slides or falls.
  CaveBossStalactiteTest() {
    // The pool's prototype: a trigger box on a kinematic body, its art a child a little below.
    engine::SceneObject& o = m_engine.CreateObjectAsleep("CaveBossStalactite");
    o.SetActive(false);
    engine::BoxCollider& box = o.AddComponent<engine::BoxCollider>();
    box.SetSize({0.5f, 1, 1});
    box.SetIsTrigger(true);
    engine::Rigidbody& body = o.AddComponent<engine::Rigidbody>();
    body.SetIsKinematic(true);
    engine::SceneObject& art = m_engine.CreateObjectAsleep("Art", &o);
    art.GetTransform().SetLocalPosition({0, 0.25f, 0});
    m_prototype = &o.AddComponent<CaveBossStalactite>();
    m_prototype->art = engine::Ref<engine::SceneObject>(&art);
    m_engine.WakeTree(o);

    engine::SceneObject& rock = m_engine.CreateObject("Rock");
    // The layer marks the box as terrain, which is what the stone's trigger is tested against.
    rock.SetLayer(CaveBossStalactite::TERRAIN_LAYER);
    m_rock = &rock.AddComponent<engine::BoxCollider>();
  }

  // Takes a stone from the pool and starts it by hand, with no parameters. The check is an EXPECT
  // because GoogleTest's ASSERT macros need a function that returns void.
  CaveBossStalactite& Take(engine::Vec2 at) {
    auto* s = dynamic_cast<CaveBossStalactite*>(TemplatePool::Get(m_prototype, {at.x, at.y, 0}));
    EXPECT_NE(s, nullptr);
    s->OnInit(nullptr);
    return *s;
  }
  // The slide moves the art child and not the stone's root, so it is read from the child's local
  // height.
  static float ArtY(CaveBossStalactite& s) { return s.art.Get()->GetTransform().LocalPosition().y; }
  static engine::Rigidbody& Body(CaveBossStalactite& s) { return *s.GetComponent<engine::Rigidbody>(); }
  static bool ColliderOn(CaveBossStalactite& s) { return s.GetComponent<engine::BoxCollider>()->IsEnabled(); }

  CaveBossStalactite* m_prototype = nullptr;
  engine::BoxCollider* m_rock = nullptr;
};

// The art sinks 2 * 0.6860352 = 1.3720704 in two seconds, from 0.25 to about -1.122. After one
// second it is half way, near -0.436, and half a second past the end it has gone no further.
TEST_F(CaveBossStalactiteTest, ItSlidesDownForTwoSecondsThenHangs) {
  CaveBossStalactite& s = Take({0, 10});
  EXPECT_FALSE(ColliderOn(s));
  EXPECT_FLOAT_EQ(ArtY(s), 0.25f) << "moved before the next frame";
  Wait(1.0f);
  EXPECT_NEAR(ArtY(s), 0.25f - 0.6860352f, 0.02f);
  Wait(1.5f);
  EXPECT_NEAR(ArtY(s), 0.25f - 2 * 0.6860352f, 1e-4f);
}

TEST_F(CaveBossStalactiteTest, AfterASeededWarningOfOneToTwoSecondsItFalls) {
  engine::Engine::Current().Service<engine::Random>().SetSeed(11);
  engine::Random same(11);
  // Foretells the warning from the same seed, so the stone's wait must be the first draw after
  // SetSeed.
  const float warning = same.Range(1.0f, 2.0f);
  ASSERT_GE(warning, 1.0f);
  ASSERT_LE(warning, 2.0f);
  CaveBossStalactite& s = Take({0, 10});
  // Lets the two-second slide end before the fall is asked for.
  Wait(2.1f);
  s.Fall();
  // The two waits end 0.1 s before and 0.05 s after the foretold moment. Until then the body stays
  // kinematic and the collider off, so a warning stone neither drops nor touches anything.
  Wait(warning - 0.1f);
  EXPECT_TRUE(Body(s).IsKinematic()) << "fell during its warning";
  EXPECT_FALSE(ColliderOn(s));
  Wait(0.15f);
  EXPECT_FALSE(Body(s).IsKinematic());
  EXPECT_TRUE(ColliderOn(s));
  const float y = s.GetTransform().Position().y;
  Wait(0.5f);
  EXPECT_LT(s.GetTransform().Position().y, y - 0.5f) << "gravity drops it";
}

TEST_F(CaveBossStalactiteTest, TerrainStopsOnlyAFallingStoneAndSendsItBackWithItsArtReset) {
  CaveBossStalactite& s = Take({0, 10});
  Wait(0.5f);
  // Called directly, because the collider is off during the slide and physics would not report the
  // touch.
  s.OnTriggerEnter(*m_rock);
  EXPECT_TRUE(s.Object().IsActiveInHierarchy()) << "touching rock while sliding in";

  // Dropped onto the rock below (its top at y 0.5).
  Wait(2.0f);
  // Two and a half seconds in, the slide is over. The 300 frames below have to cover the warning
  // of up to two seconds and the drop itself.
  s.Fall();
  bool fell = false;
  ASSERT_TRUE(StepUntil([&] {
    // Noted on the way down, since by the time the stone is back in the pool its body has been
    // reset and no longer shows that it fell.
    fell = fell || Body(s).Velocity().y < 0.0f;
    return !s.Object().IsActiveInHierarchy();
  }, 300));
  EXPECT_TRUE(fell);
  EXPECT_FALSE(s.Object().IsActiveInHierarchy()) << "back in the pool";
  // The stone is switched off but not destroyed, so it can still be read. Kinematic body and art
  // height must be back at their starting values, or the next use would begin half fallen.
  EXPECT_TRUE(Body(s).IsKinematic());
  EXPECT_FLOAT_EQ(ArtY(s), 0.25f);
}

// The stone's trigger is called by hand on each hit box, without Fall() ever being asked for, so
// the results depend on who is touched and not on aim or timing.
TEST_F(CaveBossStalactiteTest, ItHurtsTheHeroAndEnemiesButKillsAnEnemyThatWouldEvolveHim) {
  Quib& hero = Spawn(1, -6.0f);
  WaitGame(3.0f);   // past the hero's invulnerability after his spawn
  CaveBossStalactite& s = Take({0, 10});
  const float heroHealth = hero.healthController()->currentHealth();
  s.OnTriggerEnter(*hero.hitBox()->Object().GetComponent<engine::Collider>());
  EXPECT_FLOAT_EQ(hero.healthController()->currentHealth(), heroHealth - 1);

  Options o;
  o.at = {6, 1};
  Npc& plain = MakeEnemy<Npc>(o);
  o.at = {-6, 1};
  // The options are reused, so apart from its place this enemy differs from the plain one in this
  // flag alone. The plain one survives its 1 damage, so the other's death comes from the flag and
  // not from less health.
  o.evolvesQuib = true;
  Npc& evolver = MakeEnemy<Npc>(o);
  Step();
  const float plainHealth = plain.healthController()->currentHealth();
  const int level = HeroLevel();
  s.OnTriggerEnter(*plain.hitBox()->Object().GetComponent<engine::Collider>());
  s.OnTriggerEnter(*evolver.hitBox()->Object().GetComponent<engine::Collider>());
  EXPECT_FLOAT_EQ(plain.healthController()->currentHealth(), plainHealth - 1);
  EXPECT_FALSE(plain.isDying());
  EXPECT_TRUE(evolver.isDying());
  // Gives the death a few frames in which a wrongly granted level or drop would show.
  Step(5);
  EXPECT_EQ(HeroLevel(), level) << "a stone's kill evolves nobody";
  EXPECT_TRUE(m_loot->drops.empty());
}

}  // namespace
}  // namespace game
