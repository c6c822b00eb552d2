/*
 * Checks that a 3D rectangle, built from a 2D one or from three corners, keeps its corners and
 * sizes in step when a matrix is applied. The member MultFast changes the rectangle in place,
 * while the static one returns a transformed copy.
 */
#include "presentation/ui/rect3d.h"

#include <gtest/gtest.h>

namespace game {
namespace {

TEST(Rect3DTest, FromA2DRectangleRoundTripsThroughGetRect) {
  const engine::Rect source = engine::Rect::MinMax(-2.0f, 1.0f, 3.0f, 4.0f);
  Rect3D r(source);
  const engine::Rect back = r.GetRect();
  EXPECT_FLOAT_EQ(back.XMin(), -2.0f);
  EXPECT_FLOAT_EQ(back.YMin(), 1.0f);
  EXPECT_FLOAT_EQ(back.XMax(), 3.0f);
  EXPECT_FLOAT_EQ(back.YMax(), 4.0f);
  EXPECT_FLOAT_EQ(r.width(), 5.0f);
  EXPECT_FLOAT_EQ(r.height(), 3.0f);
  // A 2D source lies in the plane z = 0; y points up, so the bottom right pairs the largest x with
  // the smallest y.
  EXPECT_EQ(r.bottomRight(), (engine::Vec3{3.0f, 1.0f, 0.0f}));
}

TEST(Rect3DTest, MultFastRecomputesSizesAfterMovingTheCorners) {
  Rect3D r(engine::Rect::MinMax(0.0f, 0.0f, 4.0f, 2.0f));
  EXPECT_FLOAT_EQ(r.width(), 4.0f);   // cached before the move

  r.MultFast(engine::Mat4::Translation({10.0f, -5.0f, 1.0f}));
  EXPECT_FLOAT_EQ(r.width(), 4.0f);
  EXPECT_FLOAT_EQ(r.height(), 2.0f);
  // The top left corner starts at (0, 2, 0), and the move by (10, -5, 1) is added to it.
  EXPECT_EQ(r.topLeft(), (engine::Vec3{10.0f, -3.0f, 1.0f}));

  // A scale changes the sizes: the cache must not answer the old ones.
  r.MultFast(engine::Mat4::Scaling({2.0f, 3.0f, 1.0f}));
  // Width 4 * 2 = 8 and height 2 * 3 = 6.
  EXPECT_FLOAT_EQ(r.width(), 8.0f);
  EXPECT_FLOAT_EQ(r.height(), 6.0f);
}

TEST(Rect3DTest, StaticMultFastDerivesTheFourthCornerAgain) {
  // The fourth corner follows from the three given: (2, 1, 0) + (0, 0, 0) - (0, 1, 0) = (2, 0, 0),
  // which the move by (1, 1, 0) takes to (3, 1, 0).
  Rect3D r(engine::Vec3{0, 1, 0}, engine::Vec3{2, 1, 0}, engine::Vec3{0, 0, 0});
  const Rect3D moved = Rect3D::MultFast(r, engine::Mat4::Translation({1, 1, 0}));
  EXPECT_EQ(moved.bottomRight(), (engine::Vec3{3, 1, 0}));
  EXPECT_EQ(r.topLeft(), (engine::Vec3{0, 1, 0}));   // the source is untouched
}

}  // namespace
}  // namespace game
