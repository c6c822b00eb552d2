#include "economy/items/consumable.h"

#include <algorithm>

#include "core/base/i_gameplay_manager.h"
#include "core/base/i_save_service.h"
#include "core/combat/health_controller.h"
#include "economy/items/item_database.h"
#include "economy/items/item_factory.h"
#include "economy/items/quib_health.h"
#include "engine/ui/strings.h"
#include "framework/services/service_locator.h"
#include "world/game_data_service.h"
#include "world/level/level_database.h"
#include "world/progress/level_statistics.h"

namespace game {

namespace {

bool IsPotion(std::string_view id) {
  return id == Consumable::HealthPotion || id == Consumable::HyperPotion || id == Consumable::AutoPotion;
}

bool IsLevelTool(std::string_view id) {
  return id == Consumable::BitForce || id == Consumable::FireOrbs || id == Consumable::TreasureDetector ||
         id == Consumable::VillagerDetector;
}

}  // namespace

std::vector<std::string> Consumable::AllConsumableIds() {
  ItemDatabase* database = ItemFactory::itemDatabase();
  return database != nullptr ? database->consumableDatabase().Keys() : std::vector<std::string>();
}

bool Consumable::IsConsumable(std::string_view id) {
  const std::vector<std::string> ids = AllConsumableIds();
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

bool Consumable::IsNonHeartContainterConsumable(std::string_view id) {
  if (id.empty() || ItemIds::IsHeartContainer(id)) return false;
  return IsConsumable(id);
}

bool Consumable::InTown() {
  if (LevelStatistics::instance() != nullptr) {
    const LevelData* level = LevelStatistics::currentLevel();
    return level != nullptr && level->isTown();
  }
  ServiceLocator* locator = ServiceLocator::Get();
  if (locator == nullptr) return false;
  ISaveService* save = locator->GetService<ISaveService>().Get();
  const GameDataService* data = locator->GetService<GameDataService>().Get();
  LevelDatabase* table = data != nullptr ? data->levelDatabase() : nullptr;
  if (save == nullptr || table == nullptr) return false;
  // An unknown current level is reported when the gameplay scene starts; here it simply is no town.
  const LevelData* level = table->GetLevelData(save->levelData().currentLevelId);
  return level != nullptr && level->isTown();
}

bool Consumable::CurrentlyUsable(std::string_view id, std::string& error) {
  error.clear();
  if (!IsPotion(id) && !IsLevelTool(id)) return false;
  // Outside a running level there is nothing to use them on, and no level data to judge by.
  if (!IGameplayManager::instance()) {
    error = engine::ui::Strings::Get("ItemShopUnusableInTown");
    return false;
  }
  if (IsLevelTool(id)) {
    error = engine::ui::Strings::Get("ItemShopUnusableInTown");
    return !InTown();
  }
  const HealthController* health = QuibHealth();
  const bool fullHealth = health != nullptr && health->currentHealth() == health->maxHealth();
  if (fullHealth) error = engine::ui::Strings::Get("ItemShopFullHealth");
  if (InTown()) {
    error = engine::ui::Strings::Get("ItemShopUnusableInTown");
    return false;
  }
  return !fullHealth;
}

}  // namespace game
