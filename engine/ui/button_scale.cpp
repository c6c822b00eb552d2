/*
 * Scales a target on hover and press by starting a ScaleTweener towards a multiple of the scale
 * recorded in Awake.
 */
#include "engine/ui/button_scale.h"

#include "engine/core/reflect/field_sink.h"
#include "engine/core/reflect/ref_field_kinds.h"
#include "engine/core/scene/scene_object.h"
#include "engine/ui/tweener_kinds.h"

namespace engine::ui {

void ButtonScale::Fields(FieldSink& f) {
  f.Add("tweenTarget", m_tweenTarget);
  f.Add("hover", m_hover);
  f.Add("pressed", m_pressed);
  f.Add("duration", m_duration);
}

void ButtonScale::Awake() {
  if (!m_tweenTarget) m_tweenTarget = &Object();
  m_baseScale = m_tweenTarget->GetTransform().LocalScale();
}

void ButtonScale::OnDisable() {
  m_hovered = false;
  if (SceneObject* target = m_tweenTarget.Get()) {
    // The tweener is switched off before the base scale is written, so a scale still under way
    // does not replace it.
    if (ScaleTweener* t = target->GetComponentExact<ScaleTweener>()) t->SetEnabled(false);
    target->GetTransform().SetLocalScale(m_baseScale);
  }
}

void ButtonScale::ScaleTo(Vec3 factor) {
  SceneObject* target = m_tweenTarget.Get();
  if (target == nullptr) return;
  // Factors apply to the base scale, not the current one, so they never compound: base 2 gives 2.2
  // on hover and 2.1 when pressed.
  ScaleTweener& t = Tweener::Begin<ScaleTweener>(*target, m_duration, Scale(m_baseScale, factor));
  t.SetIgnoreTimeScale(true);
}

void ButtonScale::OnHover(bool isOver) {
  if (!IsEnabled()) return;
  m_hovered = isOver;
  ScaleTo(isOver ? m_hover : Vec3::One());
}

void ButtonScale::OnPress(bool isPressed) {
  if (!IsEnabled()) return;
  ScaleTo(isPressed ? m_pressed : (m_hovered ? m_hover : Vec3::One()));
}

}  // namespace engine::ui
