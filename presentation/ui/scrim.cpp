/*
 * Runs a frame-by-frame fade on its own alpha value and copies each step to the widget. SetAlpha
 * sets the target and enables updates, which go on until a frame begins with the target already
 * reached.
 */
#include "presentation/ui/scrim.h"

#include <algorithm>
#include <cmath>

#include "engine/core/reflect/field_sink.h"
#include "engine/core/reflect/ref_field_kinds.h"
#include "engine/core/time/time.h"
#include "engine/ui/widget.h"

namespace game {

void Scrim::Fields(engine::FieldSink& f) {
  f.Add("m_scrimSprite", m_scrimSprite);
  f.Add("m_targetAlpha", m_targetAlpha);
  f.Add("m_rate", m_rate);
}

void Scrim::Awake() {
  // Starts from the widget's present alpha so that the first fade does not jump.
  if (engine::ui::Widget* w = m_scrimSprite.Get()) m_alpha = w->alpha();
}

void Scrim::SetScrimSprite(engine::ui::Widget* widget) {
  m_scrimSprite = widget;
  if (widget != nullptr) m_alpha = widget->alpha();
}

float Scrim::currentAlpha() const {
  engine::ui::Widget* w = m_scrimSprite.Get();
  return w != nullptr ? w->alpha() : m_alpha;
}

void Scrim::Show(float a) {
  m_alpha = a;
  if (engine::ui::Widget* w = m_scrimSprite.Get()) w->SetAlpha(a);
}

void Scrim::SetAlphaNow(float a) {
  a = std::clamp(a, 0.0f, 1.0f);
  Show(a);
  m_targetAlpha = a;
}

void Scrim::Mirror(float alpha) {
  Show(alpha);
  m_targetAlpha = alpha;
}

void Scrim::SetAlpha(float alpha, float rate) {
  SetEnabled(true);
  // A new fade discards the callback of the one it replaces.
  m_finishedCallback = nullptr;
  m_targetAlpha = std::clamp(alpha, 0.0f, 1.0f);
  m_rate = rate;
}

void Scrim::SetAlpha(float targetAlpha, float rate, Callback callback) {
  // Must come before the callback is stored, because this overload clears it.
  SetAlpha(targetAlpha, rate);
  m_finishedCallback = std::move(callback);
}

void Scrim::Update() {
  const float a = m_alpha;
  if (a != m_targetAlpha) {
    const float step = m_rate * engine::Time::deltaTime();
    const float gap = m_targetAlpha - a;
    // Landing exactly on the target avoids overshoot: from 0.95 toward 1 with a step of 0.1, it
    // shows 1.
    if (std::fabs(gap) <= step) Show(m_targetAlpha);
    else Show(gap >= 0.0f ? a + step : a - step);
    return;   // arriving counts from the next frame
  }
  // Disabled before the callback runs, so a fade started inside it stays enabled.
  SetEnabled(false);
  if (m_finishedCallback) {
    const Callback callback = m_finishedCallback;   // the callback may set a new fade
    callback();
  }
}

}  // namespace game
