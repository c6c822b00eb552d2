/*
 * Answers the HUD's questions by reading live game state on each call instead of caching numbers.
 * Health is looked up through the hero every time, while the inventory and the level statistics
 * are taken once, in the constructor, so a model has to be made after those exist. A missing
 * source gives zero, not an error.
 */
#include "menus/hud/gameplay_hud_model.h"

#include "core/base/item_ids.h"
#include "core/combat/health_controller.h"
#include "engine/core/log/log.h"
#include "framework/services/service_locator.h"
#include "world/level/level_data.h"
#include "world/progress/level_statistics.h"

namespace game {

GameplayHUDModel::GameplayHUDModel() {
  if (ServiceLocator* locator = ServiceLocator::Get()) m_inventory = locator->GetService<IInventoryService>();
  if (LevelStatistics* stats = LevelStatistics::instance()) m_levelStats = engine::Ref<LevelStatistics>(*stats);
}

float GameplayHUDModel::currentHealth() const {
  const HealthController* health = HeroHealthController();
  return health != nullptr ? health->currentHealth() : 0.0f;
}

float GameplayHUDModel::maxHealth() const {
  const HealthController* health = HeroHealthController();
  return health != nullptr ? health->maxHealth() : 0.0f;
}

int GameplayHUDModel::currentPixelQuantity() const {
  const IInventoryService* inventory = m_inventory.Get();
  return inventory != nullptr ? inventory->GetQuantity(ItemIds::COIN) : 0;
}

// The listener goes straight onto the statistics object's own list; without statistics nothing is
// added and no later call makes up for it.
void GameplayHUDModel::AddRescuedVillagerCountChangedListener(const CountListener& listener) {
  if (LevelStatistics* stats = m_levelStats.Get()) listener.AddTo(stats->RescuedVillagersChanged);
}

void GameplayHUDModel::RemoveRescuedVillagerCountChangedListener(const ListenerKey& key) {
  if (LevelStatistics* stats = m_levelStats.Get()) stats->RescuedVillagersChanged.RemoveLast(key);
}

int GameplayHUDModel::rescuedVillagers() const {
  LevelStatistics* stats = m_levelStats.Get();
  return stats != nullptr ? static_cast<int>(stats->GetFoundVillagers().size()) : 0;
}

// False for a town only. The fallback is true, so a counter that asks too early is shown even if
// the level turns out to be a town.
bool GameplayHUDModel::showVillagers() const {
  if (m_levelStats.Get() != nullptr) {
    if (const LevelData* level = LevelStatistics::currentLevel()) return !level->isTown();
  }
  engine::Log::Info("Showing villagers because we can't get current level data yet.");
  return true;
}

}  // namespace game
