/*
 * Checks who can hurt whom when an attack volume meets a hit box, and what each side is told about
 * it. A box reports damage through GotHit and a detector reports a hit through HitEvent; both feed
 * one Hits tally, while damage thrown back at the hero is summed on the hero. Most tests deliver
 * the contact by hand with Touch or HandleWeaponHit, and the last one lets the physics engine find
 * it. Init gives a detector its attacker, and with it the side and the layer, so it comes before
 * any contact.
 */
#include "core/combat/attack_colliders.h"

#include <gtest/gtest.h>

#include <limits>

#include "core/combat/combat_controller.h"
#include "core/combat/hit_box.h"
#include "core/combat/i_shot.h"
#include "core/contracts/i_npc.h"
#include "core/contracts/i_quib.h"
#include "core/doodads/doodad.h"
#include "engine/core/scene/messages.h"
#include "engine/core/scene/scene_object.h"
#include "engine/physics/box_collider.h"
#include "tests/engine/physics/physics_scene.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/log_capture.h"

namespace game {
namespace {

using engine::LogLevel;
using M = DamageData::Method;

struct Enemy final : Doodad, INpc {};
struct Hero final : Doodad, IQuib {
  ICharacterController* characterController() const override { return nullptr; }
  engine::Transform& quibTransform() const override { return GetTransform(); }
  // Sums damage sent straight at the hero, as when bare hands hit spikes. Hits on the hero's box
  // arrive through GotHit and don't show up here.
  void TakeDamage(engine::Vec3, float amount) override { damageTaken += amount; }
  bool HasAbility(std::string_view id) const override { return weapon && id == "weapon"; }
  int level() const override { return evolution; }
  engine::SceneObject* enemyHitEffectTemplate() const override { return effect; }
  bool weapon = false;
  int evolution = 0;
  float damageTaken = 0;
  engine::SceneObject* effect = nullptr;
};
struct Shot final : Doodad, IShot {
  IDoodad* shooter() override { return from; }
  IDoodad* from = nullptr;
};

// One tally listens to every box and detector of a test, so total is the damage of all boxes
// together. Tests that loop over cases replace it with a fresh one each time.
struct Hits final : Trackable {
  void Got(IDoodad* attacker, float amount) {
    total += amount;
    from = attacker;
  }
  void Marked(HitBox*) { ++marks; }
  float total = 0;
  int marks = 0;
  IDoodad* from = nullptr;
};

class AttackCollidersTest : public engine::test::EngineTest {
protected:
  // The hero is a reference and must be bound here. The engine belongs to the base fixture, so it
  // already exists at this point.
  AttackCollidersTest() : hero(m_engine.CreateObject("hero").AddComponent<Hero>()) {}

  // The owner may be null, which stands for a box that belongs to nobody.
  HitBox& Box(IDoodad* owner, bool spikey = false) {
    engine::SceneObject& o = m_engine.CreateObject("box");
    o.AddComponent<engine::BoxCollider>();
    HitBox& box = o.AddComponent<HitBox>();
    box.isSpikey = spikey;
    box.Init(owner);
    box.GotHit.Add(hits, &Hits::Got);
    return box;
  }
  // Starts on layer 22, the friendly side; for a hostile attacker Init moves it to 21. The damage
  // is 1, so a total also reads as a number of hits.
  AnimationHitDetector& Detector(IDoodad* attacker, M method = M::Normal) {
    engine::SceneObject& o = m_engine.CreateObject("weapon");
    o.SetLayer(22);
    o.AddComponent<engine::BoxCollider>().SetIsTrigger(true);
    AnimationHitDetector& d = o.AddComponent<AnimationHitDetector>();
    d.Init(DamageData(attacker, method, 1));
    d.HitEvent.Add(hits, &Hits::Marked);
    return d;
  }
  /// What the contact report delivers to the box's object.
  static void Touch(HitBox& box, BaseAttackCollider& attack) {
    // Goes straight to the receivers on the box's object, so the rules can be tested without
    // colliders overlapping or a physics step.
    engine::SendToComponents<DetectedHitFromReceiver>(box.Object(),
                                                      [&](DetectedHitFromReceiver& r) { r.DetectedHitFrom(attack); });
  }

