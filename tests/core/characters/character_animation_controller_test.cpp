/*
 * Checks how an enemy gets, turns, uses and gives back its animation. Init either takes an
 * instance of a template from the pool or finds an animation on the enemy's own object, steps then
 * turn the art to the movement controller's facing, and Exit lets the animation go. The last test
 * uses real skeleton art and physics to follow a claw from touching a hit box to the damage and
 * the reported event. MakeEnemy leaves Init to the tests, so they can set position, facing and own
 * animation first.
 */
#include "core/characters/character_animation_controller.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/base/pool/template_pool.h"
#include "core/base/register_core_base_types.h"
#include "core/characters/movement_controller.h"
#include "core/combat/hit_box.h"
#include "core/contracts/i_npc.h"
#include "core/contracts/i_quib.h"
#include "core/register_core_types.h"
#include "engine/bone/bone_rig.h"
#include "engine/bone/register_bone_types.h"
#include "engine/core/app/application.h"
#include "engine/core/reflect/type_registry.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/scene/transform.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/register_physics_types.h"
#include "presentation/anim/ov_bone_anim.h"
#include "presentation/register_presentation_types.h"
#include "tests/core/characters/character_stubs.h"
#include "tests/presentation/anim/anim_test_support.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/log_capture.h"

namespace game {
namespace {

using engine::SceneObject;
using engine::Vec3;

struct Enemy final : test::StubCharacter, INpc {};

struct Hero final : Doodad, IQuib {
  engine::Transform& quibTransform() const override { return GetTransform(); }
  HitBox* hitBox() const override { return box; }
  // Keeps the attacker with the amount, so the test can check who is blamed as well as how often.
  void TakeDamage(IDoodad* attacker, float amount) override { hits.push_back({attacker, amount}); }
  HitBox* box = nullptr;
  std::vector<test::StubCharacter::Hit> hits;
};

struct HasHit final : Trackable {
  // Keeps every report in order, so a box reported twice would appear twice.
  void On(HitBox* box) { boxes.push_back(box); }
  std::vector<HitBox*> boxes;
};

class CharacterAnimationControllerTest : public engine::test::EngineTest {
protected:
  void SetUp() override {
    engine::TypeRegistry& registry = m_engine.Service<engine::TypeRegistry>();
    engine::RegisterPhysicsTypes(registry);
    engine::RegisterBoneTypes(registry);
    RegisterCoreBaseTypes(registry);
    RegisterPresentationTypes(registry);
    RegisterCoreTypes(registry);
    // The skeleton is named below without a folder, so the content path has to be set before any
    // rig loads it.
    engine::Application::SetContentPath(std::string(QUIB_TEST_FIXTURES) + "/characters");
  }

  /// An inactive bone-animation template: the slime's art with its claw.
  OvBoneAnim& ArtTemplate() {
    SceneObject& o = m_engine.CreateObject("SlimeArt");
    // Deactivated before the rig is added, so its path and settings are in place before anything
    // can wake.
    o.SetActive(false);
    engine::bone::BoneRig& rig = o.AddComponent<engine::bone::BoneRig>();
    rig.SetSkeletonPath("slime_bones.json");
    rig.SetPlayAutomatically(false);
    return o.AddComponent<OvBoneAnim>();
  }

  /// An enemy at `position` whose animation controller sits on the enemy object under `parent`.
  CharacterAnimationController& MakeEnemy(Vec3 position, OvBoneAnim* art, SceneObject* parent = nullptr) {
    engine::test::LogCapture quiet;  // no movement machine: that error is another test's
    // Built asleep so that the template reference is set before the controller wakes. A null art
    // leaves the reference empty, which selects the enemy's own animation.
    SceneObject& o = m_engine.CreateObjectAsleep("Slime", parent);
    o.GetTransform().SetPosition(position);
    m_enemy = &o.AddComponent<Enemy>();
    m_movement = &o.AddComponent<MovementController>();
    CharacterAnimationController& c = o.AddComponent<CharacterAnimationController>();
    c.m_characterAnimationTemplate = engine::Ref<OvAnim>(art);
    m_engine.WakeTree(o);
    return c;
  }

