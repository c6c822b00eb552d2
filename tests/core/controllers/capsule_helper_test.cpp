/*
 * Checks how many rays the capsule probes land, how far they reach, and what a missing capsule
 * yields. Shapes are built from a centre, axes, height and radius, and hit lists go into a buffer
 * the caller passes in, which is cleared on each call.
 */
#include "core/controllers/capsule_helper.h"

#include <gtest/gtest.h>

#include "tests/engine/physics/physics_scene.h"
#include "tests/support/log_capture.h"

namespace game {
namespace {

constexpr int TERRAIN_BIT = 1 << 10;

TEST(CapsuleHelper, InsideProbesCoverTheCirclesAndTheStraightPart) {
  struct Case {
    const char* name;
    float height, radius;
    int circleHits, sideLevels;
  };
  // A thin wall through the capsule, 0.25 right of its centre line: crossed by the circle rays at 0, 45
  // and -45 degrees and by every rightward side ray.
  const Case cases[] = {
      {"straight length 1.0: side rays at 3 levels", 2.0f, 0.5f, 4, 3},
      {"shorter than 2r: a sphere, the full circle of 8", 0.6f, 0.5f, 3, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    engine::test::PhysicsScene s;
    s.Box("wall", {0.25f, 0, 0}, {0.01f, 10, 1}, 10);
    const CapsuleShape c = CapsuleHelper::FromEngineCapsule({0, 0, 0}, {0, 1, 0}, {1, 0, 0}, k.height, k.radius);
    std::vector<engine::RaycastHit> hits;
    CapsuleHelper::InsideHitCircles(c, TERRAIN_BIT, hits);
    EXPECT_EQ(int(hits.size()), k.circleHits);
    CapsuleHelper::InsideHitSides(c, TERRAIN_BIT, hits);
    EXPECT_EQ(int(hits.size()), k.sideLevels) << "the buffer is cleared before it is filled";
    CapsuleHelper::InsideHit(c, TERRAIN_BIT, hits);
    EXPECT_EQ(int(hits.size()), k.circleHits + k.sideLevels);
  }
}

TEST(CapsuleHelper, TopHitsReachTheFullHeightAndHitAboveHalfOfIt) {
  engine::test::PhysicsScene s;
  // The ceiling lies between the two probes' ends, so the same capsule lists it with one and does
  // not notice it with the other. They are not interchangeable.
  s.Box("ceiling", {0, 1.5f + 0.04f + 0.5f, 0}, {4, 1, 1}, 10);  // 1.54 above the centre
  const CapsuleShape c = CapsuleHelper::FromEngineCapsule({0, 0, 0}, {0, 1, 0}, {1, 0, 0}, 1.5f, 0.5f);
  std::vector<engine::RaycastHit> hits(5);  // stale entries from an earlier probe are dropped
  CapsuleHelper::GetTopHits(c, TERRAIN_BIT, hits);
  EXPECT_EQ(hits.size(), 2u) << "h + 0.0505 = 1.5505";
  EXPECT_FALSE(CapsuleHelper::HitAbove(c, TERRAIN_BIT)) << "h/2 + 0.0505 = 0.8005";
}

TEST(CapsuleHelper, EndPointsAndAMissingCapsule) {
  engine::Vec3 top, bottom;
  const CapsuleShape c = CapsuleHelper::FromEngineCapsule({1, 2, 0}, {0, 1, 0}, {1, 0, 0}, 3.0f, 0.5f);
  EXPECT_TRUE(CapsuleHelper::GetCapsulePoints(&c, top, bottom));
  // These are the centres of the end circles, not the tips: the centre plus or minus height / 2 -
  // radius = 1.5 - 0.5 = 1.
  EXPECT_EQ(top, engine::Vec3(1, 3, 0));
  EXPECT_EQ(bottom, engine::Vec3(1, 1, 0));
  engine::test::LogCapture log;
  EXPECT_FALSE(CapsuleHelper::GetCapsulePoints(nullptr, top, bottom));
  // The outputs are reset to zero on failure, so the points from the earlier call do not linger.
  EXPECT_EQ(top, engine::Vec3{});
  EXPECT_TRUE(log.HasContaining(engine::LogLevel::Warning, "} Cannot find capsule points of a null CharacterController."));
}

}  // namespace
}  // namespace game
