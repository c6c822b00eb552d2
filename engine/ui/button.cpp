/*
 * Turns hover, press and click notifications into a state, and the state into a colour on a target
 * widget. SetState records the state and either sets the colour at once or starts a fade that
 * Update carries on. Awake finds the target and takes the normal colour from it.
 */
#include "engine/ui/button.h"

#include "engine/core/reflect/field_sink.h"
#include "engine/core/reflect/ref_field_kinds.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/time/time.h"
#include "engine/physics/collider.h"
#include "engine/ui/widget.h"

namespace engine::ui {

// The default colour is not listed, since Awake reads it from the target.
void Button::Fields(FieldSink& f) {
  f.Add("isEnabled", m_isEnabled);
  f.Add("tweenTarget", m_tweenTarget);
  f.Add("hoverColor", m_hoverColor);
  f.Add("pressedColor", m_pressedColor);
  f.Add("disabledColor", m_disabledColor);
  f.Add("duration", m_duration);
  f.Add("colorEffect", m_colorEffect);
  f.Add("onClick", onClick);
}

void Button::Awake() {
  if (!m_tweenTarget) {
    Widget* own = GetComponent<Widget>();
    m_tweenTarget = own != nullptr ? own : Object().GetComponentInChildren<Widget>(true);
  }
  if (Widget* target = m_tweenTarget.Get()) m_defaultColor = target->color();
  // Runs after the default colour is read, because it tints the target with the disabled colour.
  if (!m_isEnabled) SetIsEnabled(false);
}

void Button::SetIsEnabled(bool enabled) {
  m_isEnabled = enabled;
  if (Collider* collider = GetComponent<Collider>()) collider->SetEnabled(enabled);
  if (!enabled) {
    // OnHover ignores calls while disabled, so a pointer leaving in that time would go unnoticed
    // and the flag would stay set.
    m_hovered = false;
    SetState(ButtonState::Disabled, true);
  } else {
    SetState(ButtonState::Normal, true);
  }
}

void Button::SetTweenTarget(Widget* target) {
  m_tweenTarget = target;
  if (target != nullptr) m_defaultColor = target->color();
}

void Button::SetDefaultColor(Color color) {
  m_defaultColor = color;
  if (m_state == ButtonState::Normal) SetState(ButtonState::Normal, true);
}

Color Button::ColorOf(ButtonState state) const {
  switch (state) {
    case ButtonState::Normal: return m_defaultColor;
    case ButtonState::Hover: return m_hoverColor;
    case ButtonState::Pressed: return m_pressedColor;
    case ButtonState::Disabled: return m_disabledColor;
  }
  return m_defaultColor;
}

void Button::SetState(ButtonState state, bool immediate) {
  m_state = state;
  Widget* target = m_tweenTarget.Get();
  if (target == nullptr || !m_colorEffect) return;
  if (immediate || m_duration <= 0.0f) {
    target->SetColor(ColorOf(state));
    m_fading = false;
    return;
  }
  // Starting from the colour on screen lets a new state interrupt a fade without a jump.
  m_fadeFrom = target->color();
  m_fadeTime = 0.0f;
  m_fading = true;
}

void Button::Update() {
  if (!m_fading) return;
  Widget* target = m_tweenTarget.Get();
  if (target == nullptr || !m_colorEffect) {
    m_fading = false;
    return;
  }
  m_fadeTime += Time::unscaledDeltaTime();
  const float t = m_fadeTime / m_duration;
  if (t >= 1.0f) {
    target->SetColor(ColorOf(m_state));
    m_fading = false;
    return;
  }
  // The goal is looked up each frame, so a colour changed during the fade is followed. At 0.05 s
  // of 0.2 s, t is 0.25.
  target->SetColor(LerpUnclamped(m_fadeFrom, ColorOf(m_state), t));
}

void Button::OnHover(bool isOver) {
  if (!Accepts()) return;
  m_hovered = isOver;
  // While pressed, only the flag changes; OnPress reads it on release to choose between hover and
  // normal.
  if (m_state != ButtonState::Pressed) SetState(isOver ? ButtonState::Hover : ButtonState::Normal);
}

void Button::OnPress(bool isPressed) {
  if (!Accepts()) return;
  SetState(isPressed ? ButtonState::Pressed : (m_hovered ? ButtonState::Hover : ButtonState::Normal));
}

void Button::OnClick() {
  if (!Accepts()) return;
  onClick.Execute();
}

}  // namespace engine::ui