  // This and the next pointer belong to the enemy made last; the tests pass them to Init, so use
  // them before making another.
  Enemy* m_enemy = nullptr;
  MovementController* m_movement = nullptr;
};

TEST_F(CharacterAnimationControllerTest, TakesItsArtFromThePoolAtItsPoseAndGivesItBackAtExit) {
  OvBoneAnim& art = ArtTemplate();
  SceneObject& parent = m_engine.CreateObject("room");
  // The doubled parent shows that the art takes its size from the hierarchy: its own local scale
  // has to stay 1, and its world position must still match the enemy's.
  parent.GetTransform().SetLocalScale({2, 2, 1});
  CharacterAnimationController& c = MakeEnemy({3, 4, 0}, &art, &parent);
  // Turned and coloured after waking but before Init, so the instance must take the pose and
  // colour of the moment it is fetched.
  c.GetTransform().SetRotation(engine::Quat::Euler(0, 0, 30));
  c.animationMeshColor = engine::Color(1, 0.5f, 0.5f, 1);

  EXPECT_EQ(c.characterAnimation(), nullptr) << "nothing before Init";
  c.Init(m_enemy, m_movement);
  OvAnim* instance = c.characterAnimation();
  ASSERT_NE(instance, nullptr);
  EXPECT_NE(instance, &art);
  EXPECT_EQ(instance->templateType(), &art);
  EXPECT_EQ(instance->GetTransform().Parent(), &c.GetTransform());
  EXPECT_EQ(instance->GetTransform().LocalScale(), Vec3(1, 1, 1));
  EXPECT_NEAR(instance->GetTransform().Position().x, 3, 1e-5f);
  EXPECT_NEAR(instance->GetTransform().Position().y, 4, 1e-5f);
  // A quaternion and its negative are the same rotation, so the dot product is compared by size; a
  // value near 1 means equal rotations.
  EXPECT_GT(std::abs(engine::Dot(instance->GetTransform().Rotation(), engine::Quat::Euler(0, 0, 30))), 0.99999f);
  EXPECT_EQ(instance->color(), c.animationMeshColor);
  EXPECT_EQ(c.boneAnim(), instance->GetComponent<engine::bone::BoneRig>());

  c.Init(m_enemy, m_movement);
  EXPECT_EQ(c.characterAnimation(), instance) << "a reset keeps the instance it has";

  c.Exit();
  // Both accessors must let go at exit, because the pool may hand the same instance to another
  // enemy.
  EXPECT_EQ(c.characterAnimation(), nullptr);
  EXPECT_EQ(c.boneAnim(), nullptr);
  EXPECT_TRUE(TemplatePool::IsInPool(instance));
  EXPECT_FALSE(instance->Object().IsActiveInHierarchy());

  // The pool holds just this one instance of the template, so getting the same pointer back means
  // that it was reused and not made anew.
  c.Init(m_enemy, m_movement);
  EXPECT_EQ(c.characterAnimation(), instance) << "the pooled art is handed out again";
}

TEST_F(CharacterAnimationControllerTest, WithoutATemplateItUsesItsOwnAnimationAndKeepsItAtExit) {
  engine::TypeRegistry& registry = m_engine.Service<engine::TypeRegistry>();
  registry.AddComponent<test::RecordedOvAnim>("RecordedOvAnim");
  CharacterAnimationController& c = MakeEnemy({0, 0, 0}, nullptr);
  // Added after the controller has woken, so it can be found only by a search made in Init.
  test::RecordedOvAnim& own = c.Object().AddComponent<test::RecordedOvAnim>();
  c.Init(m_enemy, m_movement);
  EXPECT_EQ(c.characterAnimation(), &own);
  EXPECT_EQ(c.boneAnim(), nullptr);
  engine::test::LogCapture log;
  c.Exit();
  // A destroy would take effect only with a step, so the check below needs one to mean anything.
  // Handing this animation to the pool would end in just that, with a warning, as it did not come
  // from Get.
  Step();
  EXPECT_FALSE(own.Object().IsDestroyed()) << "the enemy's own object is not the pool's to destroy";
  EXPECT_FALSE(log.HasContaining(engine::LogLevel::Warning, "Should only return instances"));
  EXPECT_EQ(c.characterAnimation(), nullptr);
}

TEST_F(CharacterAnimationControllerTest, AttackPlaysTheUnarmedClipWhenThereIsOne) {
  struct Case {
    const char* name;
    std::vector<std::string> clips;
    const char* played;
  };
  // The last row shows that "attack" is the fallback and is not checked first: it is asked for
  // even when the animation has neither clip.
  const Case cases[] = {
      {"both clips", {"attackUnarmed", "attack"}, "Play(attackUnarmed)"},
      {"only attack", {"attack"}, "Play(attack)"},
      {"neither", {"idle"}, "Play(attack)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CharacterAnimationController& controller = MakeEnemy({0, 0, 0}, nullptr);
    test::RecordedOvAnim& own = controller.Object().AddComponent<test::RecordedOvAnim>();
    // The back-end knows the clips that have a length; the value 1 itself does not matter here.
    for (const std::string& clip : c.clips) own.m_backend.lengths[clip] = 1;
    controller.Init(m_enemy, m_movement);
    controller.Attack();
    EXPECT_EQ(own.m_backend.calls, std::vector<std::string>{c.played});
  }
}

TEST_F(CharacterAnimationControllerTest, FacingFollowsTheWorldScaleUnderMirroredParents) {
  struct Case {
    const char* name;
    int mirroredParents;
    bool facingRight;
  };
  const Case cases[] = {
      {"plain, right", 0, true},   {"plain, left", 0, false},         {"one mirror, right", 1, true},
      {"one mirror, left", 1, false}, {"two mirrors, right", 2, true}, {"two mirrors, left", 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SceneObject* parent = nullptr;
    for (int i = 0; i < c.mirroredParents; ++i) {
      // Each mirror is placed under the one before, so their scales multiply: one gives -1, and
      // two give 1 again.
      parent = &m_engine.CreateObject("mirror", parent);
      parent->GetTransform().SetLocalScale({-1, 1, 1});
    }
    CharacterAnimationController& controller = MakeEnemy({0, 0, 0}, nullptr, parent);
    m_movement->facingRight = c.facingRight;
    Step();
    EXPECT_EQ(controller.GetTransform().LossyScale().x, c.mirroredParents % 2 == 0 ? 1.0f : -1.0f)
        << "not turned before Init";
    // From here the facing is applied against the parents' sign. Under one mirror, facing right
    // needs a local x of -1, since -1 * -1 = 1 in the world; under two mirrors it needs 1.
    controller.Init(m_enemy, m_movement);
    Step();
    EXPECT_EQ(controller.GetTransform().LossyScale().x > 0, c.facingRight);
    // Turning may change only the sign. A size other than 1 would mean that the parents' scale had
    // leaked into the local one.
    EXPECT_EQ(std::abs(controller.GetTransform().LocalScale().x), 1.0f);
    // A turn that merely negated the scale would flip back on this second step.
    Step();
    EXPECT_EQ(controller.GetTransform().LossyScale().x > 0, c.facingRight) << "stable frame after frame";
  }
}

TEST_F(CharacterAnimationControllerTest, AClawEnteringTheHerosHitBoxHurtsHimOnceAndReportsTheBox) {
  Hero& hero = m_engine.CreateObject("Quib").AddComponent<Hero>();
  SceneObject& heroBox = m_engine.CreateObject("QuibHitBox", &hero.Object());
  heroBox.SetLayer(9);
  heroBox.GetTransform().SetPosition({20, 0, 0});
  heroBox.AddComponent<engine::BoxCollider>().SetIsTrigger(true);
  hero.box = &heroBox.AddComponent<HitBox>();
  // Ties the box on the child object to the hero, so that a hit on it reaches him. The crate's box
  // gets no owner: it can be reported, but it has nobody to hurt.
  hero.box->Init(&hero);

  SceneObject& crate = m_engine.CreateObject("CrateHitBox");
  crate.SetLayer(12);
  crate.GetTransform().SetPosition({-20, 0, 0});
  crate.AddComponent<engine::BoxCollider>().SetIsTrigger(true);
  HitBox& crateBox = crate.AddComponent<HitBox>();

  OvBoneAnim& art = ArtTemplate();
  CharacterAnimationController& c = MakeEnemy({0, 0, 0}, &art);
  m_movement->facingRight = true;
  c.Init(m_enemy, m_movement);
  HasHit reported;
  c.AnimationAttackHasHit.Add(reported, &HasHit::On);
  // Lets the art and the physics settle while the enemy is 20 units from either box, so the first
  // contact below is a real entry.
  Step(2);
  ASSERT_TRUE(hero.hits.empty());

  // The claw sits 1.5 right of the enemy, its belly 1.5 left.
  struct Case {
    const char* name;
    Vec3 enemyAt;
    // This and the list below are totals since the start of the test, not per row, so a row that
    // must do nothing repeats the numbers of the row before.
    std::size_t heroHits;
    std::vector<HitBox*> reported;
  };
  // With the claw at +1.5, an enemy at 18.5 puts it on the hero's box at 20, and 18.6 keeps it
  // inside at 20.1. At 21.5 the belly is on the box instead, as 21.5 - 1.5 = 20. At -21.5 the claw
  // meets the crate at -20, which adds a report but no hit.
  const Case cases[] = {
      {"the claw enters the hero's box", {18.5f, 0, 0}, 1, {hero.box}},
      {"staying hurts no more", {18.6f, 0, 0}, 1, {hero.box}},
      {"leaving does nothing", {0, 0, 0}, 1, {hero.box}},
      {"the belly is no weapon", {21.5f, 0, 0}, 1, {hero.box}},
      {"the claw enters another box", {-21.5f, 0, 0}, 1, {hero.box, &crateBox}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    m_enemy->GetTransform().SetPosition(k.enemyAt);
    Step(3);
    EXPECT_EQ(hero.hits.size(), k.heroHits);
    EXPECT_EQ(reported.boxes, k.reported);
  }
  ASSERT_EQ(hero.hits.size(), 1u);
  // The hit must name the enemy as its source and not the art or the claw, which are separate
  // objects.
  EXPECT_EQ(hero.hits[0].source, static_cast<IDoodad*>(m_enemy)) << "the enemy is the attacker";
  EXPECT_EQ(hero.hits[0].damage, 1.0f);

  // Back from the pool at the next reset, the art is listened to again, once.
  c.Exit();
  // Moved away before Init so that the claw starts outside the box and the next contact counts as
  // an entry. The total must then be 2; a listener attached a second time to the reused art would
  // make it 3.
  m_enemy->GetTransform().SetPosition({0, 0, 0});
  c.Init(m_enemy, m_movement);
  Step(3);
  m_enemy->GetTransform().SetPosition({18.5f, 0, 0});
  Step(3);
  EXPECT_EQ(hero.hits.size(), 2u);
}

}  // namespace
}  // namespace game
