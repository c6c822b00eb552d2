/*
 * Checks the scale formulas as pure functions of time, so neither an engine nor a scene object is
 * needed.
 */
#include "core/base/visual/scale_animators.h"

#include <gtest/gtest.h>

#include <cmath>

namespace game {
namespace {

TEST(OscillateScale, PingPongsAndStaysFiniteForEqualScales) {
  struct Case {
    float timer, minimum, maximum, expected;
  };
  // With scales 1 and 2 the value rises for one second and falls for the next, so 2.25 is a
  // quarter into the second rise: 1.25. Equal scales leave a range of zero, which must not end in
  // a division by it.
  const Case cases[] = {
      {0.0f, 1, 2, 1},   {0.5f, 1, 2, 1.5f}, {1.0f, 1, 2, 2},   {1.5f, 1, 2, 1.5f},
      {2.25f, 1, 2, 1.25f}, {3.0f, 2, 2, 2},  {0.7f, 0.5f, 0.5f, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.timer << " in " << c.minimum << ".." << c.maximum);
    const float s = OscillateScale::ScaleAt(c.timer, c.minimum, c.maximum);
    ASSERT_TRUE(std::isfinite(s));
    EXPECT_NEAR(s, c.expected, 1e-5f);
  }
}

TEST(TweenSceneObjectScale, SmoothstepAndAZeroDurationJumpsToTheEnd) {
  const engine::Vec3 from{1, 1, 1}, to{3, 5, 1};
  EXPECT_EQ(TweenSceneObjectScale::ScaleAt(0, 2, from, to), from);
  EXPECT_EQ(TweenSceneObjectScale::ScaleAt(1, 2, from, to), engine::Vec3(2, 3, 1)) << "half way";
  EXPECT_EQ(TweenSceneObjectScale::ScaleAt(5, 2, from, to), to);
  EXPECT_EQ(TweenSceneObjectScale::ScaleAt(0, 0, from, to), to);
  EXPECT_EQ(TweenSceneObjectScale::ScaleAt(0.3f, -1, from, to), to);
}

}  // namespace
}  // namespace game
