// The easing equations, bit for bit, and what they give for a duration that is not positive.
#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "framework/utils/interpolate.h"
#include "tests/support/log_capture.h"

namespace game {
namespace {

using Ease = float (*)(float, float, float, float);

// The fields stand in the order of the table rows, which are filled by position, and start to
// duration also match the argument order of the equations.
struct EaseCase {
  const char* name;
  Ease ease;
  // distance is the change and not the end value: start 2 with distance 4 ends at 6.
  float start, distance, elapsed, duration;
  float expected;
  float tolerance;   // 0: exact
};

TEST(Interpolate, KnownValues) {
  engine::Engine engine;
  // Half way, EaseInQuad gives 2 + 4 * 0.25 = 3 and EaseOutQuad 2 + 4 * 0.75 = 5. The exponential
  // curves miss their ends by a power of two: EaseInExpo starts at 2^-10, EaseOutExpo stops at 1 -
  // 2^-10 and EaseInOutExpo at 1 - 2^-11. An elapsed of 15 out of 10 is cut to the end, but -5 is
  // not cut to the start.
  const EaseCase cases[] = {
      {"Linear past the end", &Interpolate::Linear, 0, 10, 15, 10, 10, 0},
      {"Linear before the start extrapolates", &Interpolate::Linear, 0, 10, -5, 10, -5, 0},
      {"EaseInQuad half way", &Interpolate::EaseInQuad, 2, 4, 5, 10, 3, 0},
      {"EaseOutQuad half way", &Interpolate::EaseOutQuad, 2, 4, 5, 10, 5, 0},
      {"EaseInCirc at the end", &Interpolate::EaseInCirc, 0, 1, 10, 10, 1, 0},
      {"EaseInOutSine half way", &Interpolate::EaseInOutSine, 0, 1, 5, 10, 0.5f, 1e-6f},
      {"EaseOutSine at the end", &Interpolate::EaseOutSine, 0, 1, 10, 10, 1, 0},
      {"EaseInExpo at the start", &Interpolate::EaseInExpo, 0, 1, 0, 1, 0.0009765625f, 0},
      {"EaseOutExpo past the end keeps its tail", &Interpolate::EaseOutExpo, 0, 1, 2, 1, 0.9990234375f, 0},
      {"EaseInOutExpo at the end keeps its tail", &Interpolate::EaseInOutExpo, 0, 1, 1, 1, 0.99951171875f, 0},
      {"EaseInOutExpo half way", &Interpolate::EaseInOutExpo, 0, 1, 0.5f, 1, 0.5f, 0},
  };
  for (const EaseCase& c : cases) {
    SCOPED_TRACE(c.name);
    const float got = c.ease(c.start, c.distance, c.elapsed, c.duration);
    if (c.tolerance == 0) EXPECT_EQ(got, c.expected);
    else EXPECT_NEAR(got, c.expected, c.tolerance);
  }
}

TEST(Interpolate, ADurationThatIsNotPositiveGivesTheEndValue) {
  engine::Engine engine;
  const struct {
    const char* name;
    Ease ease;
  } equations[] = {
      {"Linear", &Interpolate::Linear},           {"EaseInQuad", &Interpolate::EaseInQuad},
      {"EaseOutQuad", &Interpolate::EaseOutQuad}, {"EaseOutSine", &Interpolate::EaseOutSine},
      {"EaseInOutSine", &Interpolate::EaseInOutSine}, {"EaseInExpo", &Interpolate::EaseInExpo},
      {"EaseOutExpo", &Interpolate::EaseOutExpo}, {"EaseInOutExpo", &Interpolate::EaseInOutExpo},
      {"EaseInCirc", &Interpolate::EaseInCirc},
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // A NaN duration also gives the end value but logs nothing, so its row has no line to look for.
  const struct {
    float duration;
    int errors;
    const char* line;
  } durations[] = {
      {0.0f, 1, "[0] Duration 0 should be greater than zero."},
      {-1.0f, 1, "[0] Duration -1 should be greater than zero."},
      {nan, 0, nullptr},
  };
  for (const auto& e : equations) {
    for (const auto& d : durations) {
      SCOPED_TRACE(std::string(e.name) + " duration " + std::to_string(d.duration));
      // A fresh capture for each pair keeps the error count from carrying over from the previous
      // duration.
      engine::test::LogCapture capture;
      // The end value is start plus distance, 2 + 3 = 5, whatever the elapsed time.
      EXPECT_EQ(e.ease(2.0f, 3.0f, 0.5f, d.duration), 5.0f);
      EXPECT_EQ(capture.Count(engine::LogLevel::Error), d.errors);
      if (d.line) {
        EXPECT_TRUE(capture.Has(engine::LogLevel::Error, d.line));
      }
    }
    // An elapsed of -50 over a duration of 1 is a hard case for the circular curve: its square
    // root of 1 - t * t would be taken of -2499, which gives NaN.
    SCOPED_TRACE(e.name);
    // Far before the start, or with an elapsed that is not a number, no equation leaves the real line.
    EXPECT_FALSE(std::isnan(e.ease(2.0f, 3.0f, -50.0f, 1.0f)));
    EXPECT_FALSE(std::isnan(e.ease(2.0f, 3.0f, nan, 1.0f)));
    // Zero times infinity is NaN, so a plain start + distance * t would fail here even though the
    // distance is 0.
    EXPECT_FALSE(std::isnan(e.ease(2.0f, 0.0f, -std::numeric_limits<float>::infinity(), 1.0f)));
  }
}

}  // namespace
}  // namespace game
