#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <vector>

#include "tests/engine/physics/world_shapes.h"

namespace engine {
namespace {

using test::ShapeWorld;

constexpr std::uint32_t ALL = 0xFFFFFFFFu;
constexpr float K = 0.70710677f;  // 1/sqrt(2) as a float

QueryFilter Mask(std::uint32_t mask, bool triggers = true) {
  QueryFilter f;
  f.layerMask = mask;
  f.includeTriggers = triggers;
  return f;
}

DVec2 Unit(double x, double y) {
  const double len = std::sqrt(x * x + y * y);
  return {x / len, y / len};
}

/// A small room: a floor whose top is y = 0, a wall from x = 3 to 4, a trigger on layer 12,
/// two 45-degree slopes facing each other and a box far out at x = 500.
struct Room {
  ShapeWorld w;
  int floor = w.AddBox(0, -0.5, 10, 0.5, 10);
  int wall = w.AddBox(3.5, 2, 0.5, 2, 10);
  int trigger = w.AddBox(-3, 2, 0.5, 0.5, 12, true);
  int slopeUpRight = w.AddPolygon({{-4, 0}, {-6, 2}, {-6, 0}}, 10);
  int slopeUpLeft = w.AddPolygon({{6, 0}, {8, 0}, {8, 2}}, 10);
  int far = w.AddBox(500.5, 0.5, 0.5, 0.5, 10);
  int ball = w.AddCircle(20, 8, 1, 10);
  int stadium = w.AddCapsule({30, 8}, {30, 10}, 0.5, 10);
};

TEST(CollisionWorldRay, NearestHitRules) {
  Room room;
  struct Case {
    const char* name;
    DVec2 origin, dir;
    double maxDistance;
    std::uint32_t mask;
    bool triggers;
    int expected;  // -1: no hit
    double distance;
    float nx, ny;
  };
  const double farStart = static_cast<double>(498.0133f);
  const Case cases[] = {
      {"side of the wall", {0, 2}, {1, 0}, 10, ALL, true, room.wall, 3, -1, 0},
      {"down onto the floor", {0, 2}, {0, -1}, 10, ALL, true, room.floor, 2, 0, 1},
      {"just too short", {0, 2}, {0, -1}, 1.99, ALL, true, -1, 0, 0, 0},
      {"reaching exactly", {0, 2}, {0, -1}, 2, ALL, true, room.floor, 2, 0, 1},
      {"origin inside the floor, down", {0, -0.5}, {0, -1}, 10, ALL, true, -1, 0, 0, 0},
      {"origin inside the floor, up", {0, -0.5}, {0, 1}, 10, ALL, true, -1, 0, 0, 0},
      {"origin on the floor's face, into it", {0, 0}, {0, -1}, 10, ALL, true, -1, 0, 0, 0},
      {"origin inside the wall, out and on", {3.5, 2}, {-1, 0}, 10, ALL, true, room.trigger, 6, 1, 0},
      {"trigger on the mask", {-3, 5}, {0, -1}, 10, ALL, true, room.trigger, 2.5, 0, 1},
      {"trigger ignored", {-3, 5}, {0, -1}, 10, ALL, false, room.floor, 5, 0, 1},
      {"layer off the mask", {0, 2}, {1, 0}, 10, 1u << 12, true, -1, 0, 0, 0},
      {"slope facing up and right", {-5.5, 3}, {0, -1}, 10, ALL, true, room.slopeUpRight, 1.5, K, K},
      {"slope facing up and left", {7, 3}, {0, -1}, 10, ALL, true, room.slopeUpLeft, 2, -K, K},
      {"slope along its normal", {-4, 2}, {-0.70710678118654752, -0.70710678118654752}, 10, ALL, true,
       room.slopeUpRight, 1.4142135623730951, K, K},
      {"far from the origin", {farStart, 0.25}, {1, 0}, 10, ALL, true, room.far, 500.0 - farStart, -1, 0},
      {"unlimited", {-900, 2}, {1, 0}, CollisionWorld::UNLIMITED, ALL, true, room.trigger, 896.5, -1, 0},
      {"circle from above", {20, 12}, {0, -1}, 10, ALL, true, room.ball, 3, 0, 1},
      {"circle from the side", {15, 8}, {1, 0}, 4.5, ALL, true, room.ball, 4, -1, 0},
      {"circle at 45 degrees", {15, 8 + 0.70710678118654752}, {1, 0}, 4.5, ALL, true, room.ball,
       5 - 0.70710678118654752, -K, K},
      {"origin inside the circle", {20, 8.5}, {1, 0}, 5, ALL, true, -1, 0, 0, 0},
      {"capsule's flat side", {32, 9}, {-1, 0}, 10, ALL, true, room.stadium, 1.5, 1, 0},
      {"capsule's round end", {30, 13}, {0, -1}, 10, ALL, true, room.stadium, 2.5, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ShapeHit hit;
    const bool found = room.w.world.RayNearest(c.origin, c.dir, c.maxDistance, Mask(c.mask, c.triggers), hit);
    ASSERT_EQ(found, c.expected >= 0);
    if (!found) continue;
    EXPECT_EQ(hit.shape, c.expected);
    EXPECT_NEAR(hit.distance, c.distance, 1e-5);
    EXPECT_EQ(static_cast<float>(hit.normal.x), c.nx);
    EXPECT_EQ(static_cast<float>(hit.normal.y), c.ny);
    EXPECT_NEAR(hit.point.x, c.origin.x + c.dir.x * c.distance, 1e-5);
    EXPECT_NEAR(hit.point.y, c.origin.y + c.dir.y * c.distance, 1e-5);
  }
}

TEST(CollisionWorldRay, RotatedBoxFacesKeepTheirNormals) {
  ShapeWorld w;
  const int diamond = w.AddBox(0, 0, 1, 1, 0, false, 45.0);
  ShapeHit hit;
  // The faces of a box turned by 45 degrees are 45-degree faces.
  ASSERT_TRUE(w.world.RayNearest({-0.5, 5}, {0, -1}, 10, Mask(ALL), hit));
  EXPECT_EQ(hit.shape, diamond);
  EXPECT_EQ(static_cast<float>(hit.normal.x), -K);
  EXPECT_EQ(static_cast<float>(hit.normal.y), K);
  EXPECT_NEAR(hit.distance, 5 - (std::sqrt(2.0) - 0.5), 1e-5);
}

/// Terrain as one collider of pieces: three rectangles and a slope side by side, and a wall
/// further on; the pieces share edges at x = 2, 4 and 6.
struct Terrain {
  ShapeWorld w;
  int ground = w.AddPieces({{{0, 0}, {2, 0}, {2, 1}, {0, 1}},
                            {{2, 0}, {4, 0}, {4, 1}, {2, 1}},
                            {{4, 0}, {6, 0}, {6, 1}, {4, 1}},
                            {{6, 0}, {7, 0}, {6, 1}},
                            {{10, 0}, {11, 0}, {11, 5}, {10, 5}}});
};

TEST(CollisionWorldRay, PiecesFormOneSolid) {
  Terrain t;
  struct Case {
    const char* name;
    DVec2 origin, dir;
    double maxDistance;
    bool hit;
    double distance;
    float nx, ny;
  };
  const Case cases[] = {
      {"from inside across shared edges to the far wall", {1, 0.5}, {1, 0}, 20, true, 9, -1, 0},
      {"from inside, not reaching another part", {1, 0.5}, {1, 0}, 5, false, 0, 0, 0},
      {"from inside, leaving through the slope", {1, 0.5}, {1, 0}, 8.9, false, 0, 0, 0},
      {"from outside: the near face only", {-1, 0.5}, {1, 0}, 20, true, 1, -1, 0},
      {"down onto a shared edge", {2, 3}, {0, -1}, 10, true, 2, 0, 1},
      {"from inside upwards, out into the open", {3, 0.5}, {0, 1}, 10, false, 0, 0, 0},
      {"back from the wall's face", {10.5, 2}, {-1, 0}, 20, false, 0, 0, 0},
      {"onto the slope", {6.25, 3}, {0, -1}, 10, true, 2.25, K, K},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ShapeHit hit;
    ASSERT_EQ(t.w.world.RayNearest(c.origin, c.dir, c.maxDistance, Mask(ALL), hit), c.hit);
    if (!c.hit) continue;
    EXPECT_NEAR(hit.distance, c.distance, 1e-5);
    EXPECT_EQ(static_cast<float>(hit.normal.x), c.nx);
    EXPECT_EQ(static_cast<float>(hit.normal.y), c.ny);
  }
  std::vector<ShapeHit> hits;
  t.w.world.RayAll({-1, 0.5}, {1, 0}, 20, Mask(ALL), hits);
  ASSERT_EQ(hits.size(), 1u);  // one hit per collider, its first entry
  EXPECT_NEAR(hits[0].distance, 1, 1e-9);
}

TEST(CollisionWorldRay, AllHitsSortedOncePerShapeOlderFirstOnTies) {
  ShapeWorld w;
  const int around = w.AddBox(0, 0, 1, 1);      // holds the origin: never reported
  const int late = w.AddBox(6, 0, 1, 1);
  const int upper = w.AddBox(3, 0.5, 1, 0.5);   // same face distance as lower, made first
  const int lower = w.AddBox(3, -0.5, 1, 0.5);
  const int trigger = w.AddBox(9, 0, 0.5, 3, 0, true);
  std::vector<ShapeHit> hits;
  // Along y = 0 the ray grazes the shared face of upper and lower: both are entered at x = 2.
  w.world.RayAll({0, 0}, {1, 0}, 20, Mask(ALL), hits);
  ASSERT_EQ(hits.size(), 4u);
  EXPECT_EQ(hits[0].shape, upper);
  EXPECT_EQ(hits[1].shape, lower);
  EXPECT_EQ(hits[2].shape, late);
  EXPECT_EQ(hits[3].shape, trigger);
  EXPECT_DOUBLE_EQ(hits[0].distance, 2);
  EXPECT_DOUBLE_EQ(hits[2].distance, 5);
  for (const ShapeHit& h : hits) EXPECT_NE(h.shape, around);

  ShapeHit nearest;
  ASSERT_TRUE(w.world.RayNearest({0, 0}, {1, 0}, 20, Mask(ALL), nearest));
  EXPECT_EQ(nearest.shape, upper);

  w.world.RayAll({0, 0}, {1, 0}, 20, Mask(ALL, false), hits);
  EXPECT_EQ(hits.size(), 3u);
}

TEST(CollisionWorldRay, AgainstOneShapeIgnoresMasksButNotPresence) {
  Room room;
  room.w.world.SetLayer(room.wall, 31);
  ShapeHit hit;
  ASSERT_TRUE(room.w.world.RayShape(room.wall, {0, 2}, {1, 0}, 10, hit));
  EXPECT_DOUBLE_EQ(hit.distance, 3);
  EXPECT_FALSE(room.w.world.RayShape(room.floor, {0, 2}, {1, 0}, 10, hit));  // misses it
  room.w.world.SetQueryable(room.wall, false);
  EXPECT_FALSE(room.w.world.RayShape(room.wall, {0, 2}, {1, 0}, 10, hit));
}

TEST(CollisionWorldRay, AcrossThePlaneMeetsOutlinesInDistanceOrder) {
  ShapeWorld w;
  const int back = w.AddBox(0, 0, 1, 1);
  const int front = w.AddBox(0.5, 0, 1, 1);
  w.world.EditShape(front).zCentre = -2;
  w.world.EditShape(front).zMin = w.world.EditShape(front).zMax = -2;
  w.world.CommitShape(front);
  w.AddBox(5, 0, 1, 1);  // not under the ray
  const double o[3] = {0.2, 0.1, -10};
  const double d[3] = {0, 0, 1};
  std::vector<ShapeHit> hits;
  w.world.RayAcrossPlane(o, d, CollisionWorld::UNLIMITED, Mask(ALL), hits);
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].shape, front);
  EXPECT_DOUBLE_EQ(hits[0].distance, 8);
  EXPECT_EQ(hits[1].shape, back);
  EXPECT_DOUBLE_EQ(hits[1].distance, 10);
  EXPECT_DOUBLE_EQ(hits[1].point.x, 0.2);
  EXPECT_EQ(hits[1].normalZ, -1.0);
  w.world.RayAcrossPlane(o, d, 9, Mask(ALL), hits);
  EXPECT_EQ(hits.size(), 1u);
}

TEST(CollisionWorldCast, DistancesNormalsAndPoints) {
  Room room;
  ConvexPiece disc;
  ConvexPiece box;
  struct Case {
    const char* name;
    bool useBox;
    DVec2 centre;
    DVec2 dir;
    double maxDistance;
    int expected;
    double distance;
    DVec2 normal;
    DVec2 point;
  };
  const Case cases[] = {
      {"sphere onto the floor", false, {0, 3}, {0, -1}, 10, room.floor, 2.5, {0, 1}, {0, 0}},
      {"sphere onto the floor, unlimited", false, {0, 500}, {0, -1}, CollisionWorld::UNLIMITED, room.floor, 499.5,
       {0, 1}, {0, 0}},
      {"sphere onto the wall's corner", false, {0, 4.3}, {1, 0}, 10, room.wall, 2.6, {-0.8, 0.6}, {3, 4}},
      {"sphere starting in the wall falls to the floor", false, {3.2, 1}, {0, -1}, 10, room.floor, 0.5, {0, 1},
       {3.2, 0}},
      {"sphere too short", false, {0, 3}, {0, -1}, 2.4, -1, 0, {}, {}},
      {"box onto the 45-degree slope", true, {-5.2, 2.5}, {0, -1}, 10, room.slopeUpRight, 0.3, Unit(1, 1),
       {-5.7, 1.7}},
      {"box flat onto the floor", true, {0, 3}, {0, -1}, 10, room.floor, 2.5, {0, 1}, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ConvexPiece& moving = c.useBox ? box : disc;
    if (c.useBox) ShapeWorld::SetBox(box, c.centre.x, c.centre.y, 0.5, 0.5);
    else disc.SetCircle(c.centre, 0.5);
    ShapeHit hit;
    const bool found = room.w.world.CastNearest(&moving, 1, c.centre, c.dir, c.maxDistance, Mask(ALL), hit);
    ASSERT_EQ(found, c.expected >= 0);
    if (!found) continue;
    EXPECT_EQ(hit.shape, c.expected);
    EXPECT_NEAR(hit.distance, c.distance, 1e-5);
    EXPECT_NEAR(hit.normal.x, c.normal.x, 1e-9);
    EXPECT_NEAR(hit.normal.y, c.normal.y, 1e-9);
    if (c.normal.x == 0.0 || std::fabs(c.normal.x) == std::fabs(c.normal.y)) {
      EXPECT_EQ(std::fabs(static_cast<float>(hit.normal.x)), std::fabs(static_cast<float>(c.normal.x)));
      EXPECT_EQ(std::fabs(static_cast<float>(hit.normal.y)), std::fabs(static_cast<float>(c.normal.y)));
    }
    if (c.useBox && c.expected == room.floor) continue;  // a face on a face: any point of the contact
    EXPECT_NEAR(hit.point.x, c.point.x, 1e-5);
    EXPECT_NEAR(hit.point.y, c.point.y, 1e-5);
  }
}

TEST(CollisionWorldCast, AllHitsSkipWhatTheyStartIn) {
  Room room;
  ConvexPiece disc;
  disc.SetCircle({3.2, 5}, 0.5);  // above the wall, whose top is y = 4
  std::vector<ShapeHit> hits;
  room.w.world.CastAll(&disc, 1, {3.2, 5}, {0, -1}, 10, Mask(ALL), hits);
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].shape, room.wall);
  EXPECT_NEAR(hits[0].distance, 0.5, 1e-9);
  EXPECT_EQ(hits[1].shape, room.floor);
  EXPECT_NEAR(hits[1].distance, 4.5, 1e-9);

