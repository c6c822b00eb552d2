/*
 * Shows and hides a content panel through an animator bool. OnInit chooses the template, makes one
 * copy and hides it; from then on each use flips isShowing, and the hero leaving the trigger hides
 * the panel. Show and Hide both go through SetShowing, which keeps the flag and the animator in
 * step, while the content object itself stays active.
 */
#include "objects/pickups/sign_post.h"

#include "core/base/kinematics/real_time_text.h"
#include "core/contracts/i_quib.h"
#include "core/doodads/doodad_parameter_components.h"
#include "engine/core/data/instantiate.h"
#include "engine/core/log/log.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/reflect/ref_field_kinds.h"
#include "engine/core/scene/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/render/animator.h"
#include "presentation/audio/audio_manager.h"

namespace game {

void SignPost::Fields(engine::FieldSink& f) {
  InteractiveDoodad::Fields(f);
  f.Add("m_contentTemplate", m_contentTemplate);
  f.Add("m_contentPlacement", m_contentPlacement);
  f.Add("m_activateSfx", m_activateSfx);
}

std::optional<DoodadParameterTypes> SignPost::doodadParameterTypes() {
  // Adds the parameter that OnInit reads to the types the base declares.
  return DoodadParameters::CombineTypes(Doodad::doodadParameterTypes(),
                                        std::type_index(typeid(SceneObjectTemplateParameter)));
}

void SignPost::OnInit(const std::vector<DoodadParameters*>* parameters) {
  InteractiveDoodad::OnInit(parameters);
  if (const SceneObjectTemplateParameter* parameter = GetParameter<SceneObjectTemplateParameter>()) {
    // A placement's template replaces the one in the field, so this must come before the copy is
    // made. A parameter without a template leaves the field as it is.
    if (engine::SceneObject* content = parameter->sceneObjectTemplate()) m_contentTemplate = engine::Ref<engine::SceneObject>(*content);
  }
  // A room activated again keeps the content it made the first time instead of stacking a second copy.
  if (m_contentTemplate && contentInstance.Get() == nullptr) {
    engine::SceneObject* placement = m_contentPlacement.Get();
    if (placement == nullptr) placement = &Object();
    if (engine::SceneObject* content = engine::Instantiate(m_contentTemplate.Get(), placement)) {
      content->SetActive(true);
      // Position, rotation and scale are reset so that the content sits exactly on its placement,
      // whatever offset the template had.
      content->GetTransform().SetLocalPosition({0, 0, 0});
      content->GetTransform().SetLocalRotation(engine::Quat::Identity());
      content->GetTransform().SetLocalScale({1, 1, 1});
      contentInstance = engine::Ref<engine::SceneObject>(*content);
    }
  }
  // Runs for kept content too, so a room activated again starts with the sign hidden.
  Hide();
}

void SignPost::OnInteract() {
  // The sound belongs to showing: a use that hides the panel returns before it.
  if (isShowing) {
    Hide();
    return;
  }
  PlaySfx();
  Show();
}

void SignPost::OnTriggerExit(engine::Collider& other) {
  if (other.Object().GetComponent<IQuib>() != nullptr) Hide();
}

void SignPost::PlaySfx() {
  if (m_activateSfx) {
    AudioManager::PlayOneShot(m_activateSfx);
  } else {
    engine::Log::Warning(RealTimeText() + " SignPost do not have a sound effect assigned.", &Object());
  }
}

void SignPost::Show() { SetShowing(true); }
void SignPost::Hide() { SetShowing(false); }

void SignPost::SetShowing(bool showing) {
  // The flag changes even when there is no content or animator, so uses still alternate between
  // showing and hiding.
  isShowing = showing;
  if (engine::Animator* animator = contentAnimator()) animator->SetBool("isOn", showing);
}

engine::Animator* SignPost::contentAnimator() const {
  engine::SceneObject* content = contentInstance.Get();
  return content != nullptr ? content->GetComponent<engine::Animator>() : nullptr;
}

}  // namespace game
