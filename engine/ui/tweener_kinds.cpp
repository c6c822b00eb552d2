/*
 * Applies eased tween values to an object's position, scale, alpha or colour. Each kind's OnUpdate
 * converts the eased value with ValueAt and writes it, while CurrentValue reads the same property
 * back, which Tweener::Begin stores as `from`. The alpha and colour kinds work through
 * ColorTarget, whose Find has to run before Get and Set can reach a component.
 */
#include "engine/ui/tweener_kinds.h"

#include "engine/core/reflect/field_sink.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/panel.h"
#include "engine/ui/widget.h"

namespace engine::ui {

// --- position ---

void PositionTweener::Fields(FieldSink& f) {
  RangeFields(f);
  f.Add("worldSpace", worldSpace);
}

// Reads in the space OnUpdate writes, so worldSpace has to be set before `from` is taken from
// here; a new tweener starts out local.
Vec3 PositionTweener::CurrentValue() const {
  return worldSpace ? GetTransform().Position() : GetTransform().LocalPosition();
}

void PositionTweener::OnUpdate(float value, bool) {
  const Vec3 p = ValueAt(value);
  if (worldSpace) GetTransform().SetPosition(p);
  else GetTransform().SetLocalPosition(p);
}

// --- scale ---

Vec3 ScaleTweener::CurrentValue() const { return GetTransform().LocalScale(); }

void ScaleTweener::OnUpdate(float value, bool) { GetTransform().SetLocalScale(ValueAt(value)); }

// --- colour targets ---

void ColorTarget::Find(SceneObject& object, bool alphaOnly) {
  m_found = true;
  m_widget = object.GetComponent<Widget>();
  if (m_widget) return;
  // Only an alpha tween may settle on a panel; a colour tween passes it by and looks for a
  // renderer.
  if (alphaOnly) {
    m_panel = object.GetComponent<Panel>();
    if (m_panel) return;
  }
  m_sprite = object.GetComponent<SpriteRenderer>();
  if (m_sprite) return;
  m_renderer = object.GetComponent<Renderer>();
}

Color ColorTarget::Get() const {
  if (Widget* w = m_widget.Get()) return w->color();
  if (Panel* p = m_panel.Get()) return Color::White().WithAlpha(p->alpha());
  if (SpriteRenderer* s = m_sprite.Get()) return s->color();
  if (Renderer* r = m_renderer.Get()) {
    // Reading uses the shared material, so asking for the colour does not request the renderer's
    // own copy as Set does.
    const MaterialRef m = r->sharedMaterial();
    return m != nullptr ? m->color() : Color::White();
  }
  return Color::White();
}

void ColorTarget::Set(Color color) {
  if (Widget* w = m_widget.Get()) w->SetColor(color);
  else if (Panel* p = m_panel.Get()) p->SetAlpha(color.a);
  else if (SpriteRenderer* s = m_sprite.Get()) s->SetColor(color);
  else if (Renderer* r = m_renderer.Get()) {
    if (MaterialRef m = r->material()) m->SetColor(color);   // the renderer's own copy
  }
}

float ColorTarget::GetAlpha() const { return Get().a; }

// For sprites and renderers the whole colour is read, given the new alpha and written back, which
// keeps red, green and blue.
void ColorTarget::SetAlpha(float alpha) {
  if (Widget* w = m_widget.Get()) w->SetAlpha(alpha);
  else if (Panel* p = m_panel.Get()) p->SetAlpha(alpha);
  else Set(Get().WithAlpha(alpha));
}

// --- alpha ---

void AlphaTweener::Awake() { m_target.Find(Object(), true); }

float AlphaTweener::CurrentValue() const {
  // Before Awake the target has not been looked up, so it is found here; m_target is mutable to
  // let a const method do this.
  if (!IsAwake()) m_target.Find(Object(), true);
  return m_target.GetAlpha();
}

void AlphaTweener::OnUpdate(float value, bool) { m_target.SetAlpha(ValueAt(value)); }

// --- colour ---

void ColorTweener::Awake() { m_target.Find(Object(), false); }

Color ColorTweener::CurrentValue() const {
  if (!IsAwake()) m_target.Find(Object(), false);
  return m_target.Get();
}

void ColorTweener::OnUpdate(float value, bool) {
  m_target.Set(ValueAt(value));
}

}  // namespace engine::ui
