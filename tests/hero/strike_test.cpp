// The hero's strikes and slams as shipped: his template and graph on the stats fixture's floor (top at
// y = 0, x -10 .. 10), hits injected through the current form's dispatch operations, as the form relays
// its art's "attack" collider.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/combat/attack_colliders.h"
#include "core/combat/hit_box.h"
#include "core/projectiles/projectile.h"
#include "engine/core/data/instantiate.h"
#include "engine/core/data/template_asset.h"
#include "engine/core/resources/resource_cache.h"
#include "engine/core/scene/scene_manager.h"
#include "hero/quib_stats.h"
#include "hero/quib_vfx.h"
#include "hero/vertical_steam_hook.h"
#include "presentation/anim/anim.h"
#include "presentation/anim/ov_anim.h"
#include "tests/hero/quib_fixture.h"
#include "tests/presentation/content_types.h"
#include "tests/support/log_capture.h"

namespace game {
namespace {

constexpr float FRAME = float(engine::test::FRAME);

std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

/// Damage a hit box passed on to its owner.
struct DamageCount final : Trackable {
  void Got(IDoodad*, float amount) { total += amount; }
  float total = 0.0f;
};

class StrikeTest : public test::QuibTest {
protected:
  StrikeTest() {
    m_engine.App().GetState().contentPath = QUIB_CONTENT_DIR_DEFAULT;
    test::RegisterContentTypes(m_engine.Service<engine::TypeRegistry>());
    engine::fsm::FsmRuntime::Current().Library().AddText(
        "hero", ReadFile(std::string(QUIB_CONTENT_DIR_DEFAULT) + "/graphs/hero.json"));
    engine::fsm::FsmRuntime::Current().Library().AddText(
        "hero_swim", ReadFile(std::string(QUIB_CONTENT_DIR_DEFAULT) + "/graphs/hero_swim.json"));
  }

  /// The shipped hero standing at `level` (his set-up snaps him to a floor within 5 units).
  Quib& Spawn(int level, float x = 0.0f) {
    if (m_quib != nullptr) {
      engine::Destroy(&m_quib->Object());
      Step();
    }
    m_save->quib = QuibData{level, 3};
    const engine::AssetRef<engine::TemplateAsset> asset =
        engine::ResourceCache::Current()->LoadFile<engine::TemplateAsset>("templates/hero/quib.json");
    EXPECT_TRUE(asset);
    const float heights[] = {1.0f, 1.5f, 2.0f};
    engine::SceneObject* copy =
        engine::Instantiate(asset, {x, heights[level - 1] * 0.5f + 0.0225f, 0}, engine::Quat{});
    m_quib = copy->GetComponent<Quib>();
    m_quib->Init();
    Step(3);
    return *m_quib;
  }

  /// Puts the hero in the air with his box's bottom at `bottom`, falling.
  void Lift(float bottom) {
    HeroController().SetPosition({HeroController().position().x, bottom + HeroController().height() * 0.5f + 0.0225f});
    ASSERT_TRUE(StepUntil([&] { return State() == "Fall"; }, 5));
  }
  void Hold(std::initializer_list<ButtonCode> codes) {
    m_buttons->held = 0;
    for (ButtonCode c : codes) m_buttons->Hold(c);
  }
  std::string State() { return Machine().ActiveStateName(); }
  QuibMovementController& Movement() { return *m_quib->quibMovementController(); }
  QuibAnimationController& Form() { return *m_quib->animationController(); }
  Anim& Art() { return *m_quib->characterAnimation(); }
  float Bottom() { return HeroController().position().y - HeroController().height() * 0.5f; }
  /// Sends `event` and steps until the machine is in `state`. The game clock is read first: a strike
  /// counts the game deltas from then on, and they add up to the game time passed since that read.
  void Enter(const char* event, const char* state) {
    m_entered = GameTime::gameTime();
    Machine().SendEvent(event);
    Step();   // a strike's event from the strike itself re-enters its state
    ASSERT_TRUE(StepUntil([&] { return State() == state; }, 5)) << state << ", in " << State();
  }
  /// The game clock is read by more than the strikes (a physics step counts), so one frame's delta may
  /// run to two frames: a strike ends in the frame its time is reached, at most that much later.
  static void ExpectEndsAt(float measured, float expected) {
    EXPECT_GE(measured, expected - 1e-4f);
    EXPECT_LT(measured, expected + 2.0f * FRAME);
  }
  /// Steps until the machine leaves `state`; the game time from the last Enter to then.
  float TimeIn(const std::string& state, int most = 300) {
    for (int frames = 0; State() == state && frames < most; ++frames) Step();
    return GameTime::gameTime() - m_entered;
  }

