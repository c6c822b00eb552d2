/*
 * Answers the pause menu's questions about the hero and the level by looking the values up at each
 * call. Only the level statistics are held, as a reference taken in the constructor; health,
 * inventory and music are fetched anew. A missing source gives a neutral answer: zero for health,
 * coins and villagers, false for music.
 */
#include "menus/pause/pause_model.h"

#include "core/base/i_inventory_service.h"
#include "core/base/item_ids.h"
#include "core/combat/health_controller.h"
#include "framework/services/service_locator.h"
#include "menus/hud/hero_health.h"
#include "presentation/audio/music_service.h"
#include "world/level/level_data.h"
#include "world/progress/level_statistics.h"

namespace game {

PauseModel::PauseModel() {
  // Without an instance at this moment the reference stays empty for the model's life, and
  // rescuedVillagers keeps returning 0.
  if (LevelStatistics* stats = LevelStatistics::instance()) m_levelStats = engine::Ref<LevelStatistics>(*stats);
}

float PauseModel::currentHealth() const {
  const HealthController* health = HeroHealthController();
  return health != nullptr ? health->currentHealth() : 0.0f;
}

float PauseModel::maxHealth() const {
  const HealthController* health = HeroHealthController();
  return health != nullptr ? health->maxHealth() : 0.0f;
}

int PauseModel::currentPixelQuantity() const {
  ServiceLocator* locator = ServiceLocator::Get();
  const IInventoryService* inventory = locator != nullptr ? locator->GetService<IInventoryService>().Get() : nullptr;
  return inventory != nullptr ? inventory->GetQuantity(ItemIds::COIN) : 0;
}

int PauseModel::rescuedVillagers() const {
  LevelStatistics* stats = m_levelStats.Get();
  return stats != nullptr ? static_cast<int>(stats->GetFoundVillagers().size()) : 0;
}

// Without statistics or a current level the villagers are shown; only a known town hides them.
bool PauseModel::showVillagers() const {
  if (m_levelStats.Get() == nullptr) return true;
  const LevelData* level = LevelStatistics::currentLevel();
  return level == nullptr || !level->isTown();
}

bool PauseModel::musicIsEnabled() const {
  ServiceLocator* locator = ServiceLocator::Get();
  const MusicService* music = locator != nullptr ? locator->GetService<MusicService>().Get() : nullptr;
  return music != nullptr && music->Enabled();
}

}  // namespace game
