/*
 * Links the map to the save and the inventory through pointers borrowed when the model is made. A
 * choice of level is written into the save's own data first and then announced, so listeners read
 * the new id.
 */
#include "menus/map/map_model.h"

#include "core/base/i_inventory_service.h"
#include "core/base/i_save_service.h"
#include "core/base/item_ids.h"
#include "framework/places/app_controller.h"
#include "framework/places/pixel_places.h"
#include "framework/services/service_locator.h"
#include "menus/map/map_icon.h"

namespace game {

MapModel::MapModel() {
  // The save and the inventory may each be absent: the pointers they would fill stay null, and the
  // methods below test them before use.
  ServiceLocator* locator = ServiceLocator::Get();
  if (locator == nullptr) return;
  if (ISaveService* save = locator->GetService<ISaveService>().Get()) {
    quibData = &save->quibData();
    levelData = &save->levelData();
  }
  inventory = locator->GetService<IInventoryService>().Get();
}

void MapModel::SetCurrentLevel(MapIcon& icon) {
  if (levelData != nullptr) levelData->currentLevelId = icon.levelId();
  LevelChanged.Invoke(icon);
}

void MapModel::RaiseLevelChangedEvent(MapIcon& icon) { LevelChanged.Invoke(icon); }

void MapModel::LoadLevel(const std::string& levelId) {
  if (levelData != nullptr) levelData->currentLevelId = levelId;
  AppController::GoToPlaceAsync(PixelPlaces::GAMEPLAY());
}

int MapModel::quibLevel() const { return quibData != nullptr ? quibData->level : 1; }

int MapModel::currentPixelQuantity() const {
  return inventory != nullptr ? inventory->GetQuantity(ItemIds::COIN) : 0;
}

}  // namespace game
