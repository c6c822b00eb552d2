/*
 * Checks that an object which is both a character and the hero gives the same parts, takes damage
 * in one place and has a single level-object identity, whichever contract it is reached through.
 * Hero overrides each shared member once and answers from the fields that its stub base holds. The
 * second test follows the lookup from the hero through his movement controller to the box
 * controller, first with no movement controller set.
 */
#include "core/characters/base_character.h"

#include <gtest/gtest.h>

#include "core/characters/character_vfx.h"
#include "core/characters/movement_controller.h"
#include "core/combat/hit_box.h"
#include "core/contracts/i_quib.h"
#include "core/controllers/base_controller.h"
#include "engine/core/scene/scene_object.h"
#include "tests/core/characters/character_stubs.h"
#include "tests/core/controllers/controller_room.h"
#include "tests/support/log_capture.h"
#include "tests/support/engine_fixture.h"

namespace game {
namespace {

/// The hero's shape: a character that is also the hero, overriding each shared member once.
struct Hero final : test::StubCharacter, IQuib {
  // One override serves the functions of the same signature in both bases, so the two contracts
  // cannot give different answers.
  MovementController* movementController() const override { return movement; }
  HitBox* hitBox() const override { return box; }
  CharacterVFX* characterVfx() const override { return vfx; }
  // Passes the hit on to the stub's list, so damage dealt through either contract is counted
  // together.
  void TakeDamage(IDoodad* source, float damage) override { StubCharacter::TakeDamage(source, damage); }
  engine::Transform& quibTransform() const override { return GetTransform(); }
};

class BaseCharacterTest : public engine::test::EngineTest {};

TEST_F(BaseCharacterTest, TheHeroAnswersBothContractsWithOneOverrideAndOneLevelObject) {
  engine::SceneObject& o = m_engine.CreateObject("Quib");
  Hero& hero = o.AddComponent<Hero>();
  hero.movement = &o.AddComponent<MovementController>();
  hero.box = &o.AddComponent<HitBox>();
  hero.vfx = &o.AddComponent<CharacterVFX>();
  IQuib& asHero = hero;
  ICharacter& asCharacter = hero;

  EXPECT_EQ(asHero.movementController(), asCharacter.movementController());
  EXPECT_EQ(asHero.hitBox(), asCharacter.hitBox());
  // The cast brings the character's effect pointer to the type the comparison needs. Pointers to
  // different bases of one object may hold different addresses, so they have to be converted
  // before they are compared.
  EXPECT_EQ(asHero.characterVfx(), static_cast<IHealedEffect*>(asCharacter.characterVfx()));
  asHero.TakeDamage(nullptr, 1);
  asCharacter.TakeDamage(nullptr, 2);
  EXPECT_EQ(hero.hits.size(), 2u);

  // One level-object identity, whichever contract the object is reached through: hit boxes compare them.
  IDoodad* doodad = &hero;
  // The plain conversion of the hero to IDoodad above compiles only if he has a single such base;
  // with one copy per contract it would be ambiguous. The casts from there must find both
  // contracts, and the cast back must end at the same pointer.
  EXPECT_EQ(dynamic_cast<ICharacter*>(doodad), &asCharacter);
  EXPECT_EQ(dynamic_cast<IQuib*>(doodad), &asHero);
  EXPECT_EQ(dynamic_cast<IDoodad*>(&asCharacter), doodad);
  EXPECT_EQ(&asCharacter.transform(), &o.GetTransform());
  EXPECT_EQ(&hero.sceneObject(), &o);
  EXPECT_EQ(o.GetComponentInParent<BaseCharacter>(), &hero) << "what crush detectors look for";
}

TEST(BaseCharacter, TheHerosControllerIsHisMovementControllersController) {
  // The room brings its own engine, so this test does without the engine fixture.
  test::ControllerRoom room;
  RigidbodySkinnedBoxController& box = room.Controller({0, 5});
  Hero& hero = box.Object().AddComponent<Hero>();
  const IQuib& asHero = hero;
  EXPECT_EQ(asHero.characterController(), nullptr) << "no movement controller yet";
  engine::test::LogCapture quiet;  // a movement controller without its machine says so
  // Placed on the same object as the box controller, whose address the hero must then report.
  hero.movement = &box.Object().AddComponent<MovementController>();
  EXPECT_EQ(asHero.characterController(), &box);
}

}  // namespace
}  // namespace game