  /// A hit box at `at`: of an enemy (spiky or not) or of nothing, counting the damage it passes on.
  HitBox& Box(engine::Vec2 at, bool owned, bool spiky = false) {
    engine::SceneObject* parent = nullptr;
    IDoodad* owner = nullptr;
    if (owned) {
      test::NpcStub& enemy = MakeEnemy(at);
      parent = &enemy.Object();
      owner = &enemy;
    }
    engine::SceneObject& o = engine::SceneObject::Create("enemy box", parent);
    o.GetTransform().SetPosition({at.x, at.y, 0});
    o.AddComponent<engine::BoxCollider>().SetIsTrigger(true);
    HitBox& box = o.AddComponent<HitBox>();
    box.Init(owner);
    box.isSpikey = spiky;
    box.GotHit.Add(m_damage, &DamageCount::Got);
    return box;
  }
  /// An enemy shot flying left at the hero's mid-height at 5 units a second.
  Projectile& Shot(engine::Vec2 at) {
    test::NpcStub& shooter = MakeEnemy({at.x + 3.0f, at.y});
    engine::SceneObject& o = m_engine.CreateObjectAsleep("shot");
    o.SetLayer(21);
    o.GetTransform().SetPosition({at.x, at.y, 0});
    o.AddComponent<engine::BoxCollider>().SetSize({0.2f, 0.2f, 1});
    o.GetComponent<engine::BoxCollider>()->SetIsTrigger(true);
    engine::Rigidbody& body = o.AddComponent<engine::Rigidbody>();
    body.SetUseGravity(false);
    Projectile& shot = o.AddComponent<Projectile>();
    engine::SceneObject& volume = m_engine.CreateObjectAsleep("shot damage", &o);
    volume.SetLayer(21);
    volume.AddComponent<engine::BoxCollider>().SetIsTrigger(true);
    volume.AddComponent<AnimationHitDetector>();
    m_engine.WakeTree(o);
    shot.Init(&shooter, {-5.0f, 0.0f});
    return shot;
  }
  /// The sword copies flying (the template's prototype sleeps under its inactive holder).
  int Swords() {
    int n = 0;
    for (Projectile* p : engine::SceneManager::Current().FindComponents<Projectile>())
      n += p->Object().IsActiveInHierarchy() && p->Object().Name().find("QuibCerebusSword") != std::string::npos;
    return n;
  }

