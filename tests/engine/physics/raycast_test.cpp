/*
 * Checks raycasts against the whole scene and against single colliders: what is hit, at which
 * distance and with which normal. The scenes are built with PhysicsScene, and several tests change
 * a transform, layer or enabled flag and cast at once, so queries must see such changes without a
 * physics step. Rays along z are covered too, since hits lie in a collider's own z plane.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "tests/engine/physics/physics_scene.h"

namespace engine {
namespace {

using test::PhysicsScene;

// The x and y parts of a 45-degree unit normal, the square root of one half as a float.
constexpr float K = 0.70710677f;
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
constexpr float INF = std::numeric_limits<float>::infinity();

// Runs one table of rays against a scene whose colliders were partly disabled, moved or given
// another layer. Each row goes through all three forms of the query, which must agree on whether
// there is a hit.
TEST(PhysicsRaycast, QueryRules) {
  PhysicsScene s;
  BoxCollider& wall = s.Box("wall", {3.5f, 0, 0}, {1, 4, 1}, 10);
  BoxCollider& trigger = s.Box("trigger", {-3, 0, 0}, {1, 1, 1}, 12, true);
  BoxCollider& hidden = s.Box("hidden", {0, 3, 0}, {1, 1, 1}, 10);
  BoxCollider& asleep = s.Box("asleep", {0, -3, 0}, {1, 1, 1}, 10);
  BoxCollider& moved = s.Box("moved", {20, 20, 0}, {1, 1, 1}, 10);
  hidden.SetEnabled(false);
  asleep.Object().SetActive(false);
  BoxCollider& relayered = s.Box("relayered", {0, -6, 0}, {1, 1, 1}, 10);
  s.Steps(1);
  // Moved by a transform write after the last step: the next query must see it there.
  moved.GetTransform().SetPosition({0, 6, 0});
  relayered.Object().SetLayer(12);  // seen by queries at once, no step needed

  struct Case {
    const char* name;
    Vec3 origin, dir;
    float maxDistance;
    std::uint32_t mask;
    TriggerMode triggers;
    // Null means the ray must miss; distance and normal are then not looked at.
    const Collider* expected;
    float distance;
    Vec3 normal;
  };
  const std::uint32_t TERRAIN = 1u << 10;
  // Distances run to the near face in world units, whatever the length of the direction: with (7,
  // 0, 0) the wall spanning x 3 to 4 is still 3 away. That ray also runs at z = 5, beyond the
  // wall's depth, and must hit. The disabled box is tested with a length of 4, which stops short
  // of the moved box at 5.5.
  const Case cases[] = {
      {"origin inside a box", {3.5f, 0, 0}, {1, 0, 0}, 10, ALL_LAYERS, TriggerMode::Include, nullptr, 0, {}},
      {"a trigger on the mask", {0, 0, 0}, {-1, 0, 0}, 10, 1u << 12, TriggerMode::Include, &trigger, 2.5f, {1, 0, 0}},
      {"the trigger ignored", {0, 0, 0}, {-1, 0, 0}, 10, 1u << 12, TriggerMode::Ignore, nullptr, 0, {}},
      {"off the mask", {0, 0, 0}, {1, 0, 0}, 10, 1u << 12, TriggerMode::Include, nullptr, 0, {}},
      {"a disabled collider", {0, 0, 0}, {0, 1, 0}, 4, TERRAIN, TriggerMode::Include, nullptr, 0, {}},
      {"an inactive object, and a layer moved off the mask", {0, 0, 0}, {0, -1, 0}, 10, TERRAIN,
       TriggerMode::Include, nullptr, 0, {}},
      {"a layer moved onto the mask", {0, 0, 0}, {0, -1, 0}, 10, 1u << 12, TriggerMode::Include, &relayered, 5.5f,
       {0, 1, 0}},
      {"moved earlier in the step", {0, 0, 0}, {0, 1, 0}, 10, TERRAIN, TriggerMode::Include, &moved, 5.5f, {0, -1, 0}},
      {"unnormalised direction", {0, 0, 5}, {7, 0, 0}, 10, TERRAIN, TriggerMode::Include, &wall, 3, {-1, 0, 0}},
      {"unlimited", {-500, 0, 0}, {1, 0, 0}, INF, TERRAIN, TriggerMode::Include, &wall, 503, {-1, 0, 0}},
      {"zero direction", {0, 0, 0}, {0, 0, 0}, 10, ALL_LAYERS, TriggerMode::Include, nullptr, 0, {}},
      {"NaN direction", {0, 0, 0}, {NaN, 0, 0}, 10, ALL_LAYERS, TriggerMode::Include, nullptr, 0, {}},
      {"NaN origin", {NaN, 0, 0}, {1, 0, 0}, 10, ALL_LAYERS, TriggerMode::Include, nullptr, 0, {}},
      {"zero length", {0, 0, 0}, {1, 0, 0}, 0, ALL_LAYERS, TriggerMode::Include, nullptr, 0, {}},
      {"negative length", {0, 0, 0}, {1, 0, 0}, -1, ALL_LAYERS, TriggerMode::Include, nullptr, 0, {}},
      {"NaN length", {0, 0, 0}, {1, 0, 0}, NaN, ALL_LAYERS, TriggerMode::Include, nullptr, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RaycastHit hit;
    const bool found = Physics::Raycast(c.origin, c.dir, hit, c.maxDistance, c.mask, c.triggers);
    ASSERT_EQ(found, c.expected != nullptr);
    EXPECT_EQ(Physics::Raycast(c.origin, c.dir, c.maxDistance, c.mask, c.triggers), found);
    std::vector<RaycastHit> all;
    Physics::RaycastAll(c.origin, c.dir, all, c.maxDistance, c.mask, c.triggers);
    EXPECT_EQ(all.empty(), !found);
    if (!found) {
      // After a miss the hit must read as infinitely far, so comparing distances treats it as
      // farther than a real hit.
      EXPECT_EQ(hit.distance, INF);
      continue;
    }
    EXPECT_EQ(hit.collider, c.expected);
    EXPECT_NEAR(hit.distance, c.distance, 1e-5f);
    EXPECT_EQ(hit.normal, c.normal);
    EXPECT_EQ(hit.point.z, c.origin.z);  // the ray's z at the hit
  }
}

/// A 45-degree slope piece and a box, under the transforms enemies use to face the other way.
TEST(PhysicsRaycast, NormalsStayExactUnderFlips) {
  struct Case {
    const char* name;
    Quat rotation;
    Vec3 scale;
    float slopeNx;  // the slope's normal x: it faces up-right unflipped
  };
  // A half turn about y and an x scale of -1 each mirror the slope; together they cancel out, and
  // the normal is the unflipped one again.
  const Case cases[] = {
      {"unflipped", Quat{}, {1, 1, 1}, K},
      {"half turn about y", Quat::Euler({0, 180, 0}), {1, 1, 1}, -K},
      {"x scale -1", Quat{}, {-1, 1, 1}, -K},
      {"both", Quat::Euler({0, 180, 0}), {-1, 1, 1}, K},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PhysicsScene s;
    // Standing at x = 500 shows that the normals do not lose precision away from the origin.
    SceneObject& o = s.Object("flipped", {500, 0, 0});
    o.GetTransform().SetRotation(c.rotation);
    o.GetTransform().SetLocalScale(c.scale);
    MeshCollider& slope = o.AddComponent<MeshCollider>();
    slope.SetPieces({{{-1, -1}, {1, -1}, {-1, 1}}});  // hypotenuse from (1, -1) to (-1, 1)
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({500.25f, 5, 0}, {0, -1, 0}, hit));
    // Compared exactly, not within a tolerance, as a flip may not disturb even the last digit of a
    // normal.
    EXPECT_EQ(hit.normal.x, c.slopeNx);
    EXPECT_EQ(hit.normal.y, K);
    // At x = 500.25 the slope's top is at y = -0.25, or at 0.25 once mirrored.
    EXPECT_NEAR(hit.distance, c.slopeNx > 0 ? 5.25f : 4.75f, 1e-5f);
    ASSERT_TRUE(Physics::Raycast({500, -5, 0}, {0, 1, 0}, hit));
    EXPECT_EQ(hit.normal, Vec3(0, -1, 0));
    // The flat underside is at y = -1 in every case, 4 above the ray's start.
    EXPECT_NEAR(hit.distance, 4, 1e-5f);
    const float side = c.slopeNx > 0 ? -1.0f : 1.0f;  // the slope's upright side
    // Unflipped, the upright side is at x = 499 and the ray starts at 495; mirrored, they are at
    // 501 and 505. The distance is 4 both ways.
    ASSERT_TRUE(Physics::Raycast({500 + 5 * side, -0.5f, 0}, {-side, 0, 0}, hit));
    EXPECT_EQ(hit.normal, Vec3(side, 0, 0));
    EXPECT_NEAR(hit.distance, 4, 1e-5f);
  }
}

/// A collider moved again and again must stand exactly where a collider made at its final pose stands,
/// however it got there: shifted by moves, turned, scaled, carried by its parent or resized.
TEST(PhysicsRaycast, AMovedColliderMatchesOneMadeWhereItEnds) {
  struct Case {
    const char* name;
    // Gets the crate, its parent and the box, and changes whichever of them the case is about.
    std::function<void(Transform& crate, Transform& carrier, BoxCollider& box)> moves;
  };
  const Case cases[] = {
      {"a hundred small steps", [](Transform& t, Transform&, BoxCollider&) {
         for (int i = 0; i < 100; ++i) t.SetPosition(t.Position() + Vec3{0.1f, -0.03f, 0});
       }},
      {"steps, then a turn", [](Transform& t, Transform&, BoxCollider&) {
         for (int i = 0; i < 10; ++i) t.SetPosition(t.Position() + Vec3{0.1f, 0, 0});
         t.SetRotation(Quat::Euler(0, 0, 45));
         t.SetPosition(t.Position() + Vec3{0, 1, 0});
       }},
      {"steps, then a scale", [](Transform& t, Transform&, BoxCollider&) {
         t.SetPosition(t.Position() + Vec3{2, 0, 0});
         t.SetLocalScale({2, 0.5f, 1});
         t.SetPosition(t.Position() + Vec3{-1, 0, 0});
       }},
      {"carried by its parent", [](Transform&, Transform& carrier, BoxCollider&) {
         for (int i = 0; i < 70; ++i) carrier.SetPosition(carrier.Position() + Vec3{0, 0.05f, 0.1f});
       }},
      {"resized between moves", [](Transform& t, Transform&, BoxCollider& box) {
         t.SetPosition(t.Position() + Vec3{1, 0, 0});
         box.SetSize({0.5f, 3, 1});
         t.SetPosition(t.Position() + Vec3{1, 0, 0});
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PhysicsScene s;
    SceneObject& carrier = s.Object("carrier");
    BoxCollider& box = s.Box("crate", {0, 2, 0}, {1, 1, 1}, 10, false, &carrier);
    s.Steps(1);
    // Queries between the moves, as a character's probes come between its moves.
    c.moves(box.GetTransform(), carrier.GetTransform(), box);
    RaycastHit hit;
    // The result is not checked; the query only makes the world deal with the moved collider
    // before the comparison.
    Physics::Raycast({0, 50, 0}, {0, -1, 0}, hit);
    // Layer 11, against the crate's 10, lets the masks below pick one of two boxes standing in the
    // same place.
    BoxCollider& fresh = s.Box("fresh", box.GetTransform().Position(), box.Size(), 11);
    fresh.GetTransform().SetRotation(box.GetTransform().Rotation());
    // The fresh box has no parent, so it takes the crate's world scale, including what the carrier
    // adds.
    fresh.GetTransform().SetLocalScale(box.GetTransform().LossyScale());
    const Bounds a = box.GetBounds(), b = fresh.GetBounds();
    EXPECT_NEAR(a.center.x, b.center.x, 1e-5f);
    EXPECT_NEAR(a.center.y, b.center.y, 1e-5f);
    EXPECT_NEAR(a.center.z, b.center.z, 1e-5f);
    EXPECT_NEAR(a.extents.x, b.extents.x, 1e-5f);
    EXPECT_NEAR(a.extents.y, b.extents.y, 1e-5f);
    // The same ray onto both, each alone: the same distance and the very same normal.
    const Vec3 from = b.center + Vec3{-7, -6, 0};
    const Vec3 toward = (b.center - from).Normalized();
    RaycastHit onMoved, onFresh;
    ASSERT_TRUE(Physics::Raycast(from, toward, onMoved, 100, 1u << 10));
    ASSERT_TRUE(Physics::Raycast(from, toward, onFresh, 100, 1u << 11));
    EXPECT_NEAR(onMoved.distance, onFresh.distance, 1e-5f);
    // Distances may differ by rounding, but the normals must be identical.
    EXPECT_EQ(onMoved.normal, onFresh.normal);
  }
}

// The ray starts inside "around", which must be left out. It runs along y = 0, the edge shared by
// "first" and "second", and meets both at x = 3.
TEST(PhysicsRaycast, AllHitsOncePerColliderSortedWithoutTheStartSolid) {
  PhysicsScene s;
  BoxCollider& around = s.Box("around", {0, 0, 0}, {2, 2, 1});
  BoxCollider& far = s.Box("far", {8, 0, 0}, {2, 2, 1});
  BoxCollider& first = s.Box("first", {4, 0.5f, 0}, {2, 1, 1});
  BoxCollider& second = s.Box("second", {4, -0.5f, 0}, {2, 1, 1});
  std::vector<RaycastHit> hits;
  ASSERT_EQ(Physics::RaycastAll({0, 0, 0}, {1, 0, 0}, hits, 20), 3);
  EXPECT_EQ(hits[0].collider, &first);  // equal distances: the older collider first
  EXPECT_EQ(hits[1].collider, &second);
  EXPECT_EQ(hits[2].collider, &far);
  EXPECT_FLOAT_EQ(hits[2].distance, 7);
  for (const RaycastHit& h : hits) EXPECT_NE(h.collider, &around);
}

// A collider's own Raycast ignores the rest of the scene: the bar is hit 1 away at its left face,
// while "other" lies behind the ray and is missed. Disabling the collider stops this form of query
// as well.
TEST(PhysicsRaycast, AgainstOneCollider) {
  PhysicsScene s;
  BoxCollider& bar = s.Box("bar", {2, 0, 0}, {2, 1, 1}, 31);
  BoxCollider& other = s.Box("other", {-2, 0, 0}, {2, 1, 1});
  RaycastHit hit;
  ASSERT_TRUE(bar.Raycast({2.3f, 0, -10}, {0, 0, 1}, hit));  // a camera ray onto the bar
  EXPECT_EQ(hit.collider, &bar);
  EXPECT_FLOAT_EQ(hit.point.x, 2.3f);
  // The ray meets the bar in its plane z = 0, so the distance is 10, not 9.5 as the box's depth of
  // 1 would give.
  EXPECT_FLOAT_EQ(hit.distance, 10);
  ASSERT_TRUE(bar.Raycast({0, 0, 0}, {1, 0, 0}, hit, 5));
  EXPECT_FLOAT_EQ(hit.distance, 1);
  EXPECT_FALSE(other.Raycast({0, 0, 0}, {1, 0, 0}, hit, 5));
  EXPECT_FALSE(bar.Raycast({0, 0, 0}, {1, 0, 0}, hit, 0));  // a zero-length ray
  bar.SetEnabled(false);
  EXPECT_FALSE(bar.Raycast({0, 0, 0}, {1, 0, 0}, hit, 5));
}

// A ray along z stays at one point in x and y, so it hits the boxes covering (0.1, 0.1), ordered
// by their z. The icon at z = -2 is 8 from the start and the back box at z = 0 is 10.
TEST(PhysicsRaycast, CameraRayAcrossThePlane) {
  PhysicsScene s;
  BoxCollider& back = s.Box("back", {0, 0, 0}, {1, 1, 1});
  BoxCollider& icon = s.Box("icon", {0.2f, 0, -2}, {1, 1, 1});
  s.Box("aside", {3, 0, 0}, {1, 1, 1});
  std::vector<RaycastHit> hits;
  ASSERT_EQ(Physics::RaycastAll({0.1f, 0.1f, -10}, {0, 0, 1}, hits), 2);
  EXPECT_EQ(hits[0].collider, &icon);
  EXPECT_FLOAT_EQ(hits[0].distance, 8);
  EXPECT_EQ(hits[1].collider, &back);
  EXPECT_FLOAT_EQ(hits[1].distance, 10);
  EXPECT_EQ(hits[1].point, Vec3(0.1f, 0.1f, 0));
  RaycastHit nearest;
  // The single query must return the nearest plane, not the box that was created first.
  ASSERT_TRUE(Physics::Raycast({0.1f, 0.1f, -10}, {0, 0, 1}, nearest));
  EXPECT_EQ(nearest.collider, &icon);
}

}  // namespace
}  // namespace engine
