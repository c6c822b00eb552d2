#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "economy/stats/game_stat_interface.h"

namespace game {

class QuibDeathEvent;

/// The hero's deaths by the room he died in while running.
class QuibDeathsGameStat final : public GameStatInterface {
public:
  ~QuibDeathsGameStat() override;

  /// Empties the tally and starts listening; a second Start is logged and ignored.
  void Start() override;
  /// Stops listening; stopping a tally that is not running is logged.
  void Stop() override;
  /// Each room with its deaths, then the total.
  std::string statString() const override;

  std::optional<std::map<std::string, std::int32_t>> deadlyRooms;   // the room's text form -> deaths

private:
  void OnQuibDeath(const QuibDeathEvent& e);

  std::int32_t m_totalDeaths = 0;
  bool m_running = false;
};

}  // namespace game
