#pragma once

#include "core/base/i_save_service.h"
#include "engine/core/scene/component.h"
#include "framework/services/service_ref.h"

namespace game {

class LevelEndReachedEvent;
class QuibDeathEvent;
class QuibKilledEnemyEvent;

/// Adds the gameplay scene's play to the slot's running totals (GameStats): game time each frame (paused
/// time does not count), hero deaths, enemies killed and, at the level's end, the coins collected in it.
/// The totals reach the file at the next save point.
class GameStatTracker final : public engine::Component {
public:
  /// Takes the save service; without one nothing is counted.
  void Start() override;
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;

private:
  GameStats* stats() const;
  void OnQuibDeath(const QuibDeathEvent& e);
  void OnQuibKilledEnemy(const QuibKilledEnemyEvent& e);
  void OnLevelEndReached(const LevelEndReachedEvent& e);

  ServiceRef<ISaveService> m_saveService;
  bool m_warnedNoStatistics = false;
};

}  // namespace game
