// The slime boss: the spores it keeps alive by its health, the spore attack timed by its clip's trigger,
// the vomit that speeds up, its spores' bounces and what touches its shield, and the whole fight on the
// shipped template.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/combat/attack_colliders.h"
#include "core/combat/damage_data.h"
#include "core/combat/health_controller.h"
#include "core/combat/hit_box.h"
#include "core/projectiles/projectile.h"
#include "core/projectiles/projectile_generator.h"
#include "enemies/bosses/slime/slime_boss_attack_detector.h"
#include "enemies/bosses/slime/slime_boss_spore_actions.h"
#include "engine/bone/bone_rig.h"
#include "engine/bone/skeleton_data.h"
#include "engine/core/math/quat.h"
#include "engine/core/scene/transform.h"
#include "engine/physics/rigidbody.h"
#include "hero/quib.h"
#include "tests/enemies/shipped_enemy_fixture.h"
#include "tests/presentation/anim/neutral_anim.h"
#include "tests/support/log_capture.h"

namespace game {
namespace {

// The layer given to the boxes that spores bounce off.
constexpr int TERRAIN = 10;
constexpr const char* SPORE_TEMPLATE = "templates/enemies/bosses/SlimeBossSpore.json";

/// Art that plays every clip asked of it, notes the plays and lets the test end the clip.
class CompletingArt final : public test::NeutralAnim {
public:
  // Every request is kept in order, repeats included, so a clip started twice shows up as two
  // plays.
  std::vector<std::string> plays;
  // Nothing here raises this by itself: a test invokes it to end a clip, and reads its count to
  // see how many handlers are attached.
  Delegate<> completed{"ClipCompleted"};

  void Play(std::string_view clip) override { plays.emplace_back(clip); }
  // Says yes to every name, so an action is not held back for want of a clip.
  bool HasClip(std::string_view) override { return true; }
  void AddClipCompleted(const AnimCallback& callback) override { callback.AddTo(completed); }
  void RemoveClipCompleted(const AnimCallback& callback) override { callback.RemoveFrom(completed); }
  int Plays(const std::string& clip) const { return static_cast<int>(std::count(plays.begin(), plays.end(), clip)); }
};

// Carries the recording art as a component, so the animation controller can take it as a template.
// The art is a plain member and lives exactly as long as the component.
class CompletingOvAnim final : public OvAnim {
public:
  void Fields(engine::FieldSink&) {}
  // Set on waking, so the art points at the object this very instance sits on.
  void Awake() override { m_art.owner = &Object(); }
  Anim* anim() override { return &m_art; }
  CompletingArt m_art;
};

// Action tests build a boss or a spore with recording art and a one-action graph, send it "go",
// and read the result from the journal, the graph's variables and the tagged spores in the scene.
// The fight and the last shield test place the shipped boss instead. Spores are looked up across
// the whole scene, so cases run in a loop destroy their objects before the next one starts.
class SlimeBossTest : public test::ShippedEnemyTest {
protected:
  SlimeBossTest() {
    // Bosses are built from art of this type, so it is registered before the first one is made.
    m_engine.Service<engine::TypeRegistry>().AddComponent<CompletingOvAnim>("CompletingOvAnim");
    // A clip whose first trigger is not the attack's, so a test sees the handler survive it.
    m_skeleton = engine::bone::ParseSkeleton(R"({"bones": [{"name": "body", "length": 1}],
        "clips": [{"name": "attack", "length": 0.5, "loop": true,
                   "triggers": [{"time": 0.2, "tag": "other"}, {"time": 0.4, "tag": "attack"}]}],
        "defaultClip": "attack"})",
                                             "slime.json");
  }

