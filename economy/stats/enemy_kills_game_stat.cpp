/*
 * Counts enemy hits and deaths heard on the event bus, per enemy id and in total. Start creates
 * the tallies and subscribes, each accepted event raises one id's count and its total and then
 * sends the full text to StatChanged, and Stop unsubscribes. The tallies outlive Stop, so the text
 * can still be read afterwards.
 */
#include "economy/stats/enemy_kills_game_stat.h"

#include "core/base/kinematics/real_time_text.h"
#include "engine/core/log/log.h"
#include "framework/events/event_bus.h"
#include "framework/events/game_events.h"

namespace game {

EnemyKillsGameStat::~EnemyKillsGameStat() {
  // The bus would skip a dead tally anyway; leaving keeps its lists short.
  if (m_running) Stop();
}

void EnemyKillsGameStat::Start() {
  if (m_running) {
    engine::Log::Warning(RealTimeText() + " EnemyKillsGameStat is already running.");
    return;
  }
  // Replaces a tally left from an earlier run with an empty one, before the listeners are added,
  // so the handlers find a map to count in.
  deathTally.emplace();
  hitTally.emplace();
  EventBus::instance().AddListener<EnemyDiedEvent>(*this, &EnemyKillsGameStat::OnEnemyDied);
  EventBus::instance().AddListener<EnemyHitEvent>(*this, &EnemyKillsGameStat::OnEnemyHit);
  m_running = true;
}

void EnemyKillsGameStat::Stop() {
  if (!m_running) {
    engine::Log::Warning(RealTimeText() + " Stopping EnemyKillsGameStat even though it was not running.");
  }
  EventBus::instance().RemoveListener<EnemyDiedEvent>(*this, &EnemyKillsGameStat::OnEnemyDied);
  EventBus::instance().RemoveListener<EnemyHitEvent>(*this, &EnemyKillsGameStat::OnEnemyHit);
  m_running = false;
}

void EnemyKillsGameStat::OnEnemyDied(const EnemyDiedEvent& e) {
  if (e.enemyId().empty()) {
    engine::Log::Warning(RealTimeText() + " Heard that a null or empty enemy id died. Weird.");
    return;
  }
  if (!deathTally) {
    engine::Log::Warning(RealTimeText() + " Listening to enemy kill events but no way to track it.");
    return;
  }
  // A first death inserts the id with 0 and raises it to 1. The total rises in the same step,
  // before listeners receive the text.
  ++(*deathTally)[e.enemyId()];
  ++m_totalDeaths;
  StatChanged.Invoke(statString());
}

void EnemyKillsGameStat::OnEnemyHit(const EnemyHitEvent& e) {
  if (e.enemyId().empty()) {
    engine::Log::Warning(RealTimeText() + " Heard that a null or empty enemy id was hit. Weird.");
    return;
  }
  if (!hitTally) {
    engine::Log::Warning(RealTimeText() + " Listening to enemy hit events but no way to track it.");
    return;
  }
  ++(*hitTally)[e.enemyId()];
  ++m_totalHits;
  StatChanged.Invoke(statString());
}

// Ids come out in the map's sorted order. An id "bat" with 3 hits and 1 kill gives the lines "bat
// hits: 3", "Total hits: 3", "bat kills: 1" and "Total kills: 1", with no newline after the last.
std::string EnemyKillsGameStat::statString() const {
  std::string text;
  if (hitTally) {
    for (const auto& [id, count] : *hitTally) text += id + " hits: " + std::to_string(count) + "\n";
  }
  text += "Total hits: " + std::to_string(m_totalHits) + "\n";
  if (deathTally) {
    for (const auto& [id, count] : *deathTally) text += id + " kills: " + std::to_string(count) + "\n";
  }
  text += "Total kills: " + std::to_string(m_totalDeaths);
  return text;
}

}  // namespace game