  Hero& hero;
  Hits hits;
};

TEST_F(AttackCollidersTest, FriendOrFoe) {
  enum Owner { HERO, NOBODY, SPIKY_ENEMY, ENEMY };
  struct Case {
    const char* name;
    bool friendly;
    Owner owner;
    bool weapon;
    M method;
    float boxDamage, heroDamage;
    bool marked;
  };
  // Each row sets a side, an owner and a method against the damage expected. Bare hands on spikes
  // give 0 to the box and 1 to the hero, yet still count as a hit. With a weapon or a shot it
  // turns round: 1 to the box, 0 to the hero.
  const Case cases[] = {
      {"friendly on the hero", true, HERO, false, M::Normal, 0, 0, false},
      {"friendly on nobody", true, NOBODY, false, M::Normal, 1, 0, true},
      {"bare hands on spikes", true, SPIKY_ENEMY, false, M::Normal, 0, 1, true},
      {"weapon on spikes", true, SPIKY_ENEMY, true, M::Normal, 1, 0, true},
      {"shot on spikes", true, SPIKY_ENEMY, false, M::Projectile, 1, 0, true},
      {"friendly on an enemy", true, ENEMY, false, M::Normal, 1, 0, true},
      {"friendly shot on an enemy", true, ENEMY, true, M::Projectile, 1, 0, true},
      {"hostile on the hero", false, HERO, false, M::Normal, 1, 0, true},
      {"hostile on nobody", false, NOBODY, false, M::Normal, 0, 0, false},
      {"hostile on a spiky enemy", false, SPIKY_ENEMY, false, M::Normal, 0, 0, false},
      {"hostile on an enemy", false, ENEMY, true, M::Projectile, 0, 0, false},
  };
  Enemy& enemy = m_engine.CreateObject("enemy").AddComponent<Enemy>();
  Enemy& other = m_engine.CreateObject("other enemy").AddComponent<Enemy>();
  Shot& shot = m_engine.CreateObject("shot").AddComponent<Shot>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    hero.weapon = c.weapon;
    hero.damageTaken = 0;
    hits = Hits();
    // The casts give the branches a common type, since Hero and Enemy are unrelated classes. Both
    // enemy kinds use the same enemy; the spikes belong to the box.
    IDoodad* owner = c.owner == HERO ? static_cast<IDoodad*>(&hero) : c.owner == NOBODY ? nullptr : &enemy;
    HitBox& box = Box(owner, c.owner == SPIKY_ENEMY);
    // A friendly projectile is the hero's shot; a hostile attack comes from another enemy.
    shot.from = c.friendly ? static_cast<IDoodad*>(&hero) : &other;
    IDoodad* attacker = c.method == M::Projectile ? static_cast<IDoodad*>(&shot) : c.friendly ? static_cast<IDoodad*>(&hero) : &other;
    // Init chooses the layer by side, and a shot's side is that of its shooter, so shot.from has
    // to be set before this.
    AnimationHitDetector& d = Detector(attacker, c.method);
    ASSERT_EQ(d.isGoodGuy(), c.friendly);
    Touch(box, d);
    EXPECT_FLOAT_EQ(hits.total, c.boxDamage);
    EXPECT_FLOAT_EQ(hero.damageTaken, c.heroDamage);
    EXPECT_EQ(hits.marks, c.marked ? 1 : 0);
  }
}

TEST_F(AttackCollidersTest, AVolumeThatOutlivesItsAttackerStillHitsAndCreditsNobody) {
  Enemy& enemy = m_engine.CreateObject("enemy").AddComponent<Enemy>();
  HitBox& box = Box(&hero);
  AnimationHitDetector& d = Detector(&enemy);
  Touch(box, d);
  EXPECT_EQ(hits.from, &enemy);
  EXPECT_EQ(d.attacker(), &enemy);

  // Destroyed at once while the detector lives on, like a volume left behind by a dead enemy.
  engine::DestroyNow(&enemy.Object());
  hits = Hits();
  hits.from = &hero;  // anything but null, so the second hit must write it
  d.ResetDetector();
  Touch(box, d);
  // The detector is still hostile although its attacker is gone: the hero's box takes 1 damage as
  // before, and the attacker is reported as null instead of a dangling pointer.
  EXPECT_FLOAT_EQ(hits.total, 1);
  EXPECT_EQ(hits.from, nullptr);
  EXPECT_EQ(d.attacker(), nullptr);
  EXPECT_EQ(d.damageData().attacker, nullptr);
}

TEST_F(AttackCollidersTest, TheDirectWeaponHitRules) {
  enum Owner { HERO, NOBODY, SPIKY_ENEMY, ENEMY };
  struct Case {
    const char* name;
    bool friendly;
    Owner owner;
    M method;
    // Two calls tell the sides apart: a friendly weapon hurts an enemy once and then warns, while
    // a hostile one hurts the hero both times, giving 2.
    int handled;   // calls on the same box
    float boxDamage, heroDamage;
    int events;
    const char* warning;   // the end of the one warning expected, or null
  };
  // Differs from the contact form in FriendOrFoe in two rows: a friendly hit on nobody's box and
  // bare hands on spikes still do their damage, but neither raises the hit event.
  const Case cases[] = {
      {"friendly on the hero", true, HERO, M::Normal, 1, 0, 0, 0, "How did weapon attack box?"},
      {"friendly on nobody: no event", true, NOBODY, M::Normal, 1, 1, 0, 0, nullptr},
      {"bare hands on spikes", true, SPIKY_ENEMY, M::Normal, 1, 0, 1, 0, nullptr},
      {"a shot on spikes", true, SPIKY_ENEMY, M::Projectile, 1, 1, 0, 1, nullptr},
      {"friendly on an enemy", true, ENEMY, M::Normal, 1, 1, 0, 1, nullptr},
      {"friendly on an enemy already hit", true, ENEMY, M::Normal, 2, 1, 0, 1,
       " weapon hit Hitbox box but doesn't know what do do."},
      {"hostile on the hero, every time", false, HERO, M::Normal, 2, 2, 0, 2, nullptr},
      {"hostile on an enemy", false, ENEMY, M::Normal, 1, 0, 0, 0, nullptr},
      {"hostile on nobody", false, NOBODY, M::Normal, 1, 0, 0, 0, nullptr},
  };
  Enemy& enemy = m_engine.CreateObject("enemy").AddComponent<Enemy>();
  Enemy& other = m_engine.CreateObject("other enemy").AddComponent<Enemy>();
  Shot& shot = m_engine.CreateObject("shot").AddComponent<Shot>();
  shot.from = &hero;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    hero.damageTaken = 0;
    hits = Hits();
    IDoodad* owner = c.owner == HERO ? static_cast<IDoodad*>(&hero) : c.owner == NOBODY ? nullptr : &enemy;
    HitBox& box = Box(owner, c.owner == SPIKY_ENEMY);
    IDoodad* attacker = !c.friendly ? static_cast<IDoodad*>(&other)
                        : c.method == M::Projectile ? static_cast<IDoodad*>(&shot)
                                                    : &hero;
    AnimationHitDetector& d = Detector(attacker, c.method);
    int callbacks = 0;
    // A second Init adds the callback. The HitEvent listener set up by Detector stays in place, so
    // events are still counted.
    d.Init(DamageData(attacker, c.method, 1), [&callbacks](HitBox&) { ++callbacks; });
    // Starts after the set-up, so the count holds only warnings logged by HandleWeaponHit.
    engine::test::LogCapture log;
    for (int i = 0; i < c.handled; ++i) d.HandleWeaponHit(box);
    EXPECT_FLOAT_EQ(hits.total, c.boxDamage);
    EXPECT_FLOAT_EQ(hero.damageTaken, c.heroDamage);
    EXPECT_EQ(hits.marks, c.events);
    EXPECT_EQ(callbacks, 0) << "the direct form never runs the callback";
    EXPECT_EQ(log.Count(LogLevel::Warning), c.warning != nullptr ? 1 : 0);
    if (c.warning != nullptr) {
      EXPECT_TRUE(log.HasContaining(LogLevel::Warning, c.warning)) << c.warning;
    }
  }
}

