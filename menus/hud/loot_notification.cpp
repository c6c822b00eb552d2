#include "menus/hud/loot_notification.h"

#include "engine/core/scene/scene_object.h"
#include "framework/events/event_bus.h"
#include "framework/events/game_events.h"
#include "presentation/ui/ov_ui_txt.h"

namespace game {

void LootNotification::Start() {
  m_lootText = engine::Ref<OvUITxt>(Object().GetComponent<OvUITxt>());
  if (m_listening) return;
  EventBus::instance().AddListener<InventoryEvent>(*this, &LootNotification::OnInventoryChanged);
  m_listening = true;
}

// Leaves the bus with its object: a label of a scene long gone must not hear the next item.
void LootNotification::OnDestroy() {
  if (m_listening) EventBus::instance().RemoveListener<InventoryEvent>(*this, &LootNotification::OnInventoryChanged);
  m_listening = false;
}

void LootNotification::OnInventoryChanged(const InventoryEvent& e) {
  if (e.newQuantity() <= e.oldQuantity()) return;
  if (OvUITxt* text = m_lootText.Get()) text->SetText(e.itemId());
}

}  // namespace game