  /// A boss (stat row "SlimeBoss", maximum health 7) waiting in Idle for "go", which enters Run with
  /// `actions`; "leave" goes to a state of that name. `points` spawn-point variables are declared.
  Npc& Boss(const std::string& actions, int points = 6, const char* id = "SlimeBoss") {
    std::string variables = R"("sporesToFire": {"type": "int", "value": 0}, "spore": {"type": "object"},
        "vomitSpawnPoint": {"type": "object"})";
    // Declares spore0 up to one below the count: with 2 there are spore0 and spore1, and a lookup
    // of spore2 finds no variable.
    for (int i = 0; i < points; ++i) variables += ", \"spore" + std::to_string(i) + "\": {\"type\": \"object\"}";
    // The counter gives each boss a graph name of its own in the shared library.
    const std::string name = "slime " + std::to_string(++m_graphs);
    // States named after an event record it on entry, except "leave", which does nothing. As "go"
    // is a global event, a test can use it again to return to Run from another state. Dead ignores
    // the globals, so no event leads out of it.
    engine::fsm::FsmRuntime::Current().Library().AddText(name, R"({"start": "Init", "variables": {)" + variables +
        R"(}, "globals": {"START": "Idle", "go": "Run", "leave": "leave", "fireSpores": "fireSpores",
        "shieldBlock": "shieldBlock", "death": "Dead"}, "states": [{"name": "Init"}, {"name": "Idle"}, {"name": "Dead", "ignoreGlobals": true},
        {"name": "leave"},
        {"name": "fireSpores", "actions": [{"type": "EnemyTestRecordAction", "fields": {"m_event": "fireSpores"}}]},
        {"name": "shieldBlock", "actions": [{"type": "EnemyTestRecordAction", "fields": {"m_event": "shieldBlock"}}]},
        {"name": "Run", "actions": [)" + actions + R"(], "on": {"FINISHED": "FINISHED"}},
        {"name": "FINISHED", "actions": [{"type": "EnemyTestRecordAction", "fields": {"m_event": "FINISHED"}}]}]})");
    Options o;
    o.name = id;
    o.at = {0, 1};
    o.graph = name;
    Npc& npc = MakeEnemy<Npc>(o, nullptr, [&](Npc& n) {
      engine::SceneObject& art = m_engine.CreateObject("Art");
      // Inactive, since it serves only as the template for the boss's art.
      art.SetActive(false);
      n.animationController()->m_characterAnimationTemplate = engine::Ref<OvAnim>(art.AddComponent<CompletingOvAnim>());
      // The clip triggers at 0.2 and 0.4 s sit in this rig's skeleton; the recording art only
      // notes which clips were asked for.
      m_engine.CreateObjectAsleep("Rig", &n.Object()).AddComponent<engine::bone::BoneRig>().SetSkeletonData(m_skeleton);
    });
    // Lets the machine start and settle in Idle; the journal is cleared afterwards, so tests count
    // only what they cause.
    Step();
    test::MachineJournal().clear();
    return npc;
  }

  // The variable must be declared in the graph, because the result is dereferenced without a
  // check.
  static engine::fsm::Variable& Var(Npc& npc, const std::string& name) { return *MachineOf(npc).FindVariable(name); }
  // The cast is to a reference, so it throws if the controller holds any other art.
  static CompletingArt& ArtOf(Npc& npc) {
    return dynamic_cast<CompletingOvAnim&>(*npc.animationController()->characterAnimation()).m_art;
  }
  int Noted(const char* event) {
    return static_cast<int>(std::count(test::MachineJournal().begin(), test::MachineJournal().end(), event));
  }
  /// A point whose forward axis lies in the picture, `degrees` counter-clockwise from the right.
  engine::SceneObject& Aimed(const char* name, engine::Vec2 at, float degrees, engine::SceneObject* parent = nullptr) {
    engine::SceneObject& p = Point(name, at, parent);
    const float rad = degrees * 3.14159265f / 180.0f;
    // The up vector points out of the picture, so it is never parallel to the forward axis. The
    // usual (0, 1, 0) would coincide with it at 90 degrees. Examples: 90 gives (0, 1, 0) and 180
    // gives (-1, 0, 0).
    p.GetTransform().SetRotation(engine::Quat::LookRotation({std::cos(rad), std::sin(rad), 0}, {0, 0, -1}));
    return p;
  }
  static std::vector<Npc*> LiveSpores() {
    std::vector<Npc*> out;
    for (engine::SceneObject* o : engine::Engine::Current().Scenes().FindAllWithTag("SlimeBossSpore"))
      if (Npc* n = o->GetComponent<Npc>()) out.push_back(n);
    return out;
  }

  std::shared_ptr<const engine::bone::SkeletonData> m_skeleton;
};

