/*
 * Waits for one event id and then places a template at its own position. Start registers the
 * listener, and OnIdEvent ignores other ids, stops listening, makes the copy and the optional
 * effect, and starts the routine that removes this object. The m_listening flag pairs each
 * registration with one removal, whether that comes from the event or from OnDestroy.
 */
#include "objects/placement/on_event_trigger_template_placement.h"

#include "engine/core/data/instantiate.h"
#include "engine/core/log/format.h"
#include "engine/core/log/log.h"
#include "engine/core/reflect/asset_field_kind.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/time/time.h"
#include "framework/events/event_bus.h"
#include "framework/events/id_event.h"
#include "presentation/anim/anim.h"

namespace game {

void OnEventTriggerTemplatePlacement::Fields(engine::FieldSink& f) {
  f.Add("m_placeOnThisEventId", m_placeOnThisEventId);
  f.Add("m_templateToPlace", m_templateToPlace);
  f.Add("m_appearEffectTemplate", m_appearEffectTemplate);
}

void OnEventTriggerTemplatePlacement::Start() {
  if (m_listening) return;
  EventBus::instance().AddListener<IdEvent>(*this, &OnEventTriggerTemplatePlacement::OnIdEvent);
  m_listening = true;
}

void OnEventTriggerTemplatePlacement::StopListening() {
  if (!m_listening) return;
  EventBus::instance().RemoveListener<IdEvent>(*this, &OnEventTriggerTemplatePlacement::OnIdEvent);
  m_listening = false;
}

// Without this the event bus would keep a listener on a destroyed component when the awaited id
// never came.
void OnEventTriggerTemplatePlacement::OnDestroy() { StopListening(); }

void OnEventTriggerTemplatePlacement::OnIdEvent(const IdEvent& e) {
  if (m_placed || e.eventId() != m_placeOnThisEventId) return;
  // Set before anything is created, so a matching event raised during the placement cannot place a
  // second copy.
  m_placed = true;
  StopListening();
  // The copies become siblings of this object, not children, so they remain when it is destroyed.
  engine::Transform* parent = GetTransform().Parent();
  if (engine::SceneObject* copy = engine::Instantiate(m_templateToPlace, GetTransform().Position(), GetTransform().Rotation())) {
    copy->GetTransform().SetParent(parent, true);
    copy->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
  }
  if (m_appearEffectTemplate) {
    engine::SceneObject* effect =
        engine::Instantiate(m_appearEffectTemplate, GetTransform().Position(), GetTransform().Rotation());
    if (effect != nullptr) {
      engine::Log::Info("[" + engine::FormatFloat(engine::Time::time()) + "] appearEffect: " + effect->Name());
      effect->GetTransform().SetParent(parent, true);
      effect->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
      // Only the effect takes over this object's layer; the placed copy keeps the layers of its
      // template.
      effect->SetLayerRecursively(Object().Layer());
      if (Anim* anim = effect->GetComponent<Anim>()) anim->Play();
    }
  }
  // Reached even when a template produced nothing, so the object goes after the event in either
  // case.
  StartRoutine(DestroyLater());
}

engine::Routine OnEventTriggerTemplatePlacement::DestroyLater() {
  co_await engine::Seconds(SELF_DESTRUCT_DELAY);
  engine::Destroy(Object());
}

}  // namespace game
