/*
 * Computes easing curves that share one course: an unusable duration returns the end value at
 * once, elapsed is capped at the duration, and the result goes through a last check that replaces
 * NaN. Regrouping the float arithmetic can change the last bits of a result, so keep the order of
 * operations.
 */
#include "framework/utils/interpolate.h"

#include <cmath>
#include <string>

#include "engine/core/log/format.h"
#include "engine/core/log/log.h"
#include "engine/core/time/time.h"

namespace game {

namespace {

constexpr float PI = 3.14159274f;
constexpr float HALF_PI = 1.57079637f;

/// Checks the duration; false (after logging a non-positive one) when the equation must give the end value.
bool UsableDuration(float duration) {
  // Tested first, because NaN <= 0 is false and a NaN duration would otherwise pass as usable.
  if (std::isnan(duration)) return false;
  if (duration <= 0.0f) {
    engine::Log::Error("[" + engine::FormatFloat(engine::Time::time()) + "] Duration " + engine::FormatFloat(duration) +
                       " should be greater than zero.");
    return false;
  }
  return true;
}

// Negative values pass unchanged, and so does NaN, since its comparison is false; Finite deals
// with it later.
float Clamped(float elapsed, float duration) { return elapsed > duration ? duration : elapsed; }

/// Extrapolating far before the start (or an elapsed that is not a number) can leave the real line; the
/// value before the start is then the start itself.
float Finite(float result, float start, float distance, float elapsed) {
  // Only NaN is replaced. With elapsed and duration both infinite, t is inf / inf = NaN, and the
  // positive elapsed selects the end value.
  if (!std::isnan(result)) return result;
  return elapsed > 0.0f ? start + distance : start;
}

}  // namespace

float Interpolate::Linear(float start, float distance, float elapsed, float duration) {
  if (!UsableDuration(duration)) return start + distance;
  const float t = Clamped(elapsed, duration) / duration;
  return Finite(distance * t + start, start, distance, elapsed);
}

float Interpolate::EaseInQuad(float start, float distance, float elapsed, float duration) {
  if (!UsableDuration(duration)) return start + distance;
  const float t = Clamped(elapsed, duration) / duration;
  // Half way, t = 0.5 gives a quarter of the distance.
  return Finite(t * distance * t + start, start, distance, elapsed);
}

float Interpolate::EaseOutQuad(float start, float distance, float elapsed, float duration) {
  if (!UsableDuration(duration)) return start + distance;
  const float t = Clamped(elapsed, duration) / duration;
  // The minus sign cancels the negative (t - 2): t = 0.5 gives 0.5 x 1.5 = 0.75 of the distance.
  return Finite(start - t * distance * (t - 2.0f), start, distance, elapsed);
}

float Interpolate::EaseOutSine(float start, float distance, float elapsed, float duration) {
  if (!UsableDuration(duration)) return start + distance;
  const float t = Clamped(elapsed, duration) / duration;
  return Finite(std::sin(t * HALF_PI) * distance + start, start, distance, elapsed);
}

float Interpolate::EaseInOutSine(float start, float distance, float elapsed, float duration) {
  if (!UsableDuration(duration)) return start + distance;
  const float e = Clamped(elapsed, duration);
  // The cosine falls from 1 to -1 over the duration, so the factor rises from 0 to 1 and is about
  // one half midway.
  return Finite(distance * -0.5f * (std::cos(e * PI / duration) - 1.0f) + start, start, distance, elapsed);
}

float Interpolate::EaseInExpo(float start, float distance, float elapsed, float duration) {
  if (!UsableDuration(duration)) return start + distance;
  const float t = Clamped(elapsed, duration) / duration;
  // At elapsed 0 the factor is 2^-10, not 0: a distance of 1024 already begins at start + 1.
  return Finite(std::pow(2.0f, 10.0f * (t - 1.0f)) * distance + start, start, distance, elapsed);
}

float Interpolate::EaseOutExpo(float start, float distance, float elapsed, float duration) {
  if (!UsableDuration(duration)) return start + distance;
  const float e = Clamped(elapsed, duration);
  return Finite((1.0f - std::pow(2.0f, e * -10.0f / duration)) * distance + start, start, distance, elapsed);
}

float Interpolate::EaseInOutExpo(float start, float distance, float elapsed, float duration) {
  if (!UsableDuration(duration)) return start + distance;
  // u runs from 0 to 2, one unit for each half of the curve; a late elapsed is pinned to 2.
  const float u = elapsed > duration ? 2.0f : elapsed / (duration * 0.5f);
  // Both branches give half the distance at u = 1, so the curve has no jump there. At u = 0.5 the
  // factor is 2^-5 / 2 = 1/64.
  const float result = u < 1.0f ? distance * 0.5f * std::pow(2.0f, 10.0f * (u - 1.0f)) + start
                                : distance * 0.5f * (2.0f - std::pow(2.0f, -10.0f * (u - 1.0f))) + start;
  return Finite(result, start, distance, elapsed);
}

float Interpolate::EaseInCirc(float start, float distance, float elapsed, float duration) {
  if (!UsableDuration(duration)) return start + distance;
  const float t = Clamped(elapsed, duration) / duration;
  // t = 0.6 gives a root of 0.8 and so 0.2 of the distance. Below t = -1 the root is NaN, and
  // Finite returns the start.
  return Finite(start - (std::sqrt(1.0f - t * t) - 1.0f) * distance, start, distance, elapsed);
}

}  // namespace game
