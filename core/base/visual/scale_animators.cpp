/*
 * Three components rewrite their object's local scale each frame: one flips the sign of x, one
 * ping-pongs and one eases between two sizes. The two timed ones keep just a clock value and work
 * the scale out afresh through a static ScaleAt, so no rounding error builds up in the transform.
 * The last component only holds a reference.
 */
#include "core/base/visual/scale_animators.h"

#include <algorithm>
#include <cmath>

#include "core/base/game_time.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/scene/transform.h"

namespace game {

void ForceScaleSign::Fields(engine::FieldSink& f) { f.Add("m_forceNegativeScaleOnX", m_forceNegativeScaleOnX); }

void ForceScaleSign::Update() {
  const bool negative = GetTransform().LossyScale().x < 0.0f;
  if (negative == m_forceNegativeScaleOnX) return;
  engine::Vec3 s = GetTransform().LocalScale();
  s.x = -s.x;
  GetTransform().SetLocalScale(s);
}

void OscillateScale::Fields(engine::FieldSink& f) {
  f.Add("maximumScale", maximumScale);
  f.Add("minimumScale", minimumScale);
  f.Add("m_resetOnEnable", m_resetOnEnable);
  f.Add("m_timer", m_timer);
}

void OscillateScale::OnEnable() {
  if (m_resetOnEnable) m_timer = 0.0f;
}

float OscillateScale::ScaleAt(float timer, float minimumScale, float maximumScale) {
  const float range = maximumScale - minimumScale;
  if (range == 0.0f) return minimumScale;
  // One period is a trip up and back, folded around range. From 1 to 3, range is 2 and period 4,
  // so a timer of 3 gives r = 3 and a scale of 1 + 2 - |3 - 2| = 2, on the way down.
  const float period = 2.0f * range;
  // The period is negative when maximumScale is the smaller one, so the bounds are sorted first:
  // std::clamp needs its low bound not above its high one.
  const float r = std::clamp(timer - period * std::floor(timer / period), std::min(0.0f, period), std::max(0.0f, period));
  return minimumScale + range - std::fabs(r - range);
}

void OscillateScale::Update() {
  m_timer += GameTime::deltaTime();
  const float s = ScaleAt(m_timer, minimumScale, maximumScale);
  GetTransform().SetLocalScale({s, s, s});
}

void TweenSceneObjectScale::Fields(engine::FieldSink& f) {
  f.Add("minScale", minScale);
  f.Add("maxScale", maxScale);
  f.Add("m_restartOnEnable", m_restartOnEnable);
  f.Add("duration", duration);
  f.Add("lerpStart", lerpStart);
}

engine::Vec3 TweenSceneObjectScale::ScaleAt(float elapsed, float duration, engine::Vec3 minScale, engine::Vec3 maxScale) {
  const float t = duration > 0.0f ? std::clamp(elapsed / duration, 0.0f, 1.0f) : 1.0f;
  // Eases at both ends: t = 0.25 gives 0.1875 - 0.03125 = 0.15625 of the way.
  const float s = 3.0f * t * t - 2.0f * t * t * t;
  return minScale + (maxScale - minScale) * s;
}

void TweenSceneObjectScale::Start() { lerpStart = GameTime::gameTime(); }

void TweenSceneObjectScale::OnEnable() {
  if (!m_restartOnEnable) return;
  lerpStart = GameTime::gameTime();
  // Applies the starting scale at once, so the size left from the last run does not stay until the
  // next Update.
  Update();
}

void TweenSceneObjectScale::Update() {
  GetTransform().SetLocalScale(ScaleAt(GameTime::gameTime() - lerpStart, duration, minScale, maxScale));
}

void GetParticleCollisionTransform::Fields(engine::FieldSink& f) { f.Add("collisionTransform", collisionTransform); }

}  // namespace game
