// Mud over the code-built hero: what each form gets in it, the first form standing on it, the slowdown
// kept through a jump out, one stop however many pools overlap, and a room switched off with him inside.
#include "objects/hazards/mud.h"

#include <string>

#include "core/base/layers/quib_layers.h"
#include "hero/status_effect_controller.h"
#include "tests/objects/hazards/hazards_fixture.h"

namespace game {
namespace {

class MudTest : public test::HazardsTest {
protected:
  /// A pool `size` wide and high with its centre at `centre`, through its first frame.
  Mud& MakeMud(engine::Vec2 centre, engine::Vec2 size = {4, 1.5f}) {
    engine::SceneObject& o = m_engine.CreateObjectAsleep("Mud");
    o.GetTransform().SetPosition({centre.x, centre.y, 0});
    TriggerBox(o, size);
    Mud& mud = o.AddComponent<Mud>();
    m_engine.WakeTree(o);
    mud.OnInit(nullptr);
    Step();
    return mud;
  }
  StatusEffectController& Effects() { return *m_quib->statusEffectController(); }
  void MoveHero(engine::Vec2 at) { HeroController().SetPosition(at); }
};

TEST_F(MudTest, EachFormGetsItsOwnSlowdownAndTheFirstFormStandsOnMudBelowHim) {
  struct Case {
    const char* name;
    int form;
    engine::Vec2 mudCentre;
    int layer;
    float speed;   // the hero's modifiers: 1 + the keyed terms
    float jump;
  };
  const Case cases[] = {
      {"the first form inside: untouched", 1, {0, 0.5f}, QuibLayers::_doodadsTrigger, 1.0f, 1.0f},
      {"the first form beside it: a trigger", 1, {3, 0.5f}, QuibLayers::_doodadsTrigger, 1.0f, 1.0f},
      {"the first form on top: solid", 1, {0, -0.75f}, QuibLayers::_doodadsCollide, 1.0f, 1.0f},
      {"the second form", 2, {0, 0.5f}, QuibLayers::_doodadsTrigger, 0.34f, 0.5f},
      {"the Bruiser", 3, {0, 0.5f}, QuibLayers::_doodadsTrigger, 0.25f, 0.1f},
      {"the Bruiser over it sinks in", 3, {0, -0.5f}, QuibLayers::_doodadsTrigger, 0.25f, 0.1f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Quib& quib = MakeQuib(c.form, 3);
    Mud& mud = MakeMud(c.mudCentre);
    Step(3);
    EXPECT_EQ(mud.Object().Layer(), c.layer);
    EXPECT_NEAR(Effects().speedModifier(), c.speed, 1e-5f);
    EXPECT_NEAR(Effects().jumpModifier(), c.jump, 1e-5f);
    engine::DestroyNow(mud.Object());
    engine::DestroyNow(quib.Object());
  }
}

TEST_F(MudTest, JumpingOutKeepsTheSlowdownUntilHeLands) {
  MakeQuib(2, 3);
  Mud& mud = MakeMud({0, 0.5f});
  Step(3);
  ASSERT_NEAR(Effects().speedModifier(), 0.34f, 1e-5f);
  MoveHero({0, 4});   // in the air above the pool
  Step(3);
  EXPECT_TRUE(mud.waitingForQuibToLand());
  EXPECT_NEAR(Effects().speedModifier(), 0.34f, 1e-5f) << "still slowed in the air";
  MoveHero({6, HeroController().height() * 0.5f + 0.0225f});   // landed beside the pool
  m_quib->quibMovementController()->baseVelocity = {0, -1};
  Step(6);
  EXPECT_FALSE(mud.waitingForQuibToLand());
  EXPECT_FLOAT_EQ(Effects().speedModifier(), 1.0f);
  EXPECT_FLOAT_EQ(Effects().jumpModifier(), 1.0f);
}

TEST_F(MudTest, TheFirstPoolStopsHimDeadAndASecondOverlappingOneDoesNot) {
  MakeQuib(2, 3, -6.0f);
  MakeMud({0, 0.5f});
  MakeMud({2, 0.5f});
  QuibMovementController& movement = *m_quib->quibMovementController();
  movement.baseVelocity = {3, 0};
  MoveHero({-1, HeroController().position().y});   // into the first pool only
  Step(2);
  EXPECT_FLOAT_EQ(movement.baseVelocity.x, 0.0f) << "stopped dead";
  movement.baseVelocity = {3, 0};
  MoveHero({0.5f, HeroController().position().y});   // into the second while still in the first
  Step(2);
  EXPECT_FLOAT_EQ(movement.baseVelocity.x, 3.0f);
}

TEST_F(MudTest, ARoomSwitchedOffWithHimInsideLeavesNoSlowdown) {
  MakeQuib(3, 3);
  engine::SceneObject& room = engine::SceneObject::Create("Room");
  Mud& mud = MakeMud({0, 0.5f});
  mud.GetTransform().SetParent(&room.GetTransform(), true);
  Step(3);
  ASSERT_NEAR(Effects().speedModifier(), 0.25f, 1e-5f);
  room.SetActive(false);   // a room deactivated with no exit call
  Step();
  EXPECT_FLOAT_EQ(Effects().speedModifier(), 1.0f);
  EXPECT_FLOAT_EQ(Effects().jumpModifier(), 1.0f);
  EXPECT_FALSE(Mud::insideMud());
}

TEST_F(MudTest, DestroyingThePoolHeStandsInClearsTheKeysOnlyWhenNoOtherHoldsHim) {
  MakeQuib(2, 3);
  Mud& first = MakeMud({0, 0.5f});
  Mud& second = MakeMud({0.5f, 0.5f});
  Step(3);
  engine::DestroyNow(first.Object());
  Step();
  EXPECT_NEAR(Effects().speedModifier(), 0.34f, 1e-5f) << "the other pool still holds him";
  engine::DestroyNow(second.Object());
  Step();
  EXPECT_FLOAT_EQ(Effects().speedModifier(), 1.0f);
}

}  // namespace
}  // namespace game
