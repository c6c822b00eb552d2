/*
 * Checks shape casts, overlaps and rigidbody sweeps against small scenes whose colliders sit on
 * chosen layers. Each test builds its scene and queries it straight away, with no physics step in
 * between. Expected distances are how far the moving shape travels until its surface touches, not
 * how far its centre is from the target.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/settings/project_settings.h"
#include "tests/engine/physics/physics_scene.h"

namespace engine {
namespace {

using test::PhysicsScene;

// The x and y of a 45-degree unit normal as a float; the slope's normal is compared with it
// exactly.
constexpr float K = 0.70710677f;

TEST(PhysicsCasts, SphereAndBoxCastsThroughTheQueries) {
  PhysicsScene s;
  BoxCollider& floor = s.Box("floor", {0, -0.5f, 0}, {20, 1, 1}, 10);
  BoxCollider& trigger = s.Box("water", {0, 1.5f, 0}, {4, 1, 1}, 4, true);
  SceneObject& slopeObject = s.Object("slope", {-5, 0, 0}, 10);
  MeshCollider& slope = slopeObject.AddComponent<MeshCollider>();
  // Points are local to the object at x = -5, so the face runs from (-4, 0) to (-6, 2) in the
  // world.
  slope.SetPieces({{{1, 0}, {-1, 2}, {-1, 0}}});  // a 45-degree face looking up and right

  RaycastHit hit;
  // Triggers count by default here: the sphere's underside starts at 4.5 and the water's top is at
  // 2, so it travels 2.5.
  ASSERT_TRUE(Physics::SphereCast({0, 5, 0}, 0.5f, {0, -1, 0}, hit));
  EXPECT_EQ(hit.collider, &trigger);
  EXPECT_NEAR(hit.distance, 2.5f, 1e-5f);
  ASSERT_TRUE(Physics::SphereCast({0, 5, 0}, 0.5f, {0, -1, 0}, hit, 10, ALL_LAYERS, TriggerMode::Ignore));
  EXPECT_EQ(hit.collider, &floor);
  EXPECT_NEAR(hit.distance, 4.5f, 1e-5f);
  EXPECT_EQ(hit.normal, Vec3(0, 1, 0));
  EXPECT_EQ(hit.point, Vec3(0, 0, 0));

  // Starting inside the water: the water is skipped, the floor is found.
  std::vector<RaycastHit> hits;
  ASSERT_EQ(Physics::SphereCastAll({0, 1.5f, 0}, 0.5f, {0, -1, 0}, hits), 1);
  EXPECT_EQ(hits[0].collider, &floor);
  EXPECT_NEAR(hits[0].distance, 1.0f, 1e-5f);

  // A box whose bottom-left corner meets the slope's face at (-5.7, 1.7).
  ASSERT_TRUE(Physics::BoxCast({-5.2f, 2.5f, 0}, {0.5f, 0.5f, 0.5f}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.collider, &slope);
  EXPECT_NEAR(hit.distance, 0.3f, 1e-5f);
  EXPECT_EQ(hit.normal, Vec3(K, K, 0));
  EXPECT_TRUE(ApproxEqual(hit.point, Vec3(-5.7f, 1.7f, 0)));

  // A zero direction or a zero length is a plain miss.
  EXPECT_FALSE(Physics::SphereCast({0, 5, 0}, 0.5f, {0, 0, 0}, hit));
  EXPECT_FALSE(Physics::BoxCast({0, 5, 0}, {0.5f, 0.5f, 0.5f}, {0, -1, 0}, hit, {}, 0));
}

TEST(PhysicsOverlap, SpheresAndBoxesMeetTouchingOnce) {
  PhysicsScene s;
  BoxCollider& floor = s.Box("floor", {0, -0.5f, 0}, {10, 1, 1}, 10);
  BoxCollider& trigger = s.Box("trigger", {2, 0.5f, 0}, {1, 1, 1}, 12, true);
  std::vector<Collider*> found;
  EXPECT_EQ(Physics::OverlapSphere({0, 0.5f, 0}, 0.5f, found), 1);  // touching at exactly its radius
  EXPECT_EQ(found, std::vector<Collider*>{&floor});
  EXPECT_EQ(Physics::OverlapSphere({0, 0.5001f, 0}, 0.5f, found), 0);
  EXPECT_EQ(Physics::OverlapSphere({1.5f, 0.2f, 0}, 1, found), 2);
  // The list is refilled by each call, not appended to, or the floor from the first call would
  // appear twice.
  EXPECT_EQ(found, (std::vector<Collider*>{&floor, &trigger}));
  EXPECT_EQ(Physics::OverlapSphere({1.5f, 0.2f, 0}, 1, found, ALL_LAYERS, TriggerMode::Ignore), 1);
  EXPECT_EQ(Physics::OverlapSphere({1.5f, 0.2f, 0}, 1, found, 1u << 12), 1);
  // A box turned 45 degrees reaches the trigger only with its corner.
  EXPECT_EQ(Physics::OverlapBox({0.85f, 0.5f, 0}, {0.5f, 0.5f, 0.5f}, found, Quat::Euler({0, 0, 45}), 1u << 12), 1);
  EXPECT_EQ(Physics::OverlapBox({0.85f, 0.5f, 0}, {0.5f, 0.5f, 0.5f}, found, {}, 1u << 12), 0);
}

TEST(RigidbodySweep, SkipsTriggersItsOwnCollidersAndFilteredLayers) {
  PhysicsScene s;
  // The coin is on layer 18, so this pair setting is what lets the sweep pass the box on layer 5.
  s.engine.Service<ProjectSettings>().SetLayersCollide(18, 5, false);
  SceneObject& coin = s.Object("coin", {0, 3, 0}, 18);
  Rigidbody& body = s.Body(coin, true);
  coin.AddComponent<BoxCollider>();
  s.Box("own part", {0, 2, 0}, {1, 1, 1}, 18, false, &coin);
  BoxCollider& trigger = s.Box("trigger", {0, 1.25f, 0}, {2, 0.5f, 1}, 12, true);
  s.Box("ignored", {0, 0.5f, 0}, {2, 0.5f, 1}, 5);
  BoxCollider& floor = s.Box("floor", {0, -0.5f, 0}, {20, 1, 1}, 10);

  RaycastHit hit;
  // Unlike the Physics casts above, a sweep leaves triggers out unless asked.
  ASSERT_TRUE(body.SweepTest({0, -1, 0}, hit, 10));
  EXPECT_EQ(hit.collider, &floor);
  EXPECT_NEAR(hit.distance, 1.5f, 1e-5f);  // the lower of the body's two boxes reaches it first
  EXPECT_EQ(hit.normal, Vec3(0, 1, 0));
  // The trigger's top at 1.5 already touches the lower box's underside, and is still reported.
  ASSERT_TRUE(body.SweepTest({0, -1, 0}, hit, 10, TriggerMode::Include));
  EXPECT_EQ(hit.collider, &trigger);
  std::vector<RaycastHit> hits;
  // Trigger and floor: including triggers does not bring back the filtered layer.
  EXPECT_EQ(body.SweepTestAll({0, -1, 0}, hits, 10, TriggerMode::Include), 2);
  EXPECT_FALSE(body.SweepTest({0, -1, 0}, hit, 1.4f));
  EXPECT_FALSE(body.SweepTest({0, 0, 0}, hit, 10));
}

}  // namespace
}  // namespace engine
