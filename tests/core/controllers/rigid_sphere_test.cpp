/*
 * Tests the sphere controller in the shared room, with balls on layer 23. A ball is either
 * kinematic, where the controller keeps the velocity, or dynamic, where the body owns it. Ground
 * probes look only at the layers in the collision mask. The last test also builds the fixed-update
 * runners and their service, because the record of the previous position is made during steps.
 */
#include "core/controllers/rigid_sphere.h"

#include <gtest/gtest.h>

#include "core/base/fixed_update_runner.h"
#include "core/base/fixed_update_service.h"
#include "core/base/fixed_update_service_registration.h"
#include "core/controllers/rigidbody_sphere_controller.h"
#include "framework/services/service_locator.h"
#include "tests/core/controllers/controller_room.h"
#include "tests/support/log_capture.h"

namespace game {
namespace {

// Builds a ball of radius 0.5 that looks for the room's terrain on layer 10. The collider and body
// are added before the controller. A dynamic ball is still without gravity, so it does not fall
// during a test.
RigidbodySphereController& Sphere(test::ControllerRoom& room, engine::Vec2 centre, bool kinematic) {
  engine::SceneObject& o = room.scene.Object("ball", {centre.x, centre.y, 0}, 23);
  engine::SphereCollider& c = o.AddComponent<engine::SphereCollider>();
  c.SetRadius(0.5f);
  room.scene.Body(o, kinematic, false);
  RigidbodySphereController& s = o.AddComponent<RigidbodySphereController>();
  s.SetCollisionLayerMask(1 << 10);
  return s;
}

TEST(RigidSphere, GoToGroundReachesHalfAUnitBelowItsBottom) {
  struct Case {
    const char* name;
    float centreY, expectedY;
  };
  // Centre 2.0 has its bottom at 1.5, further than the reach of 0.5. Centre 0.8 has it at 0.3 and
  // comes down to 0.5: the sphere rests right on the floor, without the skin that the box keeps.
  const Case cases[] = {{"2 above the floor: out of reach", 2.0f, 2.0f}, {"0.8 above: down by 0.3", 0.8f, 0.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::ControllerRoom room;
    RigidbodySphereController& s = Sphere(room, {-5, c.centreY}, true);
    s.GoToGround();
    room.scene.Steps(1);  // a kinematic move lands at the next physics step
    EXPECT_NEAR(s.position().y, c.expectedY, 1e-5f);
  }
}

// Calling one of these members must be harmless: the position stays, the list is empty and the log
// tells of it. Move and Unstick warn, but GetTopHits logs an error.
TEST(RigidSphere, UnimplementedMembersLogAndChangeNothing) {
  test::ControllerRoom room;
  RigidbodySphereController& s = Sphere(room, {-5, 3}, true);
  engine::test::LogCapture log;
  s.Move({1, 1});
  EXPECT_EQ(s.position(), engine::Vec2(-5, 3));
  EXPECT_TRUE(log.HasContaining(engine::LogLevel::Warning,
                                " Move(Vector2 displacement) is not implemented for RigidbodySphereControllers."));
  s.Unstick();
  EXPECT_TRUE(log.HasContaining(engine::LogLevel::Warning,
                                " Unstick() is not implemented for RigidbodySphereController. Taking no action."));
  EXPECT_TRUE(s.GetTopHits().empty());
  EXPECT_TRUE(log.HasContaining(engine::LogLevel::Error, " Not implemented."));
}

TEST(RigidSphere, VelocityReadsTheBodyWhenDynamic) {
  test::ControllerRoom room;
  RigidbodySphereController& kinematic = Sphere(room, {-5, 3}, true);
  kinematic.SetVelocity({1.5f, -2});
  EXPECT_EQ(kinematic.velocity(), engine::Vec2(1.5f, -2));
  RigidbodySphereController& dynamic = Sphere(room, {5, 3}, false);
  dynamic.SetVelocity({3, 0});
  EXPECT_EQ(dynamic.sphere()->rigidbody()->Velocity().XY(), engine::Vec2(3, 0));
  // Written past the controller, so that the body's velocity differs from the (3, 0) last given to
  // the controller and the read shows which one is used.
  dynamic.sphere()->rigidbody()->SetVelocity({0, 4, 0});
  EXPECT_EQ(dynamic.velocity(), engine::Vec2(0, 4)) << "the body's, not the stored value";
}

TEST(RigidSphere, ProbesReachAThousandthBeyondTheRadiusOnTheirMaskOnly) {
  struct Case {
    const char* name;
    float gap;  // between the sphere's bottom and the floor
    bool setMask, grounded;
  };
  // The reach is 0.001 below the bottom: a gap of 0.0005 is within it and 0.002 is not. The third
  // case repeats the 0.0005 gap, so only the absent mask can change the answer.
  const Case cases[] = {
      {"resting, within the reach", 0.0005f, true, true},
      {"beyond the reach", 0.002f, true, false},
      {"no mask set: nothing is looked for", 0.0005f, false, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    test::ControllerRoom room;
    engine::SceneObject& o = room.scene.Object("ball", {-5, 0.5f + k.gap, 0}, 23);
    o.AddComponent<engine::SphereCollider>().SetRadius(0.5f);
    room.scene.Body(o, true, false);
    RigidbodySphereController& s = o.AddComponent<RigidbodySphereController>();
    if (k.setMask) s.SetCollisionLayerMask(1 << 10);
    EXPECT_EQ(s.hitBelow(), k.grounded);
    EXPECT_FALSE(s.hitAbove());
  }
}

TEST(RigidSphere, FreezingAndThawingKeepTheAuthoredFlags) {
  test::ControllerRoom room;
  engine::SceneObject& o = room.scene.Object("ball", {5, 3, 0}, 23);
  engine::SphereCollider& collider = o.AddComponent<engine::SphereCollider>();
  engine::Rigidbody& body = room.scene.Body(o, false, false);
  RigidbodySphereController& s = o.AddComponent<RigidbodySphereController>();
  // Disabling makes the body kinematic and the collider a trigger, so the ball is neither driven
  // by physics nor solid. Enabling must bring back the flags it had before, here false for both.
  s.SetEnabled(false);
  EXPECT_TRUE(body.IsKinematic());
  EXPECT_TRUE(collider.IsTrigger());
  s.SetEnabled(true);
  EXPECT_FALSE(body.IsKinematic());
  EXPECT_FALSE(collider.IsTrigger());
  // Width is the diameter: 3 gives radius 1.5, and the height follows because a sphere has only
  // one size.
  s.SetWidth(3);
  EXPECT_FLOAT_EQ(collider.Radius(), 1.5f);
  EXPECT_FLOAT_EQ(s.height(), 3.0f);
}

TEST(RigidSphere, PositionLastFrameIsTakenAtEachStepWhileEnabled) {
  test::ControllerRoom room;
  engine::Engine& e = room.scene.engine;
  e.SetExecutionOrder(typeid(EarlyFixedUpdateRunner), EarlyFixedUpdateRunner::EXECUTION_ORDER);
  e.SetExecutionOrder(typeid(LateFixedUpdateRunner), LateFixedUpdateRunner::EXECUTION_ORDER);
  ServiceLocator& locator = e.CreateObject("Locator").AddComponent<ServiceLocator>();
  engine::SceneObject& phases = e.CreateObject("FixedUpdate");
  phases.AddComponent<EarlyFixedUpdateRunner>();
  phases.AddComponent<LateFixedUpdateRunner>();
  phases.AddComponent<FixedUpdateService>();
  // The sphere is never handed a service directly. It is registered with the locator before the
  // sphere is made, so that it can be found there.
  locator.RegisterService<FixedUpdateService>(phases.AddComponent<FixedUpdateServiceRegistration>());

  RigidbodySphereController& s = Sphere(room, {-5, 3}, true);
  room.scene.Steps(1);
  EXPECT_EQ(s.positionLastFrame(), engine::Vec2(-5, 3));
  s.SetPosition({-4, 3});
  room.scene.Steps(1);
  EXPECT_EQ(s.positionLastFrame(), engine::Vec2(-4, 3));
  // The sphere is moved to -3 while disabled and two steps pass, yet the record stays at -4. The
  // first step after enabling takes -3.
  s.SetEnabled(false);
  s.SetPosition({-3, 3});
  room.scene.Steps(2);
  EXPECT_EQ(s.positionLastFrame(), engine::Vec2(-4, 3)) << "a frozen sphere keeps its last record";
  s.SetEnabled(true);
  room.scene.Steps(1);
  EXPECT_EQ(s.positionLastFrame(), engine::Vec2(-3, 3));
}

}  // namespace
}  // namespace game
