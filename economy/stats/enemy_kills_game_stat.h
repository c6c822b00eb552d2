#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "economy/stats/game_stat_interface.h"

namespace game {

class EnemyDiedEvent;
class EnemyHitEvent;

/// Hits and kills by enemy id while running.
class EnemyKillsGameStat final : public GameStatInterface {
public:
  ~EnemyKillsGameStat() override;

  /// Empties the tallies and starts listening; a second Start is logged and ignored.
  void Start() override;
  /// Stops listening; stopping a tally that is not running is logged.
  void Stop() override;
  /// Each hit id with its count, the total hits, each killed id with its count, the total kills.
  std::string statString() const override;

  std::optional<std::map<std::string, std::int32_t>> deathTally;
  std::optional<std::map<std::string, std::int32_t>> hitTally;

private:
  void OnEnemyDied(const EnemyDiedEvent& e);
  void OnEnemyHit(const EnemyHitEvent& e);

  std::int32_t m_totalDeaths = 0;
  std::int32_t m_totalHits = 0;
  bool m_running = false;
};

}  // namespace game
