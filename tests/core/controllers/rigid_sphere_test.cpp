#include "core/controllers/rigid_sphere.h"

#include <gtest/gtest.h>

#include "core/controllers/rigidbody_sphere_controller.h"
#include "tests/core/controllers/controller_room.h"
#include "tests/support/log_capture.h"

namespace game {
namespace {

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
  dynamic.sphere()->rigidbody()->SetVelocity({0, 4, 0});
  EXPECT_EQ(dynamic.velocity(), engine::Vec2(0, 4)) << "the body's, not the stored value";
}

}  // namespace
}  // namespace game
