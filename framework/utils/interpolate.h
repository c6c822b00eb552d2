#pragma once

namespace game {

/// The game's nine easing equations, f(start, distance, elapsed, duration): `start` at elapsed 0 and
/// `distance` the change to the end value. Every timed ease of the game (HUD slides, the coin counter,
/// camera moves, knock-back, fades) goes through them, so their values are fixed bit for bit.
///
/// Elapsed is clamped from above only, so the equations extrapolate before the start. The exponential ones
/// keep their tails: EaseOutExpo ends at start + distance x (1 - 2^-10), EaseInOutExpo at x (1 - 2^-11).
/// A duration <= 0 is logged as an error and gives the end value start + distance; so does a duration that
/// is not a number (without the log line). No equation returns NaN for a finite start and distance.
class Interpolate {
public:
  static float Linear(float start, float distance, float elapsed, float duration);
  static float EaseInQuad(float start, float distance, float elapsed, float duration);
  static float EaseOutQuad(float start, float distance, float elapsed, float duration);
  static float EaseOutSine(float start, float distance, float elapsed, float duration);
  static float EaseInOutSine(float start, float distance, float elapsed, float duration);
  static float EaseInExpo(float start, float distance, float elapsed, float duration);
  static float EaseOutExpo(float start, float distance, float elapsed, float duration);
  static float EaseInOutExpo(float start, float distance, float elapsed, float duration);
  static float EaseInCirc(float start, float distance, float elapsed, float duration);
};

}  // namespace game
