/*
 * Runs a single loading overlay whose animation, panel and scrim are faded together by setting
 * their alphas. Awake claims the per-engine instance slot and places one randomly chosen
 * animation, transparent until it is needed. Display then switches between showing at once and
 * starting HideLater, with m_currentlyLoading holding the last request rather than what is on
 * screen.
 */
#include "presentation/ui/loading_display.h"

#include "core/base/layers/quib_layers.h"
#include "engine/core/engine.h"
#include "engine/core/log/log.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/reflect/ref_field_kinds.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/util/random.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "engine/ui/panel.h"
#include "presentation/anim/ov_anim.h"
#include "presentation/anim/ov_bone_anim.h"

namespace game {

namespace {

/// The one display, per engine.
struct LoadingDisplayState {
  engine::Ref<LoadingDisplay> instance;
};

LoadingDisplayState* State() {
  engine::Engine* e = engine::Engine::CurrentOrNull();
  // Without a current engine there is nowhere to keep the instance: instance() then gives null and
  // SetInstance does nothing.
  return e != nullptr ? &e->Service<LoadingDisplayState>() : nullptr;
}

}  // namespace

void LoadingDisplay::Fields(engine::FieldSink& f) {
  f.Add("m_loadingTemplates", m_loadingTemplates);
  f.Add("m_animParent", m_animParent);
  f.Add("m_scrimRenderer", m_scrimRenderer);
}

LoadingDisplay* LoadingDisplay::instance() {
  LoadingDisplayState* s = State();
  return s != nullptr ? s->instance.Get() : nullptr;
}

void LoadingDisplay::SetInstance(LoadingDisplay* display) {
  if (LoadingDisplayState* s = State()) s->instance = display;
}

void LoadingDisplay::Awake() {
  LoadingDisplay* existing = instance();
  // A later display leaves before it touches the slot or places an animation, so the first one
  // stays in charge.
  if (existing != nullptr && existing != this) {
    engine::Destroy(Object());
    return;
  }
  SetInstance(this);
  Object().MarkPersistent();
  m_panel = GetComponent<engine::ui::Panel>();
  if (!m_currentInstance) PlaceAnimation();
}

void LoadingDisplay::PlaceAnimation() {
  if (m_loadingTemplates.empty()) {
    // The overlay still darkens the screen; it only has nobody running.
    engine::Log::Warning(Name() + ": LoadingDisplay has no loading templates; showing no animation", &Object());
    return;
  }
  engine::Random& random = engine::Engine::Current().Service<engine::Random>();
  OvAnim* chosen = m_loadingTemplates[random.Range(0, int(m_loadingTemplates.size()))].Get();
  engine::SceneObject* parent = m_animParent.Get();
  Anim* placed = OvAnim::InstantiateAnim(chosen, parent != nullptr ? &parent->GetTransform() : nullptr);
  OvAnim* anim = dynamic_cast<OvAnim*>(placed);
  // With no animation placed, m_currentInstance stays empty, and Display and HideLater skip the
  // character but still fade the panel and scrim.
  if (anim == nullptr) return;
  m_currentInstance = anim;
  anim->SetAlpha(0.0f);
  const engine::ShaderRef shader = engine::Shader::Find("OVK/Particles/Alpha Blended");
  // Private copies, so the overlay's fades reach no other animation drawn with the same materials.
  // The particle shader's tint defaults to half grey at half alpha, which drew the runner dimmed: a white
  // tint shows him as he is, and the animation's fades still write its alpha.
  for (const engine::MaterialRef& material : OvBoneAnim::ReplaceMaterials(anim)) {
    // If the shader is not found, the materials keep the shader and tint they came with.
    if (material == nullptr || shader == nullptr) continue;
    material->SetShader(shader);
    material->SetColor("_TintColor", engine::Color::White());
  }
  // The placed objects take the overlay's layer in place of the one their template had.
  QuibLayers::SetAllChildrenToLayer(&anim->GetTransform(), Object().Layer());
}

Anim* LoadingDisplay::currentAnimation() const { return m_currentInstance.Get(); }

void LoadingDisplay::SetScrimAlpha(float alpha) {
  engine::Renderer* scrim = m_scrimRenderer.Get();
  if (scrim == nullptr) return;
  const engine::MaterialRef material = scrim->material();
  if (material != nullptr) material->SetColor(material->color().WithAlpha(alpha));
}

void LoadingDisplay::Display(bool show) {
  if (show == m_currentlyLoading) return;
  m_currentlyLoading = show;
  // This must come before HideLater is started, or it would stop that one too. A hide at 10.0 s
  // followed by a show at 10.3 s ends the wait due at 10.5 s, so the overlay stays up.
  StopAllRoutines();   // a show cancels a pending hide
  if (!show) {
    StartRoutine(HideLater());
    return;
  }
  if (OvAnim* anim = m_currentInstance.Get()) {
    anim->SetAlpha(1.0f);
    anim->Play("run");
  }
  if (engine::ui::Panel* panel = m_panel.Get()) panel->SetAlpha(1.0f);
  SetScrimAlpha(1.0f);
}

engine::Routine LoadingDisplay::HideLater() {
  co_await engine::Seconds(HIDE_DELAY);
  // The references are read only after the wait, since the animation or panel may be gone by then.
  if (OvAnim* anim = m_currentInstance.Get()) {
    anim->SetAlpha(0.0f);
    anim->Stop();
  }
  if (engine::ui::Panel* panel = m_panel.Get()) panel->SetAlpha(0.0f);
  SetScrimAlpha(0.0f);
}

}  // namespace game