TEST_F(AttackCollidersTest, OneSwingHurtsEachEnemyOnceUntilReset) {
  Enemy& enemy = m_engine.CreateObject("enemy").AddComponent<Enemy>();
  // Two boxes with one owner: the detector has to remember the enemy, not the box, or the second
  // box would be hurt as well.
  HitBox& head = Box(&enemy);
  HitBox& body = Box(&enemy);
  int callbacks = 0;
  AnimationHitDetector& d = Detector(&hero);
  d.Init(DamageData(&hero), [&callbacks](HitBox&) { ++callbacks; });
  Touch(head, d);
  Touch(body, d);
  Touch(head, d);
  // Three touches on two boxes of the same enemy give 1 damage and one callback.
  EXPECT_FLOAT_EQ(hits.total, 1);
  EXPECT_EQ(callbacks, 1);
  d.ResetDetector();
  Touch(body, d);
  EXPECT_FLOAT_EQ(hits.total, 2);

  // Hostile detectors remember nobody: the hero's invulnerability stops repeats.
  Enemy& attacker = m_engine.CreateObject("attacker").AddComponent<Enemy>();
  HitBox& heroBox = Box(&hero);
  AnimationHitDetector& claw = Detector(&attacker);
  Touch(heroBox, claw);
  Touch(heroBox, claw);
  // The tally stood at 2 after the friendly swings, and both claw touches add 1 each.
  EXPECT_FLOAT_EQ(hits.total, 4);
}