  DamageCount m_damage;
  float m_entered = 0.0f;
};

// The whole way from the art: the hands' collider of the shipped skeleton, on only during the strike,
// reaches a hit box in front through the form's relay. Standing next to it strikes nothing.
TEST_F(StrikeTest, TheHandsColliderStrikesOnlyDuringAStrike) {
  Spawn(1);
  Movement().facingRight = true;
  HitBox& box = Box({0.9f, 0.5f}, false);
  box.Object().SetLayer(17);
  engine::Rigidbody& body = box.Object().AddComponent<engine::Rigidbody>();
  body.SetIsKinematic(true);
  body.SetUseGravity(false);
  Step(30);
  EXPECT_FLOAT_EQ(m_damage.total, 0.0f) << "the idle hands strike nothing";
  Enter("attack", "Attack");
  TimeIn("Attack");
  EXPECT_GE(m_damage.total, 1.0f);
}

// One table over what a strike does to what it touches: an enemy's box once per strike, a box of no one
// on every report, a spiky box hurting an unarmed hero instead, and an enemy shot batted back once per
// strike, only by the Bruiser holding a "Bat".
TEST_F(StrikeTest, TheStrikeRulesDecideWhatEachReportDoes) {
  enum class Target { Enemy, Spiky, NoOne, Shot };
  struct Case {
    const char* name;
    int level;
    Target target;
    bool bat;
    float damage;     // dealt by two reports in one strike
    float heroHurt;   // health the hero lost
    bool batted;
  };
  const Case cases[] = {
      {"an enemy reported twice", 1, Target::Enemy, false, 1.0f, 0.0f, false},
      {"a box of no one reported twice", 1, Target::NoOne, false, 2.0f, 0.0f, false},
      {"a spiky enemy, unarmed", 1, Target::Spiky, false, 0.0f, 1.0f, false},
      {"a spiky enemy, with the weapon", 3, Target::Spiky, false, 1.0f, 0.0f, false},
      {"a shot, the Bruiser with a Bat", 3, Target::Shot, true, 0.0f, 0.0f, true},
      {"a shot, the Agile form with a Bat", 2, Target::Shot, true, 0.0f, 0.0f, false},
      {"a shot, the Bruiser without a Bat", 3, Target::Shot, false, 0.0f, 0.0f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_items->items["Bat"] = c.bat ? 1 : 0;
    m_damage.total = 0.0f;
    Spawn(c.level);
    PastSetUpGrace();
    const float health = Health();
    Enter("attack", "Attack");
    if (c.target == Target::Shot) {
      Projectile& shot = Shot({4.0f, HeroController().position().y});
      Form().DispatchAnimationAttackHasHitProjectile(&shot);
      Form().DispatchAnimationAttackHasHitProjectile(&shot);
      EXPECT_EQ(shot.shooter() == static_cast<IDoodad*>(m_quib), c.batted);
      // Once batted the shot flies back at 1.5 times its speed; a second bat would speed it up again.
      const float speed = shot.velocity().Length();
      EXPECT_NEAR(speed, c.batted ? 7.5f : 5.0f, 1e-3f);
      EXPECT_EQ(shot.velocity().x > 0.0f, c.batted);
    } else {
      HitBox& box = Box({5.0f, 0.5f}, c.target != Target::NoOne, c.target == Target::Spiky);
      Form().DispatchAnimationAttackHasHit(&box);
      Form().DispatchAnimationAttackHasHit(&box);
      EXPECT_FLOAT_EQ(m_damage.total, c.damage);
      if (c.target == Target::Enemy) {
        Enter("attack", "Attack");   // a fresh strike may hit the same enemy again
        Form().DispatchAnimationAttackHasHit(&box);
        EXPECT_FLOAT_EQ(m_damage.total, 2.0f);
      }
    }
    EXPECT_FLOAT_EQ(health - Health(), c.heroHurt);
  }
}

// The hands pass through the hero's own hit box at every strike: that report is no hit and no warning.
TEST_F(StrikeTest, TheHerosOwnHitBoxIsNoTarget) {
  Spawn(1);
  PastSetUpGrace();
  Enter("attack", "Attack");
  HitBox* own = Form().hitBox();
  ASSERT_NE(own, nullptr);
  own->GotHit.Add(m_damage, &DamageCount::Got);
  engine::test::LogCapture log;
  Form().DispatchAnimationAttackHasHit(own);
  EXPECT_FLOAT_EQ(m_damage.total, 0.0f);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
  EXPECT_FLOAT_EQ(Health(), 3.0f);
}

// Every strike and slam follows the same rules: the strong blow, the air strike and both slams hurt an
// enemy's box once per visit.
TEST_F(StrikeTest, EveryStrikeAndSlamHitsAnEnemyOncePerStrike) {
  struct Case {
    const char* name;
    int level;
    float bottom;
    const char* event;
    const char* state;
  };
  const Case cases[] = {
      {"the strong blow", 3, 0.0f, "comboAttack", "StrongAttack"},
      {"the air strike", 1, 6.0f, "airAttack", "AirAttack"},
      {"the air slam", 3, 6.0f, "slam", "AirSlam"},
      {"the ground slam", 2, 0.0f, "slam", "GroundSlam"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_damage.total = 0.0f;
    Spawn(c.level);
    if (c.bottom > 0.0f) Lift(c.bottom);
    Enter(c.event, c.state);
    HitBox& box = Box({5.0f, 0.5f}, true);
    Form().DispatchAnimationAttackHasHit(&box);
    Form().DispatchAnimationAttackHasHit(&box);
    EXPECT_FLOAT_EQ(m_damage.total, 1.0f);
  }
}

// The standing strike's length, clip speed and cancel time by the "fastAttack" ability (the quicker cut:
// cancel / fast cancel) and a speed item (0.66 of the time, 1.5151515 times the speed). The clip is 0.4 s,
// the cancel times 0.25 and 0.15 s. Measured on the Bruiser, whose item is the "WindSaber".
TEST_F(StrikeTest, TheStandingStrikesTimesFollowTheFastAbilityAndTheSpeedItem) {
  struct Case {
    const char* name;
    bool ability, item;
    float total, speed, cancel;
  };
  const Case cases[] = {
      {"plain", false, false, 0.4f, 1.0f, 0.25f},
      {"fastAttack", true, false, 0.4f * 0.15f / 0.25f, 0.25f / 0.15f, 0.15f},
      {"a speed item", false, true, 0.4f * 0.66f, 1.5151515f, 0.25f * 0.66f},
      {"both", true, true, 0.4f * 0.6f * 0.66f, 0.25f / 0.15f * 1.5151515f, 0.15f * 0.66f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_items->items["WindSaber"] = c.item ? 1 : 0;
    for (bool holdRight : {false, true}) {
      Spawn(3);
      if (c.ability) m_quib->stats()->AwardAbility("fastAttack");
      Hold({});
      Enter("attack", "Attack");
      EXPECT_NEAR(Art().speed(), c.speed, 1e-4f);
      // Holding a direction walks off from the cancel time; holding nothing ends at the total time.
      if (holdRight) Hold({ButtonCode::Right});
      const float time = TimeIn("Attack");
      EXPECT_EQ(State(), holdRight ? "Walk" : "Idle");
      ExpectEndsAt(time, holdRight ? c.cancel : c.total);
      Hold({});
      Step(2);
      EXPECT_FLOAT_EQ(Art().speed(), 1.0f) << "the exit sets the clip speed back";
    }
  }
  m_items->items["WindSaber"] = 0;
}

// Presses before the cancel time are lost; after it Jump jumps, and Action while holding a direction gives
// a fresh strike (the machine takes the first event it has a transition for: the strike before "walk").
// Before the cancel time, losing the ground falls.
TEST_F(StrikeTest, FollowUpsWaitForTheCancelTime) {
  struct Case {
    const char* name;
    float pressAt;
    std::initializer_list<ButtonCode> held;
    ButtonCode press;
    const char* next;
  };
  const Case cases[] = {
      {"Jump before the cancel time", 0.1f, {}, ButtonCode::Jump, "Attack"},
      {"Jump after it", 0.3f, {}, ButtonCode::Jump, "JumpUp"},
      {"Action after it, holding Right", 0.3f, {ButtonCode::Right}, ButtonCode::Action, "Attack"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Spawn(1);
    Enter("attack", "Attack");
    Wait(c.pressAt);
    Hold(c.held);
    m_buttons->Hold(c.press);
    Step();
    EXPECT_EQ(State(), c.next);
    if (std::string(c.next) == "Attack" && c.press == ButtonCode::Action) {
      EXPECT_EQ(Machine().PreviousStateName(), "Attack") << "a fresh strike";
      Hold({});
      m_entered = GameTime::gameTime();
      ExpectEndsAt(TimeIn("Attack"), 0.4f);   // timed from the second press, not the first
    } else if (std::string(c.next) == "Attack") {
      Hold({});
      ExpectEndsAt(TimeIn("Attack"), 0.4f);   // the lost press changed nothing
    }
    Hold({});
    Step(30);
  }

  Spawn(1);
  Enter("attack", "Attack");
  HeroController().SetPosition({0.0f, 6.0f});
  Step(2);
  EXPECT_EQ(State(), "Fall");
}

// The strong blow ends by itself only while input is allowed: with input blocked (a dialogue) it holds,
// and it ends as soon as input returns.
TEST_F(StrikeTest, TheStrongBlowWaitsForInputToEnd) {
  Spawn(3);
  Hold({ButtonCode::Action});
  ASSERT_TRUE(StepUntil([&] { return State() == "StrongAttack"; }, 5)) << "the Bruiser's Action is the strong blow";
  Hold({});
  Movement().InputActive("test", false);
  Wait(1.5f);
  EXPECT_EQ(State(), "StrongAttack");
  Movement().InputActive("test", true);
  Step(2);
  EXPECT_EQ(State(), "Idle");
}

// The air strike: a form with neither "punch" nor "weapon" ends it at once; a strike near the ground ends
// on landing; high up it ends at its clip's end without a further press; it steers by the held direction.
TEST_F(StrikeTest, TheAirStrikeEndsOnLandingOrAtItsEndAndSteersByTheHeldDirection) {
  Spawn(1);
  Lift(6.0f);
  QuibStats& stats = *m_quib->stats();
  stats.m_quibLevelsJson = Table(R"({"1": {"description": "Unarmed", "abilities": ["run"], "health": 3, "speed": 4}})");
  stats.levelData();
  Machine().SendEvent("airAttack");
  Step(2);
  EXPECT_EQ(State(), "Fall") << "no strike without punch or weapon";

  Spawn(1);
  Lift(0.6f);
  Enter("airAttack", "AirAttack");
  const float landed = TimeIn("AirAttack");
  EXPECT_LT(landed, 0.3f) << "ended by the landing, before the clip's 0.35 s";
  EXPECT_LT(Bottom(), 0.05f);

  Spawn(1);
  Lift(8.0f);
  Movement().facingRight = true;
  Hold({ButtonCode::Left});
  Enter("airAttack", "AirAttack");
  Step(3);
  EXPECT_NEAR(Movement().baseVelocity.x, -4.0f, 1e-4f) << "the walk speed to the held side";
  EXPECT_TRUE(Movement().facingRight) << "facing is left as it was";
  const float ended = TimeIn("AirAttack");
  EXPECT_EQ(State(), "Fall");
  ExpectEndsAt(ended, 0.35f);
  EXPECT_GT(Bottom(), 5.0f);
  Hold({});
}

// The air slam falls at exactly its speed with no gravity, lands, and stands after its recovery. The Agile
// form cannot slam while a rising steam column holds him; the Bruiser can, and so can the Agile form
// when no column answers.
TEST_F(StrikeTest, TheAirSlamFallsAtItsSpeedUnlessSteamHoldsTheAgileForm) {
  struct Case {
    const char* name;
    int level;
    bool filled;
    bool steam;
    bool slams;
  };
  const Case cases[] = {
      {"the Agile form in steam", 2, true, true, false},
      {"the Bruiser in steam", 3, true, true, true},
      {"the Agile form, no column answers", 2, false, false, true},
      {"the Agile form out of the steam", 2, true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.filled) VerticalSteamHook::Fill([steam = c.steam] { return steam; });
    else VerticalSteamHook::Clear();
    Spawn(c.level);
    Lift(8.0f);
    Machine().SendEvent("slam");
    Step(3);
    if (!c.slams) {
      EXPECT_EQ(State(), "Fall") << "the slam gave way to standing, and in the air he falls";
      continue;
    }
    ASSERT_EQ(State(), "AirSlam");
    for (int i = 0; i < 5; ++i) {
      const float y = HeroController().position().y;
      Step(1, 0.02);   // one physics step a frame
      EXPECT_FLOAT_EQ(Movement().baseVelocity.y, -16.0f);
      EXPECT_NEAR(y - HeroController().position().y, 16.0f * 0.02f, 1e-3f);
    }
    ASSERT_TRUE(StepUntil([&] { return Bottom() < 0.05f; }, 60));
    m_entered = GameTime::gameTime();
    EXPECT_NEAR(TimeIn("AirSlam"), 0.3f, 2.0f * FRAME) << "the recovery after landing";
    EXPECT_EQ(State(), "Idle");
  }
  VerticalSteamHook::Clear();
}

// The ground slam: the slam clip, then the recovery clip for the recovery time, then standing; the ground
// going from under it falls.
TEST_F(StrikeTest, TheGroundSlamRecoversThenStandsAndFallsOffAnEdge) {
  Spawn(2);
  Hold({ButtonCode::Down, ButtonCode::Action});
  ASSERT_TRUE(StepUntil([&] { return State() == "GroundSlam"; }, 5));
  Hold({ButtonCode::Down});
  EXPECT_TRUE(Art().IsPlaying("groundSlam"));
  Wait(0.37f);
  EXPECT_TRUE(Art().IsPlaying("groundSlamRecover"));
  EXPECT_EQ(State(), "GroundSlam");
  Wait(0.25f);
  EXPECT_EQ(State(), "Idle");
  Hold({});

  Spawn(2);
  Enter("slam", "GroundSlam");
  HeroController().SetPosition({0.0f, 6.0f});
  Step(2);
  EXPECT_EQ(State(), "Fall");
}

// Only the Bruiser's slams spark ("heavy") and only his landings puff ("smallWallJump").
TEST_F(StrikeTest, OnlyTheBruiserSparksAndPuffs) {
  for (int level : {1, 2, 3}) {
    SCOPED_TRACE(level);
    Spawn(level);
    QuibVfx& vfx = *m_quib->quibVfx();
    ASSERT_NE(vfx.bruiserLandEffect(), nullptr);
    ASSERT_NE(vfx.groundSpakEffect(), nullptr);
    Lift(3.0f);
    ASSERT_TRUE(StepUntil([&] { return State() == "Idle"; }, 120));
    EXPECT_EQ(Machine().PreviousStateName(), "Landed");
    EXPECT_EQ(vfx.bruiserLandEffect()->isPlaying(), level == 3) << "the landing puff";
    Enter("slam", "GroundSlam");
    ASSERT_TRUE(StepUntil([&] { return Art().IsPlaying("groundSlamRecover"); }, 60));
    EXPECT_EQ(vfx.groundSpakEffect()->isPlaying(), level == 3) << "the slam spark";
    EXPECT_NE(m_quib->enemyHitEffectTemplate(), nullptr) << "the spark an enemy shows when struck";
    Step(60);
  }
}

// With the "Cerberus" upgrade, the "weapon" ability and full health each strike throws one sword ahead
// of the hero; one point of damage stops it until he is healed; without a template it warns.
TEST_F(StrikeTest, TheSwordFliesWithEachStrikeAtFullHealthOnly) {
  m_items->items["Cerberus"] = 1;
  Spawn(3);
  PastSetUpGrace();
  Movement().facingRight = false;
  Enter("attack", "Attack");
  EXPECT_EQ(Swords(), 1);
  Enter("attack", "Attack");
  EXPECT_EQ(Swords(), 2) << "one per strike";
  for (Projectile* p : engine::SceneManager::Current().FindComponents<Projectile>()) {
    if (!p->Object().IsActiveInHierarchy()) continue;
    EXPECT_FLOAT_EQ(p->velocity().x, -10.0f) << "ahead of a hero facing left";
  }
  Step(30);

  m_quib->TakeDamage(engine::Vec2{5.0f, 0.5f}, 1.0f);
  Step(30);
  const int before = Swords();
  Machine().SendEvent("forceIdle");
  Step(2);
  Enter("attack", "Attack");
  EXPECT_EQ(Swords(), before) << "none below full health";
  m_quib->Heal(10.0f);
  Enter("comboAttack", "StrongAttack");
  EXPECT_EQ(Swords(), before + 1) << "the strong blow throws one too, once healed";

  engine::test::LogCapture log;
  m_quib->combatController()->m_cerebusProjectile.Reset();
  Enter("attack", "Attack");
  EXPECT_TRUE(log.HasContaining(engine::LogLevel::Warning, "has no m_cerebusProjectile"));

  m_items->items["Cerberus"] = 0;
  Spawn(3);
  Enter("attack", "Attack");
  EXPECT_EQ(Swords(), before + 1) << "nothing without the upgrade";
  Wait(10.1f);
  EXPECT_EQ(Swords(), 0) << "each sword is gone 10 s after its throw";
}

// A machine stopped mid-strike runs no exit hook: the strike must still leave the form, or the next strike
// of the restarted machine listens twice and one report deals two hits.
TEST_F(StrikeTest, AStrikeCutShortByItsMachineStoppingLeavesNoListenerBehind) {
  Spawn(1);
  Enter("attack", "Attack");
  engine::Fsm& machine = Machine();
  machine.SetRestartOnEnable(true);
  machine.SetEnabled(false);
  Step();
  EXPECT_EQ(Form().AnimationAttackHasHit.Count(), 0u);
  machine.SetEnabled(true);
  Step();
  Machine().SendEvent("START");
  ASSERT_TRUE(StepUntil([&] { return State() == "Idle"; }, 10));
  Enter("attack", "Attack");
  HitBox& box = Box({5.0f, 0.5f}, false);
  Form().DispatchAnimationAttackHasHit(&box);
  EXPECT_FLOAT_EQ(m_damage.total, 1.0f) << "one hit per report";
}

// A form change during a strike (a devolution zone, a story evolve) changes the current form: the strike
// leaves the form it listened on, and gives that form back its clip speed.
TEST_F(StrikeTest, AStrikeAcrossAFormChangeLeavesTheFormItBeganOn) {
  Spawn(2);
  QuibAnimationController& agile = Form();
  Enter("attack", "Attack");
  ASSERT_EQ(agile.AnimationAttackHasHit.Count(), 1u);
  ASSERT_GT(agile.speed(), 1.0f) << "the Agile form's quicker cut";
  m_quib->stats()->LevelUp();
  ASSERT_NE(&Form(), &agile);
  ASSERT_TRUE(StepUntil([&] { return State() != "Attack"; }, 60));
  EXPECT_EQ(agile.AnimationAttackHasHit.Count(), 0u);
  EXPECT_EQ(agile.AnimationAttackHasHitProjectile.Count(), 0u);
  EXPECT_EQ(Form().AnimationAttackHasHit.Count(), 0u);
  EXPECT_FLOAT_EQ(agile.speed(), 1.0f);
}

}  // namespace
}  // namespace game
