/*
 * Feeds running totals owned by the save service, from the frame update and from three bus events.
 * Every path asks stats() for the totals at the moment of use and does nothing when there are
 * none, so this component holds no counts of its own. Listening follows the component's enabled
 * state.
 */
#include "economy/stats/game_stat_tracker.h"

#include "core/base/game_time.h"
#include "engine/core/log/log.h"
#include "framework/events/event_bus.h"
#include "framework/events/game_events.h"
#include "framework/services/service_locator.h"
#include "world/progress/level_statistics.h"

namespace game {

void GameStatTracker::Start() {
  if (ServiceLocator* locator = ServiceLocator::Get()) m_saveService = locator->GetService<ISaveService>();
}

// Null until Start has obtained the service, or whenever the reference yields none; each caller
// must check.
GameStats* GameStatTracker::stats() const {
  ISaveService* save = m_saveService.Get();
  return save != nullptr ? &save->gameStats() : nullptr;
}

void GameStatTracker::Update() {
  // The game clock stands still while paused, so pauses add nothing.
  if (GameStats* totals = stats()) totals->timeSpent += GameTime::deltaTime();
}

void GameStatTracker::OnEnable() {
  EventBus& bus = EventBus::instance();
  bus.AddListener<QuibDeathEvent>(*this, &GameStatTracker::OnQuibDeath);
  bus.AddListener<QuibKilledEnemyEvent>(*this, &GameStatTracker::OnQuibKilledEnemy);
  bus.AddListener<LevelEndReachedEvent>(*this, &GameStatTracker::OnLevelEndReached);
}

// Mirrors OnEnable listener for listener. An event added there needs its removal here, since the
// bus keeps duplicates and a second enabling would count it twice.
void GameStatTracker::OnDisable() {
  EventBus& bus = EventBus::instance();
  bus.RemoveListener<QuibDeathEvent>(*this, &GameStatTracker::OnQuibDeath);
  bus.RemoveListener<QuibKilledEnemyEvent>(*this, &GameStatTracker::OnQuibKilledEnemy);
  bus.RemoveListener<LevelEndReachedEvent>(*this, &GameStatTracker::OnLevelEndReached);
}

void GameStatTracker::OnQuibDeath(const QuibDeathEvent& /*e*/) {
  if (GameStats* totals = stats()) ++totals->deathCount;
}

void GameStatTracker::OnQuibKilledEnemy(const QuibKilledEnemyEvent& /*e*/) {
  if (GameStats* totals = stats()) ++totals->enemiesKilled;
}

void GameStatTracker::OnLevelEndReached(const LevelEndReachedEvent& /*e*/) {
  GameStats* totals = stats();
  if (totals == nullptr) return;
  LevelStatistics* statistics = LevelStatistics::instance();
  if (statistics == nullptr) {
    // The flag limits the warning to once per component, however many level ends find no
    // statistics.
    if (!m_warnedNoStatistics) {
      engine::Log::Warning("GameStatTracker found no LevelStatistics; no coins counted for this level.", &Object());
    }
    m_warnedNoStatistics = true;
    return;
  }
  // Coins are added in one sum at the level's end, so those of a level left earlier do not reach
  // the totals through here.
  totals->pixelsCollected += statistics->pixelsCollectedThisLevel();
}

}  // namespace game
