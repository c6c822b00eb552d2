/*
 * Drives the second screen's HUD from the map presenter's events. Enabling it sets the bars,
 * subscribes to the presenter and fills in hearts and coins; after that only the zone name
 * changes, once for each playable level reached. Disabling it undoes the subscription.
 */
#include "menus/map/gamepad_map_hud.h"

#include "core/base/find_in_scenes.h"
#include "core/base/i_inventory_service.h"
#include "core/base/item_ids.h"
#include "engine/core/reflect/field_sink.h"
#include "framework/services/service_locator.h"
#include "menus/hud/villager_counter.h"
#include "menus/map/map_icon.h"
#include "menus/map/map_presenter.h"

namespace game {

void GamepadMapHud::Fields(engine::FieldSink& f) {
  BaseMapHud::Fields(f);
  f.Add("m_mapPresenter", m_mapPresenter);
}

// The inventory is looked up anew on each call, and a missing locator or service counts as no
// coins.
int GamepadMapHud::pixelQuantity() {
  ServiceLocator* locator = ServiceLocator::Get();
  IInventoryService* inventory = locator != nullptr ? locator->GetService<IInventoryService>().Get() : nullptr;
  return inventory != nullptr ? inventory->GetQuantity(ItemIds::COIN) : 0;
}

void GamepadMapHud::OnEnable() {
  SetTopBarVisible(true);
  SetBottomButtonsVisible(false);
  MapPresenter* presenter = FindInScenes<MapPresenter>(m_mapPresenter);
  if (presenter != nullptr) {
    presenter->ReachedPlayableLevel.Add(*this, &GamepadMapHud::HandleReachedPlayableLevel);
    // Remembers the presenter actually subscribed to, so `OnDisable` removes the handler from that
    // one even if `m_mapPresenter` has changed since.
    m_subscribed = presenter;
  }
  Init(presenter != nullptr ? presenter->heartQuantity() : 0, pixelQuantity());
  if (VillagerCounter* counter = m_villagerCounter.Get()) counter->Hide(true);
}

void GamepadMapHud::OnDisable() {
  if (MapPresenter* presenter = m_subscribed.Get())
    presenter->ReachedPlayableLevel.Remove(*this, &GamepadMapHud::HandleReachedPlayableLevel);
  m_subscribed = nullptr;
}

void GamepadMapHud::HandleReachedPlayableLevel(MapIcon& icon) { Display(WorldTypeHelper::GetName(icon.world())); }

}  // namespace game