// --- keeping the spores alive ---

TEST_F(SlimeBossTest, TheBossKeepsThreeSporesOrSixFromTheIntegerHalfOfItsHealth) {
  struct Case {
    float health;   // of 7: the integer half is 3
    int alive;
    int toFire;     // 0: no "fireSpores"
  };
  // Above 3 health the boss wants three spores, from 3 down it wants six, and it fires the
  // difference: 7 health with 2 alive gives 1, 3 health with 5 alive gives 1. With 5 alive at 7
  // health the difference is negative, and nothing is fired.
  const Case cases[] = {{7, 2, 1}, {7, 3, 0}, {7, 5, 0}, {4, 0, 3}, {4, 3, 0}, {3, 3, 3}, {3, 5, 1}, {3, 6, 0}, {1, 0, 6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.health) + " health, " + std::to_string(c.alive) + " spores");
    std::vector<engine::SceneObject*> spores;
    for (int i = 0; i < c.alive; ++i) {
      spores.push_back(&m_engine.CreateObject("Spore"));
      spores.back()->SetTag("SlimeBossSpore");
    }
    // An inactive one is not alive.
    engine::SceneObject& asleep = m_engine.CreateObject("Spore");
    asleep.SetTag("SlimeBossSpore");
    asleep.SetActive(false);
    Npc& boss = Boss(R"({"type": "SlimeBossIdleAction", "fields": {"m_idleClipName": "idle"}})");
    boss.healthController()->SetCurrentHealth(c.health);
    Go(boss);
    // Several frames, so a request repeated on each of them would show in the count.
    Step(3);
    EXPECT_EQ(Noted("fireSpores"), c.toFire > 0 ? 1 : 0);
    EXPECT_EQ(Var(boss, "sporesToFire").Get<int>(), c.toFire);
    engine::DestroyNow(&boss.Object());
    // The idle action counts by tag, so spores left here would be added to the next case's.
    engine::DestroyNow(&asleep);
    for (engine::SceneObject* s : spores) engine::DestroyNow(s);
  }
}

// --- the spore attack ---

constexpr const char* FIRE = R"({"type": "SlimeBossFireSporesAction", "fields": {"m_attackClipName": "attack"}})";

