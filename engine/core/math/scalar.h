#pragma once

#include <cmath>
#include <limits>
#include <numbers>

namespace engine {

/// Degrees to radians and back; multiply an angle by these.
inline constexpr float DEG2RAD = std::numbers::pi_v<float> / 180.0f;
inline constexpr float RAD2DEG = 180.0f / std::numbers::pi_v<float>;
/// Smallest positive normal float; the tolerance floor used by Approximately.
inline constexpr float FLOAT_EPSILON = std::numeric_limits<float>::min();

/// value limited to [min, max].
constexpr float Clamp(float value, float min, float max) {
  if (value < min) return min;
  if (value > max) return max;
  return value;
}
constexpr int Clamp(int value, int min, int max) {
  if (value < min) return min;
  if (value > max) return max;
  return value;
}
constexpr float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

/// a + (b - a) * t with t clamped to [0, 1]; t = 0 gives a and t = 1 gives b exactly.
constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
constexpr float Lerp(float a, float b, float t) {
  const float c = Clamp01(t);
  return c == 1.0f ? b : LerpUnclamped(a, b, c);
}

/// Where value lies between a and b, clamped to [0, 1]; 0 when a == b.
constexpr float InverseLerp(float a, float b, float value) {
  if (a == b) return 0.0f;
  return Clamp01((value - a) / (b - a));
}

/// current moved toward target by at most maxDelta, never past it; a negative maxDelta moves away.
inline float MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

/// 1 for zero and positive values, -1 for negative ones.
constexpr float Sign(float value) { return value >= 0.0f ? 1.0f : -1.0f; }

/// True when a and b differ by no more than a millionth of the larger magnitude (or a tiny floor near zero).
inline bool Approximately(float a, float b) {
  const float scale = std::fmax(std::fabs(a), std::fabs(b));
  return std::fabs(b - a) < std::fmax(1e-6f * scale, FLOAT_EPSILON * 8.0f);
}

/// t wrapped into [0, length): Repeat(-1, 3) == 2. An empty (or negative) length gives 0, not NaN, so an
/// oscillation between two equal values stays put.
inline float Repeat(float t, float length) {
  if (!(length > 0.0f)) return 0.0f;
  return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

/// t bounced between 0 and length: rises to length, falls back to 0, and again.
inline float PingPong(float t, float length) {
  t = Repeat(t, length * 2.0f);
  return length - std::fabs(t - length);
}

/// Shortest signed difference target - current in degrees, in (-180, 180].
inline float DeltaAngle(float current, float target) {
  float delta = Repeat(target - current, 360.0f);
  if (delta > 180.0f) delta -= 360.0f;
  return delta;
}

/// Critically damped spring toward target; velocity is carried between calls by the caller.
/// smoothTime is roughly the time to reach the target; deltaTime is this step's length in seconds.
inline float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                        float maxSpeed = std::numeric_limits<float>::infinity()) {
  smoothTime = std::fmax(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float maxChange = maxSpeed * smoothTime;
  const float originalTarget = target;
  const float change = Clamp(current - target, -maxChange, maxChange);
  target = current - change;
  const float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * exp;
  float result = target + (change + temp) * exp;
  // Never overshoot: stop on the target with no velocity left.
  if ((originalTarget - current > 0.0f) == (result > originalTarget)) {
    result = originalTarget;
    velocity = 0.0f;
  }
  return result;
}

/// Sine and cosine of an angle in degrees, exact at every multiple of 90 degrees so that
/// axis-aligned rotations carry no rounding noise (cos 90 is 0, not -4e-8).
inline void SinCosDegrees(float degrees, float& s, float& c) {
  const double wrapped = std::fmod(static_cast<double>(degrees), 360.0);
  const double d = wrapped < 0.0 ? wrapped + 360.0 : wrapped;
  if (d == 0.0) { s = 0.0f; c = 1.0f; return; }
  if (d == 90.0) { s = 1.0f; c = 0.0f; return; }
  if (d == 180.0) { s = 0.0f; c = -1.0f; return; }
  if (d == 270.0) { s = -1.0f; c = 0.0f; return; }
  const double r = d * (std::numbers::pi / 180.0);
  s = static_cast<float>(std::sin(r));
  c = static_cast<float>(std::cos(r));
}

}  // namespace engine
