/*
 * Pins down the reach, order and tie rules of the box probes and casts, and where the older box
 * move ends. The probe tests place thin or offset colliders around a fixed 1 x 2 box, so that
 * expected hits follow from simple sums, and pass a layer mask that decides which colliders count.
 * Short probes are measured from the box's centre line and reach a given distance beyond the face,
 * while casts start on the faces themselves. The last test drives a controller's inner box through
 * a furnished room and compares end positions.
 */
#include "core/controllers/box_helper.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "core/controllers/box.h"
#include "core/controllers/skinned_rigid_box.h"
#include "tests/core/controllers/controller_room.h"
#include "tests/support/log_capture.h"

namespace game {
namespace {

constexpr int TERRAIN_BIT = 1 << 10;

/// A 1 x 2 box centred at the origin.
Box UnitBox() { return Box(engine::Bounds({0, 0, 0}, {1, 2, 0})); }

TEST(BoxHelper, SideProbesReachFromTheCentreLine) {
  struct Case {
    const char* name;
    float gap;
    bool hit;
  };
  const Case cases[] = {{"wall 0.05 beyond the face", 0.05f, true}, {"wall 0.06 beyond the face", 0.06f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::test::PhysicsScene s;
    // The wall's centre is its near face plus half its width. With a gap of 0.05 the face is at
    // 0.55, inside the probe's end at 0.5 + 0.0515 = 0.5515; with 0.06 it is at 0.56 and missed.
    s.Box("wall", {0.5f + c.gap + 0.5f, 0, 0}, {1, 4, 1}, 10);
    s.Box("wall left", {-(0.5f + c.gap + 0.5f), 0, 0}, {1, 4, 1}, 10);
    const Box box = UnitBox();
    EXPECT_EQ(BoxHelper::HitRight(box, 0.0515f, TERRAIN_BIT), c.hit);
    EXPECT_EQ(BoxHelper::HitLeft(box, 0.0515f, TERRAIN_BIT), c.hit);
    EXPECT_FALSE(BoxHelper::HitRight(box, 0.0515f, 1 << 16)) << "off the mask";
  }
}

TEST(BoxHelper, BottomHitsKeepRayOrderAndTheCallersExtraEntries) {
  engine::test::PhysicsScene s;
  // Ground under the middle and right rays only (x >= -0.1).
  engine::BoxCollider& ground = s.Box("ground", {2.4f, -1.55f, 0}, {5, 1, 1}, 10);  // top 0.05 below the box
  const Box box = UnitBox();

  std::vector<engine::RaycastHit> shortArray(1);
  // The rays go down at x = -0.5, 0 and 0.5, and the ground starts at -0.1, so the left one
  // misses. Hits are packed to the front in ray order, without a hole for the miss.
  EXPECT_EQ(BoxHelper::GetBottomHits(box, 0.1f, TERRAIN_BIT, shortArray), 2);
  ASSERT_EQ(shortArray.size(), 2u) << "a shorter array is replaced by one of the count";
  EXPECT_NEAR(shortArray[0].point.x, 0.0f, 1e-6f);
  EXPECT_NEAR(shortArray[1].point.x, 0.5f, 1e-6f);

  std::vector<engine::RaycastHit> longArray(3);
  longArray[2].distance = 42.0f;
  // The returned count, not the array's size, tells how many entries are valid: here 2 of 3.
  EXPECT_EQ(BoxHelper::GetBottomHits(box, 0.1f, TERRAIN_BIT, longArray), 2);
  ASSERT_EQ(longArray.size(), 3u);
  EXPECT_EQ(longArray[0].collider, &ground);
  // The distance runs from the centre line: 1 down to the bottom face plus the 0.05 gap. That is
  // also why a reach of 0 finds nothing below, as the ray then ends at 1.0.
  EXPECT_NEAR(longArray[0].distance, 1.05f, 1e-5f);
  EXPECT_EQ(longArray[2].distance, 42.0f) << "entries beyond the count keep their values";

  EXPECT_EQ(BoxHelper::GetBottomHits(box, 0.0f, TERRAIN_BIT, longArray), 0) << "out of reach";
}

TEST(BoxHelper, NegativeCastDistanceLogsAndRefusesInBothForms) {
  engine::test::PhysicsScene s;
  // Stands to the left, where a rightward cast of length -2 would point, so that the refusal is
  // not tested in empty space alone.
  s.Box("behind", {-3, 0, 0}, {1, 4, 1}, 10);
  const Box box = UnitBox();
  engine::test::LogCapture log;
  engine::RaycastHit hit;
  hit.distance = 7.0f;
  EXPECT_FALSE(BoxHelper::BoxCast(box, {1, 0}, hit, -2.0f, TERRAIN_BIT));
  EXPECT_EQ(hit.collider, nullptr);
  EXPECT_FALSE(BoxHelper::BoxCast(box, {1, 0}, -2.0f, TERRAIN_BIT)) << "a negative distance would cast backwards";
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
  EXPECT_TRUE(log.HasContaining(engine::LogLevel::Error, " distance must be greater than zero. Instead it is -2."));
}

TEST(BoxHelper, CastRaysStartOnTheFacesAndTiesKeepTheEarlierRay) {
  {
    SCOPED_TRACE("a low wall only the bottom-right ray meets");
    engine::test::PhysicsScene s;
    // The ray one step higher starts at y = -1/3 and passes over the top at -0.9. The near face is
    // at x = 1, so a distance of 0.5 also shows that the ray started on the right face and not at
    // the centre.
    engine::BoxCollider& low = s.Box("low", {1.5f, -1.45f, 0}, {1, 1.1f, 1}, 10);  // top at y = -0.9, below point 4
    engine::RaycastHit hit;
    ASSERT_TRUE(BoxHelper::BoxCast(UnitBox(), {1, 0}, hit, 2.0f, TERRAIN_BIT));
    EXPECT_EQ(hit.collider, &low);
    EXPECT_NEAR(hit.distance, 0.5f, 1e-5f);
    EXPECT_NEAR(hit.point.y, -1.0f, 1e-5f) << "from the bottom-right corner";
  }
  {
    SCOPED_TRACE("a flat wall: every right-face ray at the same distance, the top one wins");
    engine::test::PhysicsScene s;
    s.Box("wall", {1.5f, 0, 0}, {1, 10, 1}, 10);
    engine::RaycastHit hit;
    ASSERT_TRUE(BoxHelper::BoxCast(UnitBox(), {1, 0}, hit, 2.0f, TERRAIN_BIT));
    EXPECT_NEAR(hit.distance, 0.5f, 1e-5f);
    // A later ray at an equal distance does not replace the hit, so the start point order decides
    // which contact point a caller sees.
    EXPECT_NEAR(hit.point.y, 1.0f, 1e-5f);
  }
}

TEST(BoxHelper, CastStartPointTable) {
  engine::Vec2 p[10];
  BoxHelper::CastStartPoints(UnitBox(), p);
  // Right and left alternate from top to bottom at heights 1, 1/3, -1/3 and -1, followed by the
  // top and bottom centres. Reordering the points would change which hit wins a tie. The caller
  // must provide room for ten.
  const engine::Vec2 expected[10] = {{0.5f, 1},          {-0.5f, 1},          {0.5f, 1.0f / 3.0f}, {-0.5f, 1.0f / 3.0f},
                                     {0.5f, -1.0f / 3.0f}, {-0.5f, -1.0f / 3.0f}, {0.5f, -1},          {-0.5f, -1},
                                     {0, 1},             {0, -1}};
  for (int i = 0; i < 10; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(p[i].x, expected[i].x, 1e-6f);
    EXPECT_NEAR(p[i].y, expected[i].y, 1e-6f);
  }
}

TEST(BoxHelper, CastsSkipTheBoxsOwnCollider) {
  // A push block: a box controller on layer 16 whose mask holds 16, with nothing else around.
  test::ControllerRoom room;
  RigidbodySkinnedBoxController& block = room.Controller({0, 40}, false, 16, "push block");
  // The mask includes the block's own layer, so the mask cannot keep the own collider out; the
  // cast has to skip it and still go on to what lies behind.
  block.SetCollisionLayerMask(1 << 16);
  const IBox& box = block;
  for (const engine::Vec2 dir : {engine::Vec2{1, 0}, engine::Vec2{-1, 0}, engine::Vec2{0, 1}, engine::Vec2{0, -1}}) {
    engine::RaycastHit hit;
    EXPECT_FALSE(BoxHelper::BoxCast(box, dir, hit, 3.0f, 1 << 16));
    EXPECT_FALSE(BoxHelper::BoxCast(box, dir, 3.0f, 1 << 16));
  }
  // Another block beyond it is still found through the own collider.
  engine::BoxCollider& other = room.scene.Box("other block", {2.5f, 40, 0}, {1, 1, 1}, 16);
  engine::RaycastHit hit;
  ASSERT_TRUE(BoxHelper::BoxCast(box, {1, 0}, hit, 3.0f, 1 << 16));
  EXPECT_EQ(hit.collider, &other);
  // The other block's near face is at 2.5 - 0.5 = 2, and the cast starts on this block's face at
  // 0.5.
  EXPECT_NEAR(hit.distance, 1.5f, 1e-5f);
  EXPECT_TRUE(BoxHelper::BoxCast(box, {1, 0}, 3.0f, 1 << 16));
}

TEST(BoxHelper, HitListsHaveOneEntryPerColliderPerRay) {
  engine::test::PhysicsScene s;
  // Covers x from -0.6 to -0.5, flush with the box's left face, so each of the four left rays
  // meets it. The collider beyond starts at -0.7, past the probe's end at -0.6.
  engine::BoxCollider& wall = s.Box("wall", {-0.55f, 0, 0}, {0.1f, 10, 1}, 10);
  s.Box("beyond", {-0.75f, 0, 0}, {0.1f, 10, 1}, 10);
  const std::vector<engine::RaycastHit> hits = BoxHelper::GetLeftHits(UnitBox(), 0.1f, TERRAIN_BIT);
  int onWall = 0;
  for (const engine::RaycastHit& h : hits) onWall += h.collider == &wall;
  EXPECT_EQ(onWall, 4);
  EXPECT_EQ(hits.size(), 4u) << "the collider beyond the reach is not listed";
  EXPECT_EQ(BoxHelper::GetTopHits(UnitBox(), 0.1f, TERRAIN_BIT).size(), 0u);

  // A kept buffer is refilled, not appended to: the stale entries of the last probe are gone.
  std::vector<engine::RaycastHit> kept(7);
  BoxHelper::GetLeftHits(UnitBox(), 0.1f, TERRAIN_BIT, kept);
  ASSERT_EQ(kept.size(), 4u);
  for (const engine::RaycastHit& h : kept) EXPECT_EQ(h.collider, &wall);
  BoxHelper::GetTopHits(UnitBox(), 0.1f, TERRAIN_BIT, kept);
  EXPECT_TRUE(kept.empty());
}

TEST(BoxHelper, TheOlderMoveKeepsASkinOfAThousandthAndSendsNoMessages) {
  constexpr float SKIN = 0.001f;
  // A box ending at centre x 13.7 has its right edge at 14.2, which is 0.2 past the foot of the
  // slope. The surface there is 0.2 * tan(30) = 0.1155 high, and the skin brings the bottom to
  // 0.1165.
  const float slopeBottom = 0.2f * std::tan(std::numbers::pi_v<float> / 6.0f) + SKIN;   // under x = 14.2
  struct Case {
    const char* name;
    engine::Vec2 start;   // centre x, bottom
    bool disabled;
    engine::Vec2 d;
    engine::Vec2 end;     // centre x, bottom
  };
  // In the ledge case the left edge goes from 29.95 to 30.05. The requested drop is 0.01, but the
  // box falls by its sideways step of 0.1, ending at 0.001 - 0.1 = -0.099.
  const Case cases[] = {
      {"in the air, sideways", {-5, 3}, false, {0.3f, 0}, {-4.7f, 3}},
      {"on the floor with no vertical part: still pulled down to the skin", {-5, 0.0225f}, false, {0.1f, 0},
       {-4.9f, SKIN}},
      {"into the wall: stops at the skin", {-26, 1}, false, {-1, 0}, {-26.5f + SKIN, 1}},
      {"up into the ceiling", {-17.5f, 0.5f}, false, {0, 1}, {-17.5f, 2 - 1 - SKIN}},
      {"off the ledge: down as far as it goes sideways", {30.45f, SKIN}, false, {0.1f, -0.01f}, {30.55f, SKIN - 0.1f}},
      {"up the 30 degree slope with no steps tried", {13.4f, SKIN}, false, {0.3f, 0}, {13.7f, slopeBottom}},
      {"a disabled controller", {-5, 3}, true, {1, 0}, {-5, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::ControllerRoom room;
    RigidbodySkinnedBoxController& component = room.Controller({c.start.x, c.start.y + 0.5f});
    if (c.disabled) component.SetEnabled(false);
    // The move is applied to the inner box, and the end position is read through the component, so
    // both must report the same place.
    SkinnedRigidBox& box = *component.rigidBox();
    BoxHelper::Move(box, c.d);
    EXPECT_NEAR(component.position().x, c.end.x, 1e-4f);
    EXPECT_NEAR(test::ControllerRoom::Bottom(component), c.end.y, 1e-4f);
    for (engine::BoxCollider* solid : {room.floor, room.wall, room.ceiling, room.slope30})
      EXPECT_EQ(test::ControllerRoom::Hits(solid), 0) << solid->Object().Name();
  }
}

}  // namespace
}  // namespace game
