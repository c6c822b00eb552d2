/*
 * Checks the throw formulas against a gravity of (0, -20, 0), which is set on a live engine before
 * the calls because the functions take no gravity argument. Input without a usable result must
 * give 0, and the log tells which inputs are reported.
 */
#include "core/base/kinematics/kinematics.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/engine.h"
#include "engine/physics/physics.h"
#include "tests/support/log_capture.h"

namespace game {
namespace {

TEST(Kinematics, InitialVerticalVelocity) {
  engine::Engine engine;
  engine::Physics::SetGravity({0, -20, 0});
  struct Case {
    const char* name;
    float height, modifier, expected;
    int warnings;
  };
  // Height 2 gives sqrt(2 * 20 * 2) = sqrt(80). Height -1 with modifier 5 would also make the
  // radicand negative, yet it stays silent, so the height is judged before the root; only a
  // positive height with a negative modifier warns.
  const Case cases[] = {
      {"height 0 is silent", 0, 1, 0, 0},
      {"negative height is silent", -1, 5, 0, 0},
      {"height 2 under (0, -20)", 2, 1, std::sqrt(80.0f), 0},
      {"negative radicand", 2, -1, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::test::LogCapture log;
    EXPECT_FLOAT_EQ(Kinematics::GetInitialVerticalVelocity(c.height, c.modifier), c.expected);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), c.warnings);
    if (c.warnings > 0) {
      EXPECT_TRUE(log.HasContaining(engine::LogLevel::Warning,
                                    "} Why are we getting a negative value that we cannot square root?"));
    }
  }
}

TEST(Kinematics, VerticalVelocityOfAThrow) {
  engine::Engine engine;
  engine::Physics::SetGravity({0, -20, 0});
  EXPECT_FLOAT_EQ(Kinematics::GetVerticalVelocity(-4, 2, false), 20.0f);
  EXPECT_FLOAT_EQ(Kinematics::GetVerticalVelocity(4, -2, true), 20.0f) << "both arcs alike";
  engine::test::LogCapture log;
  const float v = Kinematics::GetVerticalVelocity(4, 0, false);
  EXPECT_EQ(v, 0.0f) << "a zero speed must not hand an enemy an infinite velocity";
  EXPECT_TRUE(log.Has(engine::LogLevel::Error, "Divide by zero!"));
}

}  // namespace
}  // namespace game
