// 2D bounds tests and the bounds an orthographic camera sees.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/scene/scene_object.h"
#include "engine/render/camera.h"
#include "engine/sprite/sprite_camera.h"
#include "framework/utils/bounds_utility.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/log_capture.h"

namespace game {
namespace {

using engine::Bounds;
using engine::Vec3;

TEST(BoundsUtility, TwoDimensionalTests) {
  // The z range of 5 to 6 is there to be ignored: several boxes below lie at quite different
  // depths and must still intersect.
  const Bounds box = Bounds::FromMinMax({0, 0, 5}, {2, 1, 6});
  struct PointCase {
    const char* name;
    float x, y;
    bool inside;
  };
  // Both the min and the max edges belong to the box, so (0, 0) and (2, 1) are inside while x =
  // 2.001 is not.
  const PointCase points[] = {
      {"centre", 1, 0.5f, true},     {"on the max edge", 2, 1, true}, {"on the min corner", 0, 0, true},
      {"right of it", 2.001f, 0.5f, false}, {"below it", 1, -0.01f, false},
  };
  for (const PointCase& p : points) {
    SCOPED_TRACE(p.name);
    EXPECT_EQ(BoundsUtility::Contains2D(box, p.x, p.y), p.inside);
  }
  struct PairCase {
    const char* name;
    Bounds other;
    bool intersects;
  };
  const PairCase pairs[] = {
      {"touching on an edge", Bounds::FromMinMax({2, 0, 0}, {3, 1, 0}), true},
      {"touching a corner", Bounds::FromMinMax({2, 1, 0}, {3, 2, 0}), true},
      {"apart", Bounds::FromMinMax({2.5f, 0, 5}, {3, 1, 6}), false},
      {"z far apart does not matter", Bounds::FromMinMax({1, 0, 100}, {3, 1, 200}), true},
  };
  for (const PairCase& p : pairs) {
    SCOPED_TRACE(p.name);
    EXPECT_EQ(BoundsUtility::Intersect2D(box, p.other), p.intersects);
    // The swapped call checks that the result does not depend on which box comes first.
    EXPECT_EQ(BoundsUtility::Intersect2D(p.other, box), p.intersects);
  }
  // Each axis is clamped by itself: x = -3 rises to the min of 0 and y = 7 drops to the max of 1.
  const engine::Vec2 clamped = BoundsUtility::ClampInsideBounds(box, -3, 7);
  EXPECT_EQ(clamped.x, 0.0f);
  EXPECT_EQ(clamped.y, 1.0f);
  Bounds inverted;   // min above max on x: raised to min, then lowered to max
  // Centre 0 with an extent of -1 gives min x = 1 and max x = -1. An x of 5 stays 5 against the
  // min and then drops to -1; an x of -5 rises to 1 and then also drops to -1. Clamping in the
  // opposite order would give 1 both times.
  inverted.center = {0, 0, 0};
  inverted.extents = {-1, 1, 0};
  EXPECT_EQ(BoundsUtility::ClampInsideBounds(inverted, 5, 0).x, inverted.Max().x);
  EXPECT_EQ(BoundsUtility::ClampInsideBounds(inverted, -5, 0).x, inverted.Max().x);
}

using CameraBoundsTest = engine::test::EngineTest;

TEST_F(CameraBoundsTest, OrthographicCameraBounds) {
  engine::SceneObject& o = engine::SceneObject::Create("Camera");
  o.GetTransform().SetPosition({10, 20, -10});
  engine::Camera& camera = o.AddComponent<engine::Camera>();
  camera.SetOrthographicSize(3);
  camera.SetAspect(2);
  camera.SetNearClipPlane(0.5f);
  camera.SetFarClipPlane(100.5f);
  // The size is half the height: y runs over 20 ± 3, and x over 10 ± 3 * 2 with the aspect of 2.
  // The clip planes are distances from the camera's z of -10, hence -9.5 and 90.5.
  Bounds b = BoundsUtility::OrthoCameraBounds(camera);
  EXPECT_EQ(b.Min(), (Vec3{4, 17, -9.5f}));
  EXPECT_EQ(b.Max(), (Vec3{16, 23, 90.5f}));

  o.AddComponent<engine::SpriteCamera>().SetOrthographicSize(1);   // the sprite camera's size wins
  b = BoundsUtility::OrthoCameraBounds(camera);
  // Size 1 gives a height of 2 and, with the aspect of 2, a width of 4; the depth is still 100.5 -
  // 0.5.
  EXPECT_EQ(b.Size(), (Vec3{4, 2, 100}));
  EXPECT_EQ(b.center.x, 10.0f);
  EXPECT_EQ(b.center.y, 20.0f);

  engine::test::LogCapture capture;
  camera.SetOrthographic(false);
  // Drops whatever the switch to perspective may have logged, leaving only messages from the steps
  // and the call below.
  capture.Clear();
  // The expected warning begins with the frame count, so adding or removing a step in this test
  // changes its text.
  Step(3);
  b = BoundsUtility::OrthoCameraBounds(camera);
  EXPECT_EQ(b.Size(), (Vec3{0, 0, 0}));
  EXPECT_EQ(b.center, (Vec3{0, 0, 0}));
  EXPECT_TRUE(capture.Has(engine::LogLevel::Warning, "3 OrthoCameraBounds(Camera) only works for orthographic cameras!"));
}

}  // namespace
}  // namespace game
