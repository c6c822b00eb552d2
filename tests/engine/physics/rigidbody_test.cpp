/*
 * Runs small scenes through fixed physics steps and checks how bodies move, sleep and pair.
 * PhysicsScene builds a collider, Body() attaches a Rigidbody to its object, and Steps(n) advances
 * the simulation before positions, velocities, ray hits or callbacks are read. The expected
 * numbers assume gravity of -20 and a step of 0.02 s, so each test starts from a scene of its own.
 */
#include <gtest/gtest.h>

#include "tests/engine/physics/physics_scene.h"

namespace engine {
namespace {

using test::PhysicsScene;

TEST(Rigidbody, KinematicMovesOnlyByTransformWritesAndMovePosition) {
  PhysicsScene s;
  BoxCollider& box = s.Box("mover", {0, 0, 0}, {1, 1, 1});
  Rigidbody& body = s.Body(box.Object(), true);
  body.SetVelocity({5, 0, 0});
  s.Steps(3);
  // If the velocity were applied, three steps would have moved the body 5 * 0.06 = 0.3 along x.
  EXPECT_EQ(body.Position(), Vec3(0, 0, 0));
  EXPECT_EQ(body.Velocity(), Vec3(5, 0, 0));  // stored and read back, never applied

  body.MovePosition({3, 1, 0});
  EXPECT_EQ(body.Position(), Vec3(0, 0, 0));  // taken at the next step
  s.Steps(1);
  EXPECT_EQ(body.Position(), Vec3(3, 1, 0));
  RaycastHit hit;
  // The ray runs down x = 3, which the box at its old place (x from -0.5 to 0.5) does not reach,
  // so a hit shows that the collider followed the body.
  ASSERT_TRUE(Physics::Raycast({3, 5, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.collider, &box);
  EXPECT_EQ(hit.rigidbody, &body);

  body.SetPosition({-4, 0, 0});  // a teleport: queries see it at once
  ASSERT_TRUE(Physics::Raycast({-4, 5, 0}, {0, -1, 0}, hit));
  // The box is 1 high and centred on y = 0, so its top is at 0.5 and the ray from y = 5 travels
  // 4.5. No step runs between the teleport and the query.
  EXPECT_FLOAT_EQ(hit.distance, 4.5f);
  body.Sleep();
  EXPECT_TRUE(body.IsSleeping());
  body.WakeUp();
  EXPECT_FALSE(body.IsSleeping());
}

TEST(Rigidbody, DynamicBodiesUnderGravityAndSwitchedAtRunTime) {
  PhysicsScene s;
  EXPECT_EQ(Physics::Gravity(), Vec3(0, -20, 0));
  BoxCollider& falling = s.Box("falling", {0, 10, 3}, {1, 1, 1});
  Rigidbody& faller = s.Body(falling.Object(), false);
  BoxCollider& drifting = s.Box("drifting", {10, 10, 0}, {1, 1, 1});
  Rigidbody& drifter = s.Body(drifting.Object(), false, false);
  drifter.SetVelocity({1, 0, 0});
  s.Steps(10);
  // Ten steps are 0.2 s. The bound of 9.7 leaves room for the error of stepwise integration around
  // the ideal 9.6.
  EXPECT_LT(faller.Position().y, 9.7f);  // about 0.5 g t^2 = 0.4 down
  EXPECT_EQ(faller.Position().z, 3.0f);  // z kept
  EXPECT_LT(faller.Velocity().y, -3.9f);
  EXPECT_NEAR(drifter.Position().x, 10.2f, 1e-4f);
  EXPECT_EQ(drifter.Position().y, 10.0f);  // no gravity for it
  EXPECT_EQ(drifting.GetBounds().center.x, drifter.Position().x);

  faller.SetIsKinematic(true);
  const Vec3 held = faller.Position();
  s.Steps(5);
  EXPECT_EQ(faller.Position(), held);
  faller.SetIsKinematic(false);
  // Clears the speed of the earlier fall, about -4. Five steps at +10 add only 1, so with that
  // speed still present the body would sink and the check below would fail.
  faller.SetVelocity({0, 0, 0});
  Physics::SetGravity({0, 10, 0});
  s.Steps(5);
  EXPECT_GT(faller.Position().y, held.y);

  drifter.Sleep();
  EXPECT_TRUE(drifter.IsSleeping());
  // The drifter was moving at 1 along x, so three steps awake would have carried it 0.06 further.
  const float x = drifter.Position().x;
  s.Steps(3);
  EXPECT_EQ(drifter.Position().x, x);

  // An inactive body (back in its pool) is out of the simulation until it is active again.
  falling.Object().SetActive(false);
  const Vec3 parked = faller.Position();
  s.Steps(5);
  EXPECT_EQ(faller.Position(), parked);
  // Written while the object is inactive; the position must still hold once the object is active
  // again, hence a height far from the parked one.
  faller.SetPosition({0, 50, 3});
  falling.Object().SetActive(true);
  s.Steps(1);
  EXPECT_GT(faller.Position().y, 49.0f);
}

TEST(Rigidbody, GravityPullsEveryDynamicBodyWhateverItsCollidersAre) {
  struct Case {
    const char* name;
    bool trigger;          // a trigger is not simulated, so it adds no mass
    bool madeKinematic;    // switched to kinematic and back before the fall
    bool colliderRemoved;  // its only collider destroyed before the fall
  };
  const Case cases[] = {
      {"a solid box", false, false, false},
      {"only a trigger", true, false, false},
      {"only a trigger, switched back from kinematic", true, true, false},
      {"a solid box, switched back from kinematic", false, true, false},
      {"no collider left", false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PhysicsScene s;
    BoxCollider& box = s.Box("shot", {0, 0, 0}, {0.2f, 0.2f, 1}, 0, c.trigger);
    Rigidbody& body = s.Body(box.Object(), c.madeKinematic);
    // Lets the body be simulated in its first state, so that the switch or the removal below
    // happens to a body already in the world.
    s.Steps(1);
    if (c.madeKinematic) body.SetIsKinematic(false);
    if (c.colliderRemoved) DestroyNow(box);
    // Also sets y back to 0, which discards the gravity gained in the step above. Exactly five
    // steps then count: y speed -20 * 0.1 = -2 and x = 3 * 0.1 = 0.3.
    body.SetVelocity({3, 0, 0});
    s.Steps(5);
    EXPECT_NEAR(body.Velocity().y, -20 * 5 * Time::fixedDeltaTime(), 1e-4f);
    EXPECT_NEAR(body.Position().x, 3 * 5 * Time::fixedDeltaTime(), 1e-4f);
  }
}

TEST(Rigidbody, AddedAndRemovedAtRunTimeChangesWhatPairs) {
  struct Count final : Component {
    int enters = 0, exits = 0;
    void OnTriggerEnter(Collider&) override { ++enters; }
    void OnTriggerExit(Collider&) override { ++exits; }
  };
  PhysicsScene s;
  BoxCollider& coin = s.Box("coin", {0, 0, 0}, {1, 1, 1});
  s.Box("zone", {0.5f, 0, 0}, {1, 1, 1}, 0, true);
  // The counter sits on the coin, not on the trigger, so it checks that the other side of the pair
  // is told as well.
  Count& count = coin.Object().AddComponent<Count>();
  s.Steps(2);
  EXPECT_EQ(count.enters, 0);  // two static colliders never pair
  Rigidbody& body = s.Body(coin.Object(), true);
  s.Steps(1);
  EXPECT_EQ(count.enters, 1);
  // The boxes still overlap from x = 0 to 0.5; the exit comes from the pair losing its only body,
  // not from movement.
  Destroy(body);
  s.Steps(2);
  EXPECT_EQ(count.exits, 1);
}

}  // namespace
}  // namespace engine
