/*
 * Checks the world-space bounds and closest points that colliders report once they sit on scene
 * objects. A table first compares each shape under a given position, rotation and scale with a
 * centre and half sizes worked out by hand. The later tests change transforms, sizes and enabled
 * flags between calls and expect the next answer to follow at once, without a physics step. One
 * test also counts log warnings, through a sink that lives as long as the test body.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/log/log.h"
#include "tests/engine/physics/physics_scene.h"

namespace engine {
namespace {

using test::PhysicsScene;

TEST(ColliderBounds, ExactFromTheWorldShape) {
  // Half the diagonal of a unit square: a 1 x 1 box turned by 45 degrees reaches 0.5 * cos 45 +
  // 0.5 * sin 45 from its centre.
  const float H = 0.70710678f;
  struct Case {
    const char* name;
    std::function<Collider&(PhysicsScene&, SceneObject&)> make;
    Vec3 position, euler, scale;
    Vec3 center, extents;
  };
  const auto box = [](Vec3 size, Vec3 center = {}) {
    // Captured by value, since the returned function is called long after the parameters of `box`
    // are gone.
    return [=](PhysicsScene&, SceneObject& o) -> Collider& {
      BoxCollider& b = o.AddComponent<BoxCollider>();
      b.SetSize(size);
      b.SetCenter(center);
      return b;
    };
  };
  // Expected extents are half sizes and stay positive under mirroring: a local centre of x = 1
  // with scale -1 lands at -1, still 0.5 to each side. A quarter turn swaps the half sizes 1 and
  // 0.5.
  const std::vector<Case> cases = {
      {"box turned a quarter", box({2, 1, 1}), {1, 2, 0}, {0, 0, 90}, {1, 1, 1}, {1, 2, 0}, {0.5f, 1, 0.5f}},
      {"box turned 45 degrees", box({1, 1, 1}), {0, 0, 0}, {0, 0, 45}, {1, 1, 1}, {0, 0, 0}, {H, H, 0.5f}},
      {"box mirrored by x scale, offset centre", box({1, 1, 1}, {1, 0, 0}), {0, 0, 0}, {}, {-1, 1, 1}, {-1, 0, 0},
       {0.5f, 0.5f, 0.5f}},
      {"box turned half about y, offset centre", box({1, 1, 2}, {1, 0, 0}), {0, 0, 0}, {0, 180, 0}, {1, 1, 1},
       {-1, 0, 0}, {0.5f, 0.5f, 1}},
      {"box scaled", box({1, 1, 1}), {0, 0, 0}, {}, {2, 3, 4}, {0, 0, 0}, {1, 1.5f, 2}},
      {"box with no depth", box({1, 1, 0}), {0, 0, 3}, {}, {1, 1, 1}, {0, 0, 3}, {0.5f, 0.5f, 0}},
      {"circle scaled unevenly", [](PhysicsScene&, SceneObject& o) -> Collider& {
         // A sphere stays round under uneven scale: the default radius 0.5 times the largest
         // factor 3 gives 1.5 on every axis, z included.
         return o.AddComponent<SphereCollider>();
       },
       {1, 1, 0}, {}, {2, 3, 1}, {1, 1, 0}, {1.5f, 1.5f, 1.5f}},
      {"capsule upright", [](PhysicsScene&, SceneObject& o) -> Collider& {
         CapsuleCollider& c = o.AddComponent<CapsuleCollider>();
         // The height counts the round ends, so 3 gives a half height of 1.5, not 1.5 plus the
         // radius.
         c.SetHeight(3);
         return c;
       },
       {0, 0, 0}, {}, {1, 1, 1}, {0, 0, 0}, {0.5f, 1.5f, 0.5f}},
      {"capsule along x, stretched", [](PhysicsScene&, SceneObject& o) -> Collider& {
         CapsuleCollider& c = o.AddComponent<CapsuleCollider>();
         c.SetHeight(3);
         // Only the length follows the x scale: 1.5 * 2 = 3, while the radius stays 0.5 because y
         // and z are unscaled.
         c.SetDirection(CapsuleCollider::X_AXIS);
         return c;
       },
       {0, 0, 0}, {}, {2, 1, 1}, {0, 0, 0}, {3, 0.5f, 0.5f}},
      {"convex hull of two pieces", [](PhysicsScene&, SceneObject& o) -> Collider& {
         MeshCollider& m = o.AddComponent<MeshCollider>();
         m.SetConvex(true);
         m.SetPieces({{{0, 0}, {1, 0}, {0, 1}}, {{3, 3}, {4, 3}, {3, 4}}});
         return m;
       },
       {0, 0, 0}, {}, {1, 1, 1}, {2, 2, 0}, {2, 2, 0.5f}},
      {"pieces with a depth", [](PhysicsScene&, SceneObject& o) -> Collider& {
         MeshCollider& m = o.AddComponent<MeshCollider>();
         m.SetDepth(2);
         // The pieces span x = 0 to 3, moved by the object to 1 to 4: centre 2.5, half size 1.5.
         // The depth of 2 gives the z half size of 1.
         m.SetPieces({{{0, 0}, {2, 0}, {2, 1}, {0, 1}}, {{2, 0}, {3, 0}, {2, 1}}});
         return m;
       },
       {1, 0, 0}, {}, {1, 1, 1}, {2.5f, 0.5f, 0}, {1.5f, 0.5f, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PhysicsScene s;
    SceneObject& o = s.Object("shape", c.position);
    o.GetTransform().SetEulerAngles(c.euler);
    o.GetTransform().SetLocalScale(c.scale);
    const Bounds b = c.make(s, o).GetBounds();
    EXPECT_TRUE(ApproxEqual(b.center, c.center, 1e-6f)) << b.center.x << ", " << b.center.y << ", " << b.center.z;
    EXPECT_TRUE(ApproxEqual(b.extents, c.extents, 1e-6f)) << b.extents.x << ", " << b.extents.y << ", " << b.extents.z;
  }
}

TEST(ColliderBounds, FollowTheTransformNowWhateverTheFlags) {
  PhysicsScene s;
  SceneObject& parent = s.Object("parent", {0, 0, 0});
  BoxCollider& child = s.Box("child", {1, 0, 0}, {1, 1, 1}, 0, false, &parent);
  parent.GetTransform().SetPosition({10, 5, 0});
  EXPECT_EQ(child.GetBounds().center, Vec3(11, 5, 0));  // no physics step in between
  // A disabled collider must still follow its parent and take a new size.
  child.SetEnabled(false);
  parent.GetTransform().SetPosition({20, 5, 0});
  EXPECT_EQ(child.GetBounds().center, Vec3(21, 5, 0));
  child.SetSize({4, 2, 1});
  EXPECT_EQ(child.GetBounds().extents, Vec3(2, 1, 0.5f));

  SceneObject& dormant = s.Object("dormant", {-3, 0, 0});
  // Switched off before the collider is added, so the collider has never been on an active object
  // when its bounds are asked for.
  dormant.SetActive(false);
  SphereCollider& never = dormant.AddComponent<SphereCollider>();
  EXPECT_EQ(never.GetBounds().center, Vec3(-3, 0, 0));
  EXPECT_TRUE(never.GetBounds().Contains({-3.4f, 0, 0}));
}

TEST(ColliderBounds, TiltOutOfThePlaneIsProjectedWithOneWarning) {
  // The log is handed this object's address, so the destructor has to take it out again. Being
  // declared before the scene, it is destroyed after it and also hears what the scene logs while
  // closing down.
  struct Warnings final : LogSink {
    int count = 0;
    Warnings() {
      Log::AddSink(this);
      Log::SetStandardErrorEnabled(false);
    }
    ~Warnings() override {
      Log::SetStandardErrorEnabled(true);
      Log::RemoveSink(this);
    }
    void Write(const LogEntry& e) override { count += e.level == LogLevel::Warning; }
  } warnings;
  PhysicsScene s;
  SceneObject& o = s.Object("tilted");
  o.GetTransform().SetEulerAngles({60, 0, 0});  // leaning back: its height shrinks to half on screen
  BoxCollider& box = o.AddComponent<BoxCollider>();
  box.SetSize({2, 2, 0});
  // The half height 1 shrinks to cos 60 = 0.5. The z extent stays 0: the part leaning into the
  // depth is not counted.
  EXPECT_TRUE(ApproxEqual(box.GetBounds().extents, Vec3(1, 0.5f, 0), 1e-5f));
  // The move gives the second call a new pose to answer for, yet the tilt is not reported again.
  o.GetTransform().SetPosition({1, 0, 0});
  box.GetBounds();
  EXPECT_EQ(warnings.count, 1);
}

TEST(ColliderClosestPoint, InsideItselfOutsideTheNearestSurfacePoint) {
  PhysicsScene s;
  BoxCollider& box = s.Box("box", {0, 0, 0}, {2, 2, 1});
  SphereCollider& disc = s.Object("disc", {5, 0, 0}).AddComponent<SphereCollider>();
  // A point inside the outline comes back unchanged, even its z of 3, which lies beyond the box's
  // half depth of 0.5.
  EXPECT_EQ(box.ClosestPoint({0.5f, 0.25f, 3}), Vec3(0.5f, 0.25f, 3));
  EXPECT_EQ(box.ClosestPoint({3, 0.5f, 0}), Vec3(1, 0.5f, 0));
  EXPECT_EQ(box.ClosestPoint({3, 3, 0}), Vec3(1, 1, 0));
  EXPECT_TRUE(ApproxEqual(disc.ClosestPoint({5, 4, 0}), Vec3(5, 0.5f, 0)));
}

}  // namespace
}  // namespace engine