  disc.SetCircle({3.2, 4.4}, 0.5);  // overlapping the wall's top
  room.w.world.CastAll(&disc, 1, {3.2, 4.4}, {0, -1}, 10, Mask(ALL), hits);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].shape, room.floor);
}

TEST(CollisionWorldOverlap, TouchingCountsAndEachShapeOnce) {
  Terrain t;
  Room room;
  struct Case {
    const char* name;
    CollisionWorld* world;
    DVec2 centre;
    double radius;
    std::size_t count;
  };
  const Case cases[] = {
      {"touching the floor at exactly its radius", &room.w.world, {0, 0.5}, 0.5, 1},
      {"a hair above the floor", &room.w.world, {0, 0.5 + 2e-6}, 0.5, 0},
      {"across an edge shared by two pieces", &t.w.world, {2, 1.2}, 0.5, 1},
      {"near a corner, not touching", &t.w.world, {-0.5, 1.5}, 0.5, 0},
      {"in the open", &t.w.world, {8.5, 3}, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ConvexPiece probe;
    probe.SetCircle(c.centre, c.radius);
    std::vector<int> shapes;
    c.world->Overlap(probe, Mask(ALL), shapes);
    EXPECT_EQ(shapes.size(), c.count);
  }
  ConvexPiece probe;
  probe.SetCircle({-3, 1}, 1.5);  // reaches the trigger and the floor
  std::vector<int> shapes;
  room.w.world.Overlap(probe, Mask(ALL), shapes);
  EXPECT_EQ(shapes, (std::vector<int>{room.floor, room.trigger, room.slopeUpRight}));
  room.w.world.Overlap(probe, Mask(ALL, false), shapes);
  EXPECT_EQ(shapes, (std::vector<int>{room.floor, room.slopeUpRight}));
}

TEST(CollisionWorldPrecision, ControllerSkinAndProbeReach) {
  ShapeWorld w;
  const int floor = w.AddBox(0, -0.5, 5, 0.5);
  // A 1 x 1 controller resting the skin width (0.0225) above the floor, in float input.
  const double cy = static_cast<double>(0.5225f);
  ConvexPiece controller;
  ShapeWorld::SetBox(controller, 0, cy, 0.5, 0.5);
  ConvexPiece simulator;  // the same box grown by 0.026 on each side
  ShapeWorld::SetBox(simulator, 0, cy, static_cast<double>(0.5f + 0.026f), static_cast<double>(0.5f + 0.026f));
  std::vector<int> shapes;
  w.world.Overlap(controller, Mask(ALL), shapes);
  EXPECT_TRUE(shapes.empty());
  w.world.Overlap(simulator, Mask(ALL), shapes);
  EXPECT_EQ(shapes, std::vector<int>{floor});

  // A probe from the box's centre line reaching 0.0515 beyond its right face.
  const double reach = static_cast<double>(0.5f + 0.0515f);
  ShapeWorld near;
  near.AddBox(0.55 + 1, 0, 1, 1);
  ShapeWorld far;
  far.AddBox(0.56 + 1, 0, 1, 1);
  ShapeHit hit;
  EXPECT_TRUE(near.world.RayNearest({0, 0}, {1, 0}, reach, Mask(ALL), hit));
  EXPECT_NEAR(hit.distance, 0.55, 1e-6);
  EXPECT_FALSE(far.world.RayNearest({0, 0}, {1, 0}, reach, Mask(ALL), hit));
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

/// Short rays near one spot are answered from the shapes gathered around it; every change made after
/// the gathering must still be seen, and no shape may be reported where it no longer is.
TEST(CollisionWorldRay, FilterChangesReachTheQueries) {
  test::ShapeWorld w;
  const int floor = w.AddBox(0, -0.5, 10, 0.5, 10);
  const int crate = w.AddBox(0, 0.5, 0.5, 0.5, 10);
  QueryFilter solidsOffBody7 = Mask(ALL, false);
  solidsOffBody7.skipBody = 7;
  struct Step {
    const char* name;
    std::function<void()> change;
    int expected;
  };
  const Step steps[] = {
      {"a plain crate", [] {}, crate},
      {"made a trigger", [&] { w.world.SetTrigger(crate, true); }, floor},
      {"solid again", [&] { w.world.SetTrigger(crate, false); }, crate},
      {"on the skipped body", [&] { w.world.SetBody(crate, 7); }, floor},
      {"on another body", [&] { w.world.SetBody(crate, 8); }, crate},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    s.change();
    for (double length : {3.0, 50.0}) {   // through a neighbourhood and through the tree
      ShapeHit hit;
      ASSERT_TRUE(w.world.RayNearest({0, 2}, {0, -1}, length, solidsOffBody7, hit));
      EXPECT_EQ(hit.shape, s.expected);
    }
  }
}

// Rays too long for a neighbourhood go through the whole world. A shape of enormous extent (a
// backdrop or a bound of the world) makes every box that holds it enormous too, and a ray test that
// rounds such a box's centre in float can pass it by and miss the small tile beside it: the ray must
// find what a look at each shape finds.
TEST(CollisionWorldRay, LongRaysBesideAnEnormousShapeStillFindTheTile) {
  test::ShapeWorld w;
  w.AddPolygon({{-108009024, 20}, {40, 20}, {40, 3e9}, {-108009024, 3e9}}, 10);
  const int tile = w.AddBox(51, 8.0625, 0.5, 0.1875, 10);
  const DVec2 origin{50.7974625, 8.7725};
  for (const double reach : {0.5515, 5.5515}) {  // a neighbourhood's ray, then one through the whole world
    SCOPED_TRACE(reach);
    ShapeHit hit;
    ASSERT_TRUE(w.world.RayNearest(origin, {0, -1}, reach, Mask(ALL), hit));
    EXPECT_EQ(hit.shape, tile);
    EXPECT_NEAR(hit.distance, 0.5225, 1e-9);
    std::vector<ShapeHit> all;
    w.world.RayAll(origin, {0, -1}, reach, Mask(ALL), all);
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all.front().shape, tile);
  }
}

// A shape that moves a little at each commit keeps a tree box near it: boxes stretched ahead of a move by
// more than the move itself grew with every commit until one box held the whole world (and every ray and
// query near anything went through it).
TEST(CollisionWorldTree, AShapeMovedStepByStepStaysWhereItIsInTheTree) {
  test::ShapeWorld w;
  // A platform rising and turning slowly: its box moves up about an eighth of a unit a commit and narrows.
  const int platform = w.AddBox(501, -168, 19.2, 19.2, 31);
  for (int n = 0; n < 60; ++n) {
    const DVec2 lo{482.7915 - 0.00855 * n, -187.0975 + 0.10285 * n};
    const DVec2 hi{521.1659 - 0.03415 * n, -148.6463 + 0.15405 * n};
    const DVec2 corners[] = {lo, {hi.x, lo.y}, hi, {lo.x, hi.y}};
    w.world.EditShape(platform).Piece(0).SetPolygon(corners, 4);
    w.world.CommitShape(platform);
  }
  const struct {
    const char* where;
    DAabb box;
    bool found;
  } cases[] = {
      {"where it is", DAabb{{500, -170}, {501, -169}}, true},
      {"a hundred units off", DAabb{{380, -170}, {381, -169}}, false},
      {"across the world", DAabb{{-1e7, 1e7}, {-1e7 + 1, 1e7 + 1}}, false},
  };
  for (const auto& c : cases) {
    bool found = false;
    w.world.QueryBox(c.box, [&](int id) { found = found || id == platform; });
    EXPECT_EQ(found, c.found) << c.where;
  }
}

TEST(CollisionWorldRay, ShortRaysSeeEveryChangeAroundThem) {
  test::ShapeWorld w;
  const int floor = w.AddBox(0, -0.5, 10, 0.5, 10);
  int crate = w.AddBox(500, 0.5, 0.5, 0.5, 10);  // far away at first
  auto moveCrate = [&](double cx, double cy) {
    WorldShape& s = w.world.EditShape(crate);
    test::ShapeWorld::SetBox(s.Piece(0), cx, cy, 0.5, 0.5);
    w.world.CommitShape(crate);
  };
  struct Step {
    const char* name;
    std::function<void()> change;
    const int* expected;  // read after the change: ids are handed out as shapes come
    double distance;
  };
  const Step steps[] = {
      {"the floor", [] {}, &floor, 2},
      {"a crate moved in after the first ray", [&] { moveCrate(0.2, 0.5); }, &crate, 1},
      {"the crate moved a little", [&] { moveCrate(0.3, 0.25); }, &crate, 1.25},
      {"the crate moved out again", [&] { moveCrate(-40, 0.5); }, &floor, 2},
      {"the crate back, then switched off", [&] { moveCrate(0, 0.5); w.world.SetQueryable(crate, false); }, &floor, 2},
      {"switched on again", [&] { w.world.SetQueryable(crate, true); }, &crate, 1},
      {"on a layer outside the mask", [&] { w.world.SetLayer(crate, 3); }, &floor, 2},
      {"destroyed, its id taken by a shape far off",
       [&] {
         w.world.SetLayer(crate, 10);
         w.world.Destroy(crate);
         crate = w.AddBox(300, 0.5, 0.5, 0.5, 10);
       },
       &floor, 2},
      {"a new shape right there", [&] { crate = w.AddBox(0, 1, 0.5, 0.25, 10); }, &crate, 0.75},
      {"rebuilt as a ball",
       [&] {
         w.world.EditShape(crate).Piece(0).SetCircle({0, 0.5}, 0.25);
         w.world.CommitShape(crate);
       },
       &crate, 1.25},
      {"rebuilt as a five-sided rock",
       [&] {
         const DVec2 rock[] = {{-0.5, 0}, {0.5, 0}, {0.6, 0.5}, {0, 0.9}, {-0.6, 0.5}};
         w.world.EditShape(crate).Piece(0).SetPolygon(rock, 5);
         w.world.CommitShape(crate);
       },
       &crate, 1.1},
      {"rebuilt as a box again", [&] { moveCrate(0, 0.5); }, &crate, 1},
      {"rebuilt as two pieces, the lower one hit",
       [&] {
         WorldShape& two = w.world.EditShape(crate);
         two.SetPieceCount(2);
         test::ShapeWorld::SetBox(two.Piece(0), 0, 0.25, 0.5, 0.25);
         test::ShapeWorld::SetBox(two.Piece(1), 5, 0.5, 0.5, 0.5);
         w.world.CommitShape(crate);
       },
       &crate, 1.5},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    s.change();
    // Rays elsewhere in between, as other characters cast theirs.
    for (double x : {60.0, -60.0, 120.0}) {
      ShapeHit away;
      EXPECT_FALSE(w.world.RayNearest({x, 5}, {0, -1}, 0.5, Mask(ALL), away));
    }
    ShapeHit hit;
    ASSERT_TRUE(w.world.RayNearest({0, 2}, {0, -1}, 3, Mask(1u << 10), hit));
    EXPECT_EQ(hit.shape, *s.expected);
    EXPECT_NEAR(hit.distance, s.distance, 1e-12);
    std::vector<ShapeHit> all;
    w.world.RayAll({0, 2}, {0, -1}, 3, Mask(1u << 10), all);
    ASSERT_FALSE(all.empty());
    EXPECT_EQ(all.front().shape, *s.expected);
    EXPECT_EQ(all.back().shape, floor);
  }
}

}  // namespace
}  // namespace engine
