/*
 * Checks box corner geometry, the lookup from a collider to its controller, hit events between
 * controllers, pausing, and pushing a body out of a wall. The controller tests each build their
 * own ControllerRoom, add characters to it and either call them directly or let Steps run the
 * physics, whose contacts make controllers announce each other to their subscribers. Pause events
 * travel through the one EventBus instance instead, so they reach controllers without a reference
 * to them.
 */
#include "core/controllers/base_controller.h"

#include <gtest/gtest.h>

#include "core/contracts/i_quib.h"
#include "core/controllers/box.h"
#include "core/controllers/character_controller_helper.h"
#include "framework/events/event_bus.h"
#include "framework/events/pause_event.h"
#include "tests/core/controllers/controller_room.h"

namespace game {
namespace {

using test::ControllerRoom;

TEST(Box, CornerTableAndAQuarterTurn) {
  Box fresh;
  EXPECT_EQ(fresh.right(), engine::Vec2(1, 0));
  EXPECT_EQ(fresh.up(), engine::Vec2(0, 1));
  EXPECT_EQ(fresh.size(), engine::Vec2(0, 0));

  struct Case {
    const char* name;
    // A pointer to a const getter, so that one loop can call the same getter on the straight and
    // on the turned box.
    engine::Vec2 (Box::*member)() const;
    engine::Vec2 straight, turned;  // identity rotation; rotated 90 degrees
  };
  // Both boxes are centred on (1, 2) with half extents 1 and 2. Unrotated, the top right is (1 +
  // 1, 2 + 2) = (2, 4). After the 90 degree turn, right points to (0, 1) and up to (-1, 0), so the
  // same corner is (1 - 2, 2 + 1) = (-1, 3): corners follow the box's own axes, not the world's.
  const Case cases[] = {
      {"topRight", &Box::topRightPosition, {2, 4}, {-1, 3}},
      {"bottomRight", &Box::bottomRightPosition, {2, 0}, {3, 3}},
      {"topLeft", &Box::topLeftPosition, {0, 4}, {-1, 1}},
      {"bottomLeft", &Box::bottomLeftPosition, {0, 0}, {3, 1}},
      {"topCenter", &Box::topCenterPosition, {1, 4}, {-1, 2}},
      {"leftCenter", &Box::leftCenterPosition, {0, 2}, {1, 1}},
      {"rightCenter", &Box::rightCenterPosition, {2, 2}, {1, 3}},
      {"bottomCenter", &Box::bottomCenterPosition, {1, 0}, {3, 2}},
  };
  Box box(engine::Bounds({1, 2, 0}, {2, 4, 0}));
  Box turned(engine::Bounds({1, 2, 0}, {2, 4, 0}), engine::Quat::Euler(0, 0, 90));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const engine::Vec2 a = (box.*c.member)(), b = (turned.*c.member)();
    EXPECT_NEAR(a.x, c.straight.x, 1e-6f);
    EXPECT_NEAR(a.y, c.straight.y, 1e-6f);
    EXPECT_NEAR(b.x, c.turned.x, 1e-6f);
    EXPECT_NEAR(b.y, c.turned.y, 1e-6f);
  }
  box.SetPosition({5, 6});
  EXPECT_EQ(box.bounds().center, engine::Vec3(5, 6, 0));
}

TEST(BaseController, RegistryFollowsTheEnabledFlag) {
  ControllerRoom room;
  RigidbodySkinnedBoxController& c = room.Controller({0, 10});
  engine::Collider* collider = c.collider();
  EXPECT_EQ(BaseController::FindByCollider(collider), &c);
  // The registry entry has to go while the component is disabled and come back when it is enabled,
  // so that a contact is not resolved to a controller that is switched off.
  c.SetEnabled(false);
  EXPECT_EQ(BaseController::FindByCollider(collider), nullptr);
  EXPECT_FALSE(c.rigidBox()->enabled()) << "disabling the component disables the inner controller";
  c.SetEnabled(true);
  EXPECT_EQ(BaseController::FindByCollider(collider), &c);
  EXPECT_TRUE(c.rigidBox()->enabled());
}

// The two characters stand 0.5 apart and overlap. The listener sits on B, and what it receives is
// the other party, A, not B itself.
TEST(BaseController, ATriggerContactMakesTheOtherControllerRaiseItsEvent) {
  ControllerRoom room;
  RigidbodySkinnedBoxController& a = room.Controller({0, 10}, false, 20, "A");
  RigidbodySkinnedBoxController& b = room.Controller({0.5f, 10}, false, 23, "B");
  std::vector<ICharacterController*> heardByB;
  const int token = b.SubscribeHitController([&](ICharacterController& other) { heardByB.push_back(&other); });
  room.scene.Steps(1);
  // Stops the test here if nothing was heard, because front() on an empty vector is undefined.
  ASSERT_FALSE(heardByB.empty());
  EXPECT_EQ(heardByB.front(), static_cast<ICharacterController*>(&a));
  b.UnsubscribeHitController(token);
  heardByB.clear();
  b.HitController(&a);
  EXPECT_TRUE(heardByB.empty()) << "no subscribers after the unsubscribe";
}

TEST(BaseController, ASolidContactWithAnotherControllerRaisesTheEventWithIt) {
  ControllerRoom room;
  // Two dynamic templates, solid and without gravity, overlapping by 0.05 high above the room.
  auto solid = [&](const char* name, float x) -> RigidbodySkinnedBoxController& {
    engine::SceneObject& o = room.scene.Object(name, {x, 50, 0}, 23);
    o.AddComponent<engine::BoxCollider>();
    // Collider and body are in place before the controller component is added, since the
    // controller records their state when it is constructed.
    room.scene.Body(o, false, false);
    return o.AddComponent<RigidbodySkinnedBoxController>();
  };
  RigidbodySkinnedBoxController& a = solid("A", 0);
  RigidbodySkinnedBoxController& b = solid("B", 0.95f);
  std::vector<ICharacterController*> heardByA;
  a.SubscribeHitController([&](ICharacterController& other) { heardByA.push_back(&other); });
  room.scene.Steps(1);
  ASSERT_FALSE(heardByA.empty());
  EXPECT_EQ(heardByA.front(), static_cast<ICharacterController*>(&b));
}

TEST(ControllerHelpers, IsABottomHitAndControllerIsClose) {
  ControllerRoom room;
  RigidbodySkinnedBoxController& c = room.Controller({0, 10.5f + 0.0225f});
  const Box under(engine::Bounds({0, 9.53f, 0}, {2, 1, 1}));  // reaches 0.0075 into the character: the bounds meet
  const Box beside(engine::Bounds({1.4f, 10.5f, 0}, {1, 1.2f, 1}));  // overlaps the character, not under its corners
  EXPECT_TRUE(ManualBoxHelper::IsABottomHit(&c, &under));
  EXPECT_FALSE(ManualBoxHelper::IsABottomHit(&c, &beside));
  EXPECT_FALSE(ManualBoxHelper::IsABottomHit(nullptr, &under));
  EXPECT_FALSE(ManualBoxHelper::IsABottomHit(&c, nullptr));

  room.scene.engine.Frame(0.04);  // frame delta 0.04
  // At zero velocity the radius shrinks to 0, yet the character's own position still counts as
  // close; an offset of 0.001 no longer does.
  c.SetVelocity({0, 0});
  EXPECT_TRUE(CharacterControllerHelper::ControllerIsClose(c, c.position()));
  EXPECT_FALSE(CharacterControllerHelper::ControllerIsClose(c, c.position() + engine::Vec2{0.001f, 0}));
  // The radius grows with the speed and the root of the frame delta, 5 * 0.2 = 1, so it depends on
  // the Frame call above.
  c.SetVelocity({5, 0});  // close radius 5 * sqrt(0.04) = 1
  EXPECT_TRUE(CharacterControllerHelper::ControllerIsClose(c, c.position() + engine::Vec2{0.99f, 0}));
  EXPECT_FALSE(CharacterControllerHelper::ControllerIsClose(c, c.position() + engine::Vec2{1.01f, 0}));
}

/// The hero: points at its own controller.
using test::QuibStub;

TEST(RigidbodySkinnedBoxController, PauseFreezesEnemiesAndTheHeroOnlyWhenAsked) {
  ControllerRoom room;
  RigidbodySkinnedBoxController& hero = room.Controller({0, 10}, false, 20, "hero");
  hero.Object().AddComponent<QuibStub>().controller = &hero;
  // An enemy authored solid and dynamic: unpausing must restore exactly that.
  engine::SceneObject& e = room.scene.Object("enemy", {5, 10, 0}, 23);
  engine::BoxCollider& enemyBox = e.AddComponent<engine::BoxCollider>();
  engine::Rigidbody& enemyBody = room.scene.Body(e, false, false);
  RigidbodySkinnedBoxController& enemy = e.AddComponent<RigidbodySkinnedBoxController>();

  // The first argument pauses, the second says whether the hero is included; here only the enemy
  // freezes.
  EventBus::instance().Raise(PauseEvent(true, false));
  EXPECT_TRUE(hero.enabled());
  EXPECT_FALSE(enemy.enabled());
  EXPECT_TRUE(enemyBox.IsTrigger());
  EXPECT_FALSE(enemyBox.IsEnabled());
  EXPECT_TRUE(enemyBody.IsKinematic());
  enemy.SetPosition({6, 10});
  EXPECT_EQ(enemy.position(), engine::Vec2(5, 10)) << "a frozen controller ignores position writes";

  // The enemy is already frozen when this second pause arrives. The expectations after the unpause
  // hold only if this event does not record the frozen trigger and kinematic flags as the state to
  // restore.
  EventBus::instance().Raise(PauseEvent(true, true));
  EXPECT_FALSE(hero.enabled());
  EXPECT_FALSE(enemy.enabled());

  // One unpause releases the hero too, although its second argument is false. Each collider gets
  // back its recorded value rather than a fixed one: the enemy's turns solid again, the hero's
  // stays a trigger.
  EventBus::instance().Raise(PauseEvent(false, false));
  EXPECT_TRUE(hero.enabled());
  EXPECT_TRUE(enemy.enabled());
  EXPECT_FALSE(enemyBox.IsTrigger());
  EXPECT_TRUE(enemyBox.IsEnabled());
  EXPECT_FALSE(enemyBody.IsKinematic());
  EXPECT_TRUE(hero.collider()->IsTrigger()) << "the hero's collider was a trigger at construction";
}

TEST(RigidbodySkinnedBoxController, ContactInsideAWallMovesOutAlongTheNormal) {
  ControllerRoom room;
  // A dynamic template: solid collider, dynamic body without gravity, pressed 0.1 into the wall's face.
  engine::SceneObject& o = room.scene.Object("dynamic", {-26.6f, 3.0f, 0}, 23);
  o.AddComponent<engine::BoxCollider>();
  room.scene.Body(o, false, false);
  RigidbodySkinnedBoxController& c = o.AddComponent<RigidbodySkinnedBoxController>();
  const float startX = c.position().x;
  room.scene.Steps(2);
  // The bound asks for at least half of the 0.1 penetration to be undone within two steps. The
  // height must not change, since the correction follows the wall's normal, which is horizontal
  // here.
  EXPECT_GT(c.position().x, startX + 0.05f) << "moved out of the wall along +x";
  EXPECT_NEAR(c.position().y, 3.0f, 1e-3f);
  EXPECT_GE(ControllerRoom::Hits(room.wall), 1);
}

}  // namespace
}  // namespace game
