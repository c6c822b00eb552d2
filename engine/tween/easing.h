#pragma once

namespace engine::tween {

/// The shape of a move's progress over its time: linear, then sine, quadratic, cubic and exponential
/// curves in, out and in-out, and a bounce that settles on the target.
enum class Easing {
  Linear,
  EaseInSine,
  EaseOutSine,
  EaseInOutSine,
  EaseInQuad,
  EaseOutQuad,
  EaseInOutQuad,
  EaseInCubic,
  EaseOutCubic,
  EaseInOutCubic,
  EaseInExpo,
  EaseOutExpo,
  EaseInOutExpo,
  EaseOutBounce,
};

/// The eased progress for `t` in [0, 1]; 0 maps to 0 and 1 to 1 exactly for every easing.
float Ease(Easing easing, float t);

/// The bounce curve itself, as both the moves and the widget tweeners use it: rises from 0 at t = 0 and
/// bounces against 1 before settling. Its ends are not snapped: Ease makes them exactly 0 and 1, the
/// tweeners take the curve as it is.
float BounceOut(float t);

}  // namespace engine::tween