TEST_F(AttackCollidersTest, DetectorsMoveToTheirSidesLayer) {
  engine::test::LogCapture log;
  Enemy& enemy = m_engine.CreateObject("enemy").AddComponent<Enemy>();
  AnimationHitDetector& friendly = Detector(&hero);
  EXPECT_EQ(log.Count(LogLevel::Warning), 0) << "already on 22";
  // Moved to the wrong layer by hand, so that the next Init has something to put right and to warn
  // about.
  friendly.Object().SetLayer(21);
  friendly.Init(DamageData(&hero));
  EXPECT_EQ(friendly.Object().Layer(), 22);
  EXPECT_TRUE(log.HasContainingAll(
      LogLevel::Warning, {"} Layer on WeaponHitDetector weapon should be set to FriendlyAttackColliders. Instead it is "}));
  // Detector builds it on layer 22, so Init really has to move it, and the warning count must
  // still be 1 afterwards.
  AnimationHitDetector& hostile = Detector(&enemy);
  EXPECT_EQ(hostile.Object().Layer(), 21);
  EXPECT_EQ(log.Count(LogLevel::Warning), 1) << "hostile ones move silently";
}

TEST_F(AttackCollidersTest, EnemyHitEffectOnlyOnceTheHeroHasEvolved) {
  engine::SceneObject& effect = m_engine.CreateObject("spark");
  effect.SetActive(false);
  hero.effect = &effect;
  Enemy& enemy = m_engine.CreateObject("enemy").AddComponent<Enemy>();
  // Away from the origin, so that a local position of zero later proves the effect sits on the
  // enemy and isn't just left at the scene's centre.
  enemy.GetTransform().SetPosition({4, 2, 0});
  HitBox& box = Box(&enemy);
  AnimationHitDetector& d = Detector(&hero);
  Touch(box, d);
  EXPECT_EQ(enemy.GetTransform().ChildCount(), 0u) << "level 0";
  hero.evolution = 1;
  // Without the reset the enemy would still be remembered from the first touch, and the second
  // would do nothing whatever the hero's level.
  d.ResetDetector();
  Touch(box, d);
  ASSERT_EQ(enemy.GetTransform().ChildCount(), 1u);
  EXPECT_EQ(enemy.GetTransform().Child(0).LocalPosition(), engine::Vec3(0, 0, 0));
}

TEST_F(AttackCollidersTest, CombatControllerArmsAndDisarmsTheEnemysWeapon) {
  Enemy& enemy = m_engine.CreateObject("enemy").AddComponent<Enemy>();
  CombatController& combat = enemy.Object().AddComponent<CombatController>();
  // The largest float is a neutral answer for a lowest point: taking the minimum with any other
  // height leaves that height unchanged.
  EXPECT_EQ(combat.lowestPosition(), std::numeric_limits<float>::max()) << "no detector";
  combat.Init(&enemy);  // without a detector: only the flag
  EXPECT_TRUE(combat.isEnabled());

  // Set up for the hero on purpose. The later combat.Init has to turn it over to the enemy, which
  // the side and layer checks confirm.
  AnimationHitDetector& claw = Detector(&hero);
  claw.GetComponent<engine::BoxCollider>()->SetSize({1, 2, 1});
  combat.unarmedWeaponHitDetector = engine::Ref<AnimationHitDetector>(&claw);
  combat.Init(&enemy);
  EXPECT_FALSE(claw.isGoodGuy()) << "the enemy's own attack";
  EXPECT_EQ(claw.Object().Layer(), 21);
  EXPECT_TRUE(claw.isWeaponDetectorEnabled());
  // The collider is 2 high and centred on the origin, so it reaches from -1 to 1.
  EXPECT_FLOAT_EQ(combat.lowestPosition(), -1);
  EXPECT_FLOAT_EQ(combat.highestPosition(), 1);
  combat.Disable();
  EXPECT_FALSE(combat.isEnabled());
  EXPECT_FALSE(claw.isWeaponDetectorEnabled());
}