TEST_F(SlimeBossTest, TheAttackTriggerMakesTheSporesUnderTheirPointsAndAnotherTriggerNothing) {
  Npc& boss = Boss(FIRE);
  std::vector<engine::SceneObject*> points;
  for (int i = 0; i < 3; ++i) {
    // The points stand at x -2, 0 and 2 and face straight up. As children of the boss they are
    // destroyed with it.
    points.push_back(&Aimed(("P" + std::to_string(i)).c_str(), {-2.0f + 2.0f * static_cast<float>(i), 4}, 90, &boss.Object()));
    SetObject(boss, "spore" + std::to_string(i), points.back());
  }
  // No live object is given, only the template's path, from which the attack makes each spore.
  Var(boss, "spore").Set(engine::fsm::ObjectValue{{}, SPORE_TEMPLATE});
  Var(boss, "sporesToFire").Set(3);
  engine::test::LogCapture log;
  Go(boss);
  EXPECT_EQ(ArtOf(boss).Plays("attack"), 1);
  // Past the "other" trigger only: the state waits on.
  Wait(0.3f);
  // At 0.3 s the trigger at 0.2 has passed and the one at 0.4 has not.
  EXPECT_EQ(LiveSpores().size(), 0u);
  EXPECT_EQ(StateOf(boss), "Run");
  // Now at about 0.45 s: past the attack trigger, but before the clip loops at 0.5.
  Wait(0.15f);
  EXPECT_EQ(Noted("FINISHED"), 1);
  // The count is spent by the attack.
  EXPECT_EQ(Var(boss, "sporesToFire").Get<int>(), 0);
  const std::vector<Npc*> spores = LiveSpores();
  ASSERT_EQ(spores.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(spores[i]->npcId(), "SlimeBossSpore");
    // The order matters: the spore numbered i hangs under the point held in the variable with the
    // same number.
    EXPECT_EQ(&spores[i]->GetTransform().Parent()->Object(), points[i]);
    // Made at the point a few frames ago, flying since.
    EXPECT_LT(spores[i]->GetTransform().LocalPosition().Length(), 0.3f);
  }
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(SlimeBossTest, AMissingSpawnPointSkipsItsSporeWithOneErrorAndTheOthersCome) {
  struct Case {
    const char* what;
    int declared;   // spawn-point variables the graph has
    int set;        // of them, filled
  };
  // Three spores are asked for in both cases. In the first the graph has no spore2 at all, in the
  // second it exists but holds no object; either way two spores come.
  for (const Case c : {Case{"a variable the graph lacks", 2, 2}, Case{"an unset variable", 3, 2}}) {
    SCOPED_TRACE(c.what);
    Npc& boss = Boss(FIRE, c.declared);
    for (int i = 0; i < c.set; ++i) SetObject(boss, "spore" + std::to_string(i), &Aimed("P", {0, 4}, 90, &boss.Object()));
    Var(boss, "spore").Set(engine::fsm::ObjectValue{{}, SPORE_TEMPLATE});
    Var(boss, "sporesToFire").Set(3);
    engine::test::LogCapture log;
    Go(boss);
    Wait(0.5f);
    EXPECT_EQ(LiveSpores().size(), 2u);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    // The error must name the variable and, by the next check, the graph, whose name begins with
    // "slime ".
    EXPECT_TRUE(log.HasContaining(engine::LogLevel::Error, "\"spore2\""));
    EXPECT_TRUE(log.HasContaining(engine::LogLevel::Error, "slime "));
    engine::DestroyNow(&boss.Object());
    Step();
  }
}

TEST_F(SlimeBossTest, AnAttackLeftBeforeItsTriggerMakesNoSporesLater) {
  // The two ways out differ: an event moves the machine to another state, while Stop halts the
  // machine itself.
  for (const char* how : {"leave", "stop"}) {
    SCOPED_TRACE(how);
    Npc& boss = Boss(FIRE);
    SetObject(boss, "spore0", &Aimed("P", {0, 4}, 90, &boss.Object()));
    Var(boss, "spore").Set(engine::fsm::ObjectValue{{}, SPORE_TEMPLATE});
    Var(boss, "sporesToFire").Set(1);
    Go(boss);
    // Before both triggers of the clip.
    Wait(0.1f);
    if (std::string(how) == "leave") {
      MachineOf(boss).SendEvent("leave");
    } else {
      MachineOf(boss).Machine()->Stop();
    }
    // Two full rounds of the 0.5 s clip, so a trigger handler left behind would have had its
    // chance to fire.
    Wait(1.0f);
    EXPECT_EQ(LiveSpores().size(), 0u);
    // Still 1, because an attack that was broken off spends nothing.
    EXPECT_EQ(Var(boss, "sporesToFire").Get<int>(), 1);
    engine::DestroyNow(&boss.Object());
    Step();
  }
}

// --- the vomit ---

TEST_F(SlimeBossTest, TheVomitSpeedsUpFromOneToThirtyAndEndsOnTheThrowThatReachesThreeSeconds) {
  // One health on either side of the change: the integer half of 7 is 3, and 3 itself already
  // throws 15 percent faster.
  for (const float health : {4.0f, 3.0f}) {
    SCOPED_TRACE(health);
    const float factor = health <= 3.0f ? 1.15f : 1.0f;
    Npc& boss = Boss(R"({"type": "SlimeBossVomitAction"})");
    boss.healthController()->SetCurrentHealth(health);
    // The machine's own object throws: a template shot with a kinematic body whose velocity reads back.
    engine::SceneObject& shot = m_engine.CreateObjectAsleep("Glob");
    // Kept inactive, so the template itself does not fly or get counted.
    shot.SetActive(false);
    // Without gravity a throw keeps its level course, which the check on v.y relies on.
    shot.AddComponent<engine::Rigidbody>().SetUseGravity(false);
    Projectile& templ = shot.AddComponent<Projectile>();
    m_engine.WakeTree(shot);
    auto& generator = MachineOf(boss).Object().AddComponent<ProjectileGenerator>();
    generator.projectileTemplate = engine::Ref<Projectile>(templ);
    engine::SceneObject& mouth = Aimed("Mouth", {-1, 1}, 180, &boss.Object());
    SetObject(boss, "vomitSpawnPoint", &mouth);
    // Time runs only in the loop below, in quarter seconds, so the throws fall on whole steps of
    // the speed curve.
    MachineOf(boss).SendEvent("go");
    std::vector<float> speeds;
    // Quarter-second frames: exactly twelve to three seconds.
    // Each throw is the mouth's newest child; earlier ones leave the room and go.
    engine::Ref<engine::SceneObject> newest;
    // Two frames more than the twelve needed, so an attack that runs too long shows as extra
    // throws. The end is tested at the top of the loop, so the throw made on the finishing frame
    // is still measured.
    for (int frame = 0; frame < 14 && Noted("FINISHED") == 0; ++frame) {
      Step(1, 0.25);
      engine::Transform& t = mouth.GetTransform();
      // No child, or the same newest one as before, means nothing was thrown this frame.
      if (t.ChildCount() == 0 || &t.Child(t.ChildCount() - 1).Object() == newest.Get()) continue;
      // Held by reference and not by pointer, because an earlier throw may be destroyed while the
      // loop goes on.
      newest = engine::Ref<engine::SceneObject>(t.Child(t.ChildCount() - 1).Object());
      const engine::Vec3 v = newest.Get()->GetComponent<engine::Rigidbody>()->Velocity();
      EXPECT_LT(v.x, 0.0f);
      EXPECT_NEAR(v.y, 0.0f, 1e-4f);
      speeds.push_back(v.Length());
    }
    ASSERT_EQ(speeds.size(), 12u);
    // The speed grows from 1 to 30 over 3 s. After 0.25 s it is 1 + 29 × 0.25 / 3, about 3.417, or
    // 3.929 with the factor 1.15; the last throw has 30, or 34.5.
    EXPECT_NEAR(speeds.front(), (1.0f + 29.0f / 12.0f) * factor, 1e-3f);
    EXPECT_NEAR(speeds.back(), 30.0f * factor, 1e-3f);
    EXPECT_EQ(Noted("FINISHED"), 1);
    engine::DestroyNow(&boss.Object());
    Step();
    test::MachineJournal().clear();
  }
}

// --- the spores ---

TEST_F(SlimeBossTest, ASporeBouncesBySignOffWhatItTouchesAndPlaysTheBounceClipOnce) {
  struct Case {
    const char* what;
    float degrees;                // its flight
    std::vector<engine::Vec3> walls;   // centres of 1 × 1 boxes touching its 0.6 box at (0, 4)
    engine::Vec2 heading;
  };
  // The half sizes add up to 0.3 + 0.5 = 0.8, so a centre 0.8051 away leaves a gap of 0.0051. A
  // surface turns only the part of the flight that runs into it: under the ceiling, 45 degrees (up
  // and right) becomes down and right, and a corner turns both.
  const Case cases[] = {
      {"ceiling", 45, {{0, 4.8051f, 0}}, {1, -1}},
      {"floor", -45, {{0, 3.1949f, 0}}, {1, 1}},
      {"right wall", 45, {{0.8051f, 4, 0}}, {-1, 1}},
      {"left wall", 135, {{-0.8051f, 4, 0}}, {1, 1}},
      {"ceiling and right wall", 45, {{0, 4.8051f, 0}, {0.8051f, 4, 0}}, {-1, -1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<engine::BoxCollider*> walls;
    for (const engine::Vec3& at : c.walls) walls.push_back(&Box("wall", at, {1, 1, 1}, TERRAIN));
    engine::SceneObject& point = Aimed("SporePoint", {0, 4}, c.degrees);
    Npc& spore = Boss(R"({"type": "SlimeBossSporeMovementAction", "fields": {"m_idleClipNames": ["idle1"],
        "m_bounceClipName": "bounce"}})", 0, "SlimeBossSpore");
    // The flight direction comes from the parent point's axis, so the spore must hang under it
    // before "go".
    spore.GetTransform().SetParent(&point.GetTransform(), false);
    spore.GetTransform().SetLocalPosition({});
    // Undoes the turn inherited from the point, which would otherwise tilt the spore and its box.
    spore.GetTransform().SetRotation(engine::Quat::Identity());
    Go(spore);
    // The frame that first sees the contact: one bounce clip, whatever it touched.
    for (int i = 0; i < 5 && ArtOf(spore).Plays("bounce") == 0; ++i) Step();
    EXPECT_EQ(ArtOf(spore).Plays("bounce"), 1);
    Step();
    const engine::Vec2 v = VelocityOf(spore);
    // Only the signs are compared; the length check below shows that a bounce keeps the speed.
    EXPECT_EQ(v.x > 0 ? 1.0f : -1.0f, c.heading.x);
    EXPECT_EQ(v.y > 0 ? 1.0f : -1.0f, c.heading.y);
    EXPECT_NEAR(v.Length(), 2.5f, 1e-3f);   // its stat speed
    // The spore is a child of the point and goes with it.
    engine::DestroyNow(&point);
    for (engine::BoxCollider* w : walls) engine::DestroyNow(&w->Object());
    Step();
  }
}

// The bounce clip's end is meant to bring the idle clip back. A handler added on every bounce
// would play it several times, and one that outlived the state would play it over whatever came
// next.
TEST_F(SlimeBossTest, BouncesBeforeAClipEndsAddOneHandlerAndLeavingTheStateDropsIt) {
  // Against a wall it keeps meeting: a bounce every frame, and no clip has ended yet.
  Box("wall", {0.8051f, 4, 0}, {1, 6, 1}, TERRAIN);
  // Aimed straight to the right, into the wall's face at x 0.3051.
  engine::SceneObject& point = Aimed("SporePoint", {0, 4}, 0);
  Npc& spore = Boss(R"({"type": "SlimeBossSporeMovementAction", "fields": {"m_idleClipNames": ["idle1"],
      "m_bounceClipName": "bounce"}})", 0, "SlimeBossSpore");
  spore.GetTransform().SetParent(&point.GetTransform(), false);
  spore.GetTransform().SetLocalPosition({});
  spore.GetTransform().SetRotation(engine::Quat::Identity());
  Go(spore);
  CompletingArt& art = ArtOf(spore);
  Step(2);
  ASSERT_GE(art.Plays("bounce"), 1);
  EXPECT_EQ(art.completed.Count(), 1u);
  // Counted beforehand, since the idle clip may already have been played on entering the state.
  const int idles = art.Plays("idle1");
  // Ends the bounce clip by hand: the handler plays the idle clip once and takes itself off.
  art.completed.Invoke();
  EXPECT_EQ(art.Plays("idle1"), idles + 1);
  EXPECT_EQ(art.completed.Count(), 0u);
  // A fresh bounce adds it again; leaving the state takes it away.
  spore.GetTransform().SetPosition({0.1f, 4, 0});
  Step(2);
  EXPECT_EQ(art.completed.Count(), 1u);
  MachineOf(spore).SendEvent("leave");
  Step();
  EXPECT_EQ(art.completed.Count(), 0u);
}

