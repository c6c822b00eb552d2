/*
 * Listens for room changes from Awake to OnDestroy and hands its object's pooled instance back to
 * the pool on each one.
 */
#include "core/base/pool/return_to_pool_on_room_change.h"

#include "core/base/pool/template_pool.h"
#include "engine/core/scene/scene_object.h"
#include "framework/events/event_bus.h"
#include "framework/events/game_events.h"

namespace game {

void ReturnToPoolOnRoomChange::Awake() {
  m_instance = engine::Ref<TemplatePoolable>(Object().GetComponent<TemplatePoolable>());
  EventBus::instance().AddListener<RoomChangeEvent>(*this, &ReturnToPoolOnRoomChange::HandleRoomChange);
}

void ReturnToPoolOnRoomChange::OnDestroy() {
  EventBus::instance().RemoveListener<RoomChangeEvent>(*this, &ReturnToPoolOnRoomChange::HandleRoomChange);
}

void ReturnToPoolOnRoomChange::HandleRoomChange(const RoomChangeEvent&) {
  // The listener stays registered while the object is inactive, so pooled instances receive the
  // event too and must skip it here.
  if (!Object().IsActiveInHierarchy()) return;
  TemplatePool::Return(m_instance.Get());
}

}  // namespace game
