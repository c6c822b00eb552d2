/*
 * Moves a factor between 0 and 1 by frame time, eases it by formula or keyframes, and passes the
 * result to the derived class's OnUpdate. Update does the stepping and the wrap, bounce or end
 * handling; Sample only eases and applies, leaving the stored factor alone. Play sets the
 * direction and enables the component without touching the factor, so a tween can be reversed
 * midway.
 */
#include "engine/ui/tweener.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/math/scalar.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/time/time.h"
#include "engine/tween/easing.h"

namespace engine::ui {

namespace {

constexpr float PI = std::numbers::pi_v<float>;

// Needs at least one key, which Sample checks first. Times outside the keys hold the first or last
// value. With keys (0, 0), (0.5, 1) and (1, 0), t = 0.25 gives u = 0.5 and the value 0.5.
float EvaluateCurve(const std::vector<Vec2>& keys, float t) {
  if (t <= keys.front().x) return keys.front().y;
  for (std::size_t i = 1; i < keys.size(); ++i) {
    if (t <= keys[i].x) {
      const float span = keys[i].x - keys[i - 1].x;
      const float u = span > 0.0f ? (t - keys[i - 1].x) / span : 1.0f;
      return keys[i - 1].y + (keys[i].y - keys[i - 1].y) * u;
    }
  }
  return keys.back().y;
}

}  // namespace

float EvaluateTweenMethod(TweenMethod method, bool steeper, float t) {
  t = Clamp01(t);
  switch (method) {
    case TweenMethod::Linear: return t;
    case TweenMethod::EaseIn: return steeper ? t * t * t : 1.0f - std::cos(t * PI * 0.5f);
    case TweenMethod::EaseOut: {
      const float u = 1.0f - t;
      return steeper ? 1.0f - u * u * u : std::sin(t * PI * 0.5f);
    }
    case TweenMethod::EaseInOut: {
      if (!steeper) return (1.0f - std::cos(t * PI)) * 0.5f;
      const float u = 1.0f - t;
      // Two cubic halves meet at 0.5: t = 0.25 gives 0.0625 and t = 0.75 gives 0.9375.
      return t < 0.5f ? 4.0f * t * t * t : 1.0f - 4.0f * u * u * u;
    }
    case TweenMethod::BounceIn: return tween::BounceOut(t);
    case TweenMethod::BounceOut: return 1.0f - tween::BounceOut(1.0f - t);
  }
  return t;
}

void Tweener::Fields(FieldSink& f) {
  f.Add("duration", m_duration);
  f.Add("startDelay", m_startDelay);
  f.Add("style", m_style);
  f.Add("method", m_method);
  f.Add("steeperCurves", m_steeperCurves);
  f.Add("curve", m_curve);
  f.Add("ignoreTimeScale", m_ignoreTimeScale);
  f.Add("tweenFactor", m_factor);
  f.Add("onFinished", onFinished);
}

void Tweener::OnEnable() { m_delayLeft = m_startDelay; }

void Tweener::SetTweenFactor(float factor) {
  // A non-finite factor is ignored, since a stored NaN would survive the additions in Update.
  if (std::isfinite(factor)) m_factor = Clamp01(factor);
}

void Tweener::Play(bool forward) {
  m_direction = forward ? TweenDirection::Forward : TweenDirection::Reverse;
  SetEnabled(true);
}

void Tweener::Toggle() { Play(m_direction != TweenDirection::Forward); }

void Tweener::ResetToBeginning() {
  m_factor = m_direction == TweenDirection::Forward ? 0.0f : 1.0f;
  m_delayLeft = m_startDelay;
  Sample(m_factor, false);
}

void Tweener::Sample(float factor, bool isFinished) {
  const float t = Clamp01(factor);
  const float value = m_curve.empty() ? EvaluateTweenMethod(m_method, m_steeperCurves, t) : EvaluateCurve(m_curve, t);
  OnUpdate(value, isFinished);
}

void Tweener::Update() {
  float dt = m_ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime();
  if (m_delayLeft > 0.0f) {
    m_delayLeft -= dt;
    if (m_delayLeft > 0.0f) return;
    // Time past the delay counts towards the run: 0.01 s left and a 0.03 s frame leave dt = 0.02.
    dt = -m_delayLeft;
    m_delayLeft = 0.0f;
  }
  const float sign = m_direction == TweenDirection::Forward ? 1.0f : -1.0f;
  if (m_duration > 0.0f) m_factor += sign * dt / m_duration;
  else m_factor = sign > 0.0f ? 1.0f : 0.0f;   // no duration: straight to the end

  if (m_style == TweenStyle::Loop) {
    // The floor wraps both ways and keeps the overshoot: 1.25 becomes 0.25 and -0.25 becomes 0.75.
    if (m_factor > 1.0f || m_factor < 0.0f) m_factor -= std::floor(m_factor);
  } else if (m_style == TweenStyle::PingPong) {
    if (m_factor > 1.0f) {
      // Reflects the overshoot, so 1.2 becomes 0.8. The clamp handles a frame longer than a whole
      // leg, where 2 - 2.5 would be negative.
      m_factor = Clamp01(2.0f - m_factor);
      m_direction = TweenDirection::Reverse;
    } else if (m_factor < 0.0f) {
      m_factor = Clamp01(-m_factor);
      m_direction = TweenDirection::Forward;
    }
  }

  // Frame deltas summed in float fall a hair short of the duration: a one-second tween at 60 frames
  // a second ends on its 60th frame, not its 61st.
  constexpr float END = 1e-5f;
  const bool ended = m_style == TweenStyle::Once && (sign > 0.0f ? m_factor >= 1.0f - END : m_factor <= END);
  if (!ended) {
    Sample(m_factor, false);
    return;
  }
  m_factor = sign > 0.0f ? 1.0f : 0.0f;
  Sample(m_factor, true);
  // Disabling comes before the callbacks, so a handler that calls Play leaves the tweener enabled.
  SetEnabled(false);
  onFinished.Execute();
}

}  // namespace engine::ui
