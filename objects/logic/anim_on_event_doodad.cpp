/*
 * Turns the first awaited id into a single play of a clip on art that the object makes for itself.
 * Initialisation reads the parameters, creates the art and may start an idle clip; after that the
 * object reacts to ids passed on by its base class and to pause events.
 */
#include "objects/logic/anim_on_event_doodad.h"

#include <typeindex>

#include "core/doodads/doodad_parameter_components.h"
#include "engine/core/scene/scene_object.h"
#include "framework/events/event_bus.h"
#include "framework/events/pause_event.h"
#include "presentation/anim/ov_anim.h"

namespace game {

std::optional<DoodadParameterTypes> AnimOnEventDoodad::doodadParameterTypes() {
  auto types = DoodadParameters::CombineTypes(WaitForEventIdDoodad::doodadParameterTypes(),
                                              std::type_index(typeid(AnimTemplateParameter)));
  return DoodadParameters::CombineTypes(types, std::type_index(typeid(ClipNameParameter)));
}

void AnimOnEventDoodad::OnInit(const std::vector<DoodadParameters*>* parameters) {
  WaitForEventIdDoodad::OnInit(parameters);
  if (const AnimTemplateParameter* p = GetParameter<AnimTemplateParameter>()) {
    m_animTemplate = engine::Ref<OvAnim>(p->animTemplate());
    m_animParent = engine::Ref<engine::SceneObject>(p->animParent());
  }
  // A repeated initialisation keeps living art instead of stacking a second copy on it.
  if (OvAnim* templ = m_animTemplate.Get(); templ != nullptr && !m_anim) {
    engine::SceneObject* parent = m_animParent.Get();
    m_anim = engine::Ref<OvAnim>(
        dynamic_cast<OvAnim*>(InstantiateAnim(templ, parent != nullptr ? &parent->GetTransform() : nullptr)));
  }
  if (const ClipNameParameter* p = GetParameter<ClipNameParameter>()) {
    clipName = p->clipName();
    startClipName = p->startClipName();
  }
  // The flag allows one subscription however often OnInit runs, and OnDestroy relies on it to
  // remove just what was added.
  if (!m_pauseListening) EventBus::instance().AddListener<PauseEvent>(*this, &AnimOnEventDoodad::OnPause);
  m_pauseListening = true;
  if (OvAnim* a = m_anim.Get(); a != nullptr && !startClipName.empty()) a->Play(startClipName);
}

void AnimOnEventDoodad::OnDestroy() {
  if (m_pauseListening) EventBus::instance().RemoveListener<PauseEvent>(*this, &AnimOnEventDoodad::OnPause);
  m_pauseListening = false;
}

void AnimOnEventDoodad::OnEventId(const std::string& /*eventIdThatJustWentOff*/) {
  if (m_played) return;
  if (OvAnim* a = m_anim.Get()) a->Play(clipName);
  // Set even when there is no art, so the first id uses up the single play either way.
  m_played = true;
}

void AnimOnEventDoodad::OnPause(const PauseEvent& e) {
  if (OvAnim* a = m_anim.Get()) a->Pause(e.paused());
}

}  // namespace game
