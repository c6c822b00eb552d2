/*
 * Checks what the box and sphere controller logic reports while its collider exists and after it
 * is destroyed. The logic objects are built directly, without a component around them, each on a
 * scene object with a collider and a kinematic body. The tests read the collider, object and body,
 * destroy the collider at once with DestroyNow, and read again: the logic outlives its collider
 * and has to answer null.
 */
#include "core/controllers/collider_character_controller.h"

#include <memory>

#include <gtest/gtest.h>

#include "core/controllers/rigid_sphere.h"
#include "core/controllers/skinned_rigid_box.h"
#include "engine/physics/sphere_collider.h"
#include "tests/core/controllers/controller_room.h"

namespace game {
namespace {

/// The box and the sphere logic each built on a collider of its own object, with a kinematic body.
struct Built {
  const char* name;
  std::unique_ptr<ICharacterController> logic;
  // Borrowed from the scene, while the logic is owned here. The pointer dangles once the collider
  // is destroyed.
  engine::Collider* collider;
};

Built MakeBox(test::ControllerRoom& room) {
  engine::SceneObject& o = room.scene.Object("box", {-5, 3, 0}, 23);
  engine::BoxCollider& c = o.AddComponent<engine::BoxCollider>();
  room.scene.Body(o, true, false);
  return {"box", std::make_unique<SkinnedRigidBox>(c, 1 << 10, false), &c};
}

Built MakeSphere(test::ControllerRoom& room) {
  engine::SceneObject& o = room.scene.Object("ball", {5, 3, 0}, 23);
  engine::SphereCollider& c = o.AddComponent<engine::SphereCollider>();
  room.scene.Body(o, true, false);
  return {"sphere", std::make_unique<RigidSphere>(c), &c};
}

TEST(ColliderCharacterController, TheColliderItsObjectAndBodyReadNullOnceTheColliderIsGone) {
  // Runs the same checks on both kinds through a pair of builder functions. Each pass needs a
  // fresh room because it destroys the collider, and the room is declared first so that it
  // outlives the logic built in it.
  for (Built (*make)(test::ControllerRoom&) : {&MakeBox, &MakeSphere}) {
    test::ControllerRoom room;
    Built b = make(room);
    SCOPED_TRACE(b.name);
    auto& logic = *b.logic;
    // Taken while the collider still exists, since the object can't be reached through it
    // afterwards.
    engine::SceneObject& object = b.collider->Object();
    EXPECT_EQ(logic.collider(), b.collider);
    EXPECT_EQ(logic.sceneObject(), &object);
    logic.SetCollisionLayerMask(1 << 12);
    EXPECT_EQ(logic.collisionLayerMask(), 1 << 12);

    int heard = 0;
    const int token = logic.SubscribeHitController([&](ICharacterController&) { ++heard; });
    logic.HitController(nullptr);
    EXPECT_EQ(heard, 0) << "a null controller is not announced";
    logic.HitController(&logic);
    EXPECT_EQ(heard, 1);
    logic.UnsubscribeHitController(token);

    engine::DestroyNow(b.collider);
    EXPECT_EQ(logic.collider(), nullptr);
    EXPECT_EQ(logic.sceneObject(), nullptr) << "the object lives on, but is no longer this controller's";
    // The only listener was removed before the collider went, so the count stays at 1; the call
    // itself must still be possible without a collider.
    logic.HitController(&logic);
    EXPECT_EQ(heard, 1) << "no listener left";
  }
}

TEST(ColliderCharacterController, TheBodyIsTheCollidersAndGoesWithIt) {
  test::ControllerRoom room;
  engine::SceneObject& boxObject = room.scene.Object("box", {-5, 3, 0}, 23);
  engine::BoxCollider& boxCollider = boxObject.AddComponent<engine::BoxCollider>();
  engine::Rigidbody& boxBody = room.scene.Body(boxObject, true, false);
  const SkinnedRigidBox box(boxCollider, 1 << 10, false);
  engine::SceneObject& ballObject = room.scene.Object("ball", {5, 3, 0}, 23);
  engine::SphereCollider& ballCollider = ballObject.AddComponent<engine::SphereCollider>();
  engine::Rigidbody& ballBody = room.scene.Body(ballObject, true, false);
  const RigidSphere ball(ballCollider);
  EXPECT_EQ(box.rigidbody(), &boxBody);
  EXPECT_EQ(ball.rigidbody(), &ballBody);
  // Only the colliders are destroyed, not the bodies. The null results below show that the body is
  // reached through the collider rather than remembered on its own.
  engine::DestroyNow(&boxCollider);
  engine::DestroyNow(&ballCollider);
  EXPECT_EQ(box.rigidbody(), nullptr);
  EXPECT_EQ(ball.rigidbody(), nullptr);
}

}  // namespace
}  // namespace game