TEST_F(SlimeBossTest, ASporeTouchingTheHeroReversesHisControlsUnlessHeCannotBeHurt) {
  Quib& hero = Spawn(1, -6.0f);
  // Stands outside any machine; its contact callback is called directly, so no physics contact is
  // needed.
  SlimeBossSporeMovementAction touch;
  // This spore never gets "go" and merely lends its hit box to the calls below.
  Npc& spore = Boss(R"({"type": "NpcWaitAction", "fields": {"m_waitSeconds": 100}})", 0, "SlimeBossSpore");
  // Fresh in the level he cannot be hurt yet.
  ASSERT_TRUE(hero.isQuibInvulnerable());
  touch.OnCollidedWithQuib(*spore.hitBox());
  EXPECT_FALSE(hero.playerControlsReversed());
  // Waits up to 600 frames for the hero's protection to run out; the assertion after it stops the
  // test if it has not.
  for (int i = 0; i < 600 && hero.isQuibInvulnerable(); ++i) Step();
  ASSERT_FALSE(hero.isQuibInvulnerable());
  touch.OnCollidedWithQuib(*spore.hitBox());
  EXPECT_TRUE(hero.playerControlsReversed());
  // The reversal lasts five seconds: still on after 4.9, over after 5.1.
  Wait(4.9f);
  EXPECT_TRUE(hero.playerControlsReversed());
  Wait(0.2f);
  EXPECT_FALSE(hero.playerControlsReversed());
}

