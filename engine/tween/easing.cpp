/*
 * Maps linear progress to eased progress with closed formulas that keep no state. Ease pins the
 * ends and picks the curve, while BounceOut can also be called directly.
 */
#include "engine/tween/easing.h"

#include <cmath>
#include <numbers>

namespace engine::tween {

namespace {

constexpr float PI = std::numbers::pi_v<float>;

}  // namespace

// Four parabolas with the same steepness that meet at 1. The second spans 1/D to 2/D and dips to
// 0.75 at 1.5/D; its edges lie 0.5/D away, which adds 0.25 and gives 1 again.
float BounceOut(float t) {
  constexpr float N = 7.5625f;
  constexpr float D = 2.75f;
  if (t < 1.0f / D) return N * t * t;
  if (t < 2.0f / D) {
    t -= 1.5f / D;
    return N * t * t + 0.75f;
  }
  if (t < 2.5f / D) {
    t -= 2.25f / D;
    return N * t * t + 0.9375f;
  }
  t -= 2.625f / D;
  return N * t * t + 0.984375f;
}

float Ease(Easing easing, float t) {
  // The exponential curves miss their ends: EaseInExpo would give 2^-10, about 0.001, at 0.
  if (t <= 0.0f) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  switch (easing) {
    case Easing::Linear: return t;
    case Easing::EaseInSine: return 1.0f - std::cos(t * PI / 2.0f);
    case Easing::EaseOutSine: return std::sin(t * PI / 2.0f);
    case Easing::EaseInOutSine: return (1.0f - std::cos(t * PI)) / 2.0f;
    case Easing::EaseInQuad: return t * t;
    case Easing::EaseOutQuad: return 1.0f - (1.0f - t) * (1.0f - t);
    case Easing::EaseInOutQuad: return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
    case Easing::EaseInCubic: return t * t * t;
    case Easing::EaseOutCubic: {
      const float u = 1.0f - t;
      return 1.0f - u * u * u;
    }
    case Easing::EaseInOutCubic: {
      if (t < 0.5f) return 4.0f * t * t * t;
      const float u = 1.0f - t;
      return 1.0f - 4.0f * u * u * u;
    }
    case Easing::EaseInExpo: return std::pow(2.0f, 10.0f * (t - 1.0f));
    case Easing::EaseOutExpo: return 1.0f - std::pow(2.0f, -10.0f * t);
    case Easing::EaseInOutExpo:
      // Both halves give 0.5 at t = 0.5, so the curve has no jump there.
      return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) / 2.0f : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) / 2.0f;
    case Easing::EaseOutBounce: return BounceOut(t);
  }
  return t;
}

}  // namespace engine::tween
