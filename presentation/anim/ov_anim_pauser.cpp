#include "presentation/anim/ov_anim_pauser.h"

#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "framework/events/event_bus.h"
#include "framework/events/pause_event.h"
#include "presentation/anim/ov_anim.h"

namespace game {

void OvAnimPauser::Fields(engine::FieldSink& f) { f.Add("m_pausesWithQuib", m_pausesWithQuib); }

void OvAnimPauser::Awake() {
  if (m_pausesWithQuib) m_pausesWithQuibValue = true;
  m_anim = GetComponent<OvAnim>();
  if (!m_anim) engine::Destroy(this);
}

void OvAnimPauser::OnEnable() {
  EventBus::instance().AddListener<PauseEvent>(*this, &OvAnimPauser::HandlePauseEvent);
  m_listening = true;
}

void OvAnimPauser::OnDisable() {
  if (m_listening) EventBus::instance().RemoveListener<PauseEvent>(*this, &OvAnimPauser::HandlePauseEvent);
  m_listening = false;
}

void OvAnimPauser::HandlePauseEvent(const PauseEvent& e) {
  OvAnim* anim = m_anim.Get();
  if (anim == nullptr) return;
  anim->Pause(e.paused() && (!m_pausesWithQuibValue || e.pauseQuib()));
}

}  // namespace game