TEST_F(AttackCollidersTest, PlainAttackColliderHitsTheOtherSideAtEveryReport) {
  Enemy& enemy = m_engine.CreateObject("enemy").AddComponent<Enemy>();
  engine::SceneObject& spikes = m_engine.CreateObject("spikes", &enemy.Object());
  spikes.GetTransform().SetPosition({1, 1, 3});
  spikes.AddComponent<engine::BoxCollider>().SetIsTrigger(true);
  AttackCollider& a = spikes.AddComponent<AttackCollider>();
  a.m_damageAmount = 2;
  // There is no Init call for this collider. By the end of the first frame it has found the enemy
  // above it as attacker, moved to layer 21 and set its depth from 3 to 0.
  Step();
  EXPECT_EQ(a.attacker(), &enemy);
  EXPECT_EQ(spikes.Layer(), 21);
  EXPECT_EQ(spikes.GetTransform().Position().z, 0);
  HitBox& heroBox = Box(&hero);
  HitBox& enemyBox = Box(&enemy);
  // No reset comes between the reports: the hero's box takes 2 twice and the enemy's box nothing,
  // which makes 4. Unlike a friendly detector, this collider has no once-per-swing limit.
  for (HitBox* box : {&heroBox, &heroBox, &enemyBox}) a.OnTriggerStay(*box->GetComponent<engine::Collider>());
  EXPECT_FLOAT_EQ(hits.total, 4) << "the hero twice; the enemy's own side never";
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// Runs the whole path, from overlapping colliders through the contact report to the box's event,
// which the tests above cut short with Touch.
TEST(AttackCollidersPhysics, AnEnemyWeaponEnteringTheHerosBoxDeliversOneHit) {
  engine::test::PhysicsScene scene;
  Hero& hero = scene.Object("hero", {0, 0, 0}).AddComponent<Hero>();
  engine::BoxCollider& heroCollider = scene.Box("hero box", {0, 0, 0}, {1, 1, 1}, 0, true);
  HitBox& box = heroCollider.Object().AddComponent<HitBox>();
  box.Init(&hero);
  scene.Body(heroCollider.Object(), true, false);
  Hits hits;
  box.GotHit.Add(hits, &Hits::Got);

  // The enemy's weapon: a trigger on a child of the enemy's kinematic body, starting out of reach.
  engine::SceneObject& enemyObject = scene.Object("enemy", {3, 0, 0});
  Enemy& enemy = enemyObject.AddComponent<Enemy>();
  scene.Body(enemyObject, true, false);
  engine::BoxCollider& weaponCollider = scene.Box("claw", {3, 0, 0}, {0.5f, 0.5f, 1}, 0, true, &enemyObject);
  AnimationHitDetector& claw = weaponCollider.Object().AddComponent<AnimationHitDetector>();
  claw.Init(DamageData(&enemy));
  claw.HitEvent.Add(hits, &Hits::Marked);
  // The hero's box ends at x = 0.5 and the claw begins at 2.75, so these steps must report
  // nothing. This shows that the later hit comes from the move.
  scene.Steps(2);
  EXPECT_FLOAT_EQ(hits.total, 0);

  // Moving the enemy carries the claw along as its child. It now spans x from 0.25 to 0.75 and
  // overlaps the hero's box, which ends at 0.5.
  enemyObject.GetTransform().SetPosition({0.5f, 0, 0});
  // A single step, so the 1 below is one report. A hostile detector keeps no memory that would
  // hold back a second.
  scene.Steps(1);
  EXPECT_FLOAT_EQ(hits.total, 1);
  EXPECT_EQ(hits.marks, 1);
}

}  // namespace
}  // namespace game
