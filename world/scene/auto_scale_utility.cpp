/*
 * Runs one eased scaling on its own real-time clock: Scale rewinds and enables it, and Update
 * advances it until it disables itself.
 */
#include "world/scene/auto_scale_utility.h"

#include "engine/core/math/scalar.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/time/time.h"
#include "framework/utils/interpolate.h"

namespace game {

void AutoScaleUtility::Fields(engine::FieldSink& f) {
  f.Add("startScale", startScale);
  f.Add("endScale", endScale);
  f.Add("timeToScale", timeToScale);
}

void AutoScaleUtility::Start() { Scale(); }

void AutoScaleUtility::Scale() {
  m_elapsedTime = 0.0f;
  GetTransform().SetLocalScale(startScale);
  m_realTimeLastFrame = engine::Time::realTime();
  SetEnabled(true);
}

void AutoScaleUtility::Update() {
  // The scale is set before the clock advances. With timeToScale 1 and updates 0.4 apart, the
  // eased values are for 0, 0.4 and 0.8; the third update then reaches 1.2 and sets endScale
  // exactly.
  const float t = engine::Clamp01(Interpolate::EaseInOutExpo(0.0f, 1.0f, m_elapsedTime, timeToScale));
  GetTransform().SetLocalScale(engine::Lerp(startScale, endScale, t));
  const float now = engine::Time::realTime();
  m_elapsedTime += now - m_realTimeLastFrame;
  m_realTimeLastFrame = now;
  if (m_elapsedTime > timeToScale) {
    GetTransform().SetLocalScale(endScale);
    SetEnabled(false);
  }
}

}  // namespace game