// --- the shield ---

TEST_F(SlimeBossTest, TheShieldBlocksTheHerosBlowsOncePerEntryAndIgnoresEnemyShots) {
  Quib& hero = Spawn(1, -6.0f);
  Npc& boss = Boss(R"({"type": "NpcWaitAction", "fields": {"m_waitSeconds": 100}})");
  // The wait of 100 seconds keeps the boss in Run, so only the shield's event can move it.
  Go(boss);
  engine::SceneObject& shieldObject = m_engine.CreateObject("Shield", &boss.Object());
  auto& shield = shieldObject.AddComponent<SlimeBossAttackDetector>();
  shield.m_character = engine::Ref<Npc>(boss);
  // Builds a trigger box that can belong to someone in two ways: through the parent it hangs
  // under, or through a hit detector whose damage names the attacker.
  auto contact = [&](const char* tag, engine::SceneObject* parent, IDoodad* attacker) -> engine::Collider& {
    engine::SceneObject& o = m_engine.CreateObject("Contact", parent);
    o.SetTag(tag);
    engine::BoxCollider& box = o.AddComponent<engine::BoxCollider>();
    box.SetIsTrigger(true);
    if (attacker != nullptr) o.AddComponent<AnimationHitDetector>().Init(DamageData(attacker));
    return box;
  };
  struct Case {
    const char* what;
    engine::Collider* collider;
    bool blocked;
  };
  // The tag alone does not decide: the same "attack" tag is blocked under the hero and ignored
  // under the boss. A shot without a parent is judged by the attacker in its damage.
  const Case cases[] = {
      {"the hero's strike collider", &contact("attack", &hero.Object(), nullptr), true},
      {"a shot batted by the hero", &contact("Untagged", nullptr, &hero), true},
      {"an enemy's shot", &contact("Untagged", nullptr, &boss), false},
      {"an enemy's attack collider", &contact("attack", &boss.Object(), nullptr), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::MachineJournal().clear();
    // In, staying two frames, out, and back in through a stay: two entries.
    shield.OnTriggerEnter(*c.collider);
    shield.OnTriggerStay(*c.collider);
    shield.OnTriggerStay(*c.collider);
    // Gives the machine a frame to act on the event before the journal is read.
    Step();
    EXPECT_EQ(Noted("shieldBlock"), c.blocked ? 1 : 0);
    // Leaving arms the shield again for this collider.
    shield.OnTriggerExit(*c.collider);
    // Back to Run, so that a second block enters its recording state afresh and is noted again.
    MachineOf(boss).SendEvent("go");
    Step();
    // A stay without an enter before it counts as an entry too, hence two notes in all.
    shield.OnTriggerStay(*c.collider);
    Step();
    EXPECT_EQ(Noted("shieldBlock"), c.blocked ? 2 : 0);
    // Leaves the shield untouched for the next case.
    shield.OnTriggerExit(*c.collider);
    MachineOf(boss).SendEvent("go");
    Step();
  }
}

// --- the shipped boss ---

// The whole fight on the shipped template and graph: it refills its spores, vomits, shrugs off blows on its
// crust and takes a hit every four seconds until it dies, keeping six spores once halved.
TEST_F(SlimeBossTest, TheShippedBossRefillsItsSporesVomitsAndDiesUnderItsHits) {
  engine::test::LogCapture log;
  test::HeroAtPoint& hero = MakeHeroAt({-8, 8});
  Npc& boss = Place("bosses/SlimeBoss", {3, 1.7f});
  // Checked ahead of every use of boss, whose object can be destroyed when its death completes.
  const engine::Ref<Npc> alive(&boss);
  std::vector<std::string> states;
  std::size_t mostSpores = 0;
  for (int frame = 0; frame < 60 * 60 && alive.Get() != nullptr && !boss.completelyDead(); ++frame) {
    const std::string state = StateOf(boss);
    if (states.empty() || states.back() != state) states.push_back(state);
    // The first hit falls on frame 239 and the seventh on frame 1679, about 28 s in, well inside
    // the 3600 frames allowed.
    if (frame % 240 == 239 && !boss.isDying()) boss.hitBox()->TakeDamage(DamageData(&hero, 1.0f));
    // Spores stray from the bare fixture room and are removed; count what the boss keeps made.
    mostSpores = std::max(mostSpores, LiveSpores().size());
    Step();
  }
  // Joins the visited states into one line that is shown with any failed check below.
  std::string story;
  for (const std::string& st : states) story += st + " ";
  SCOPED_TRACE(story);
  EXPECT_TRUE(alive.Get() == nullptr || boss.completelyDead());
  for (const char* st : {"Idle", "Spores", "Vomit", "Hit", "Death"})
    EXPECT_NE(std::find(states.begin(), states.end(), st), states.end()) << st;
  EXPECT_EQ(std::count(states.begin(), states.end(), "Hit"), 6);   // the seventh hit kills
  // Three is the number kept above half health; strays that are removed make a stricter count
  // unreliable here.
  EXPECT_GE(mostSpores, 3u);
  EXPECT_TRUE(log.Has(engine::LogLevel::Info, "Enemy killed by Quib: SlimeBoss"));
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(SlimeBossTest, TheShippedShieldBlocksAStrikeOnTheCrust) {
  Quib& hero = Spawn(1, -6.0f);
  Npc& boss = Place("bosses/SlimeBoss", {3, 1.7f});
  Step(2);
  auto* shield = boss.Object().GetComponentInChildren<SlimeBossAttackDetector>();
  ASSERT_NE(shield, nullptr);
  // The shipped template must link the shield to its own boss, as the shield reports its blocks
  // through that character.
  EXPECT_EQ(shield->character(), &boss);
  // Tagged and parented like a blow of the hero, which is what makes the shield react.
  engine::SceneObject& strike = m_engine.CreateObject("Strike", &hero.Object());
  strike.SetTag("attack");
  engine::BoxCollider& box = strike.AddComponent<engine::BoxCollider>();
  box.SetIsTrigger(true);
  shield->OnTriggerEnter(box);
  Step();
  // In the shipped graph a blocked strike leads to the Block state.
  EXPECT_EQ(StateOf(boss), "Block");
}

}  // namespace
}  // namespace game
