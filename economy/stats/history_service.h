#pragma once

#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "core/base/i_history_service.h"
#include "core/base/i_saveable.h"
#include "engine/core/scene/component.h"
#include "framework/events/game_events.h"
#include "framework/services/auto_init_service.h"

namespace game {

/// Play history, reached through the service locator as IHistoryService: a cache of the times treasure
/// chests were opened, by chest id. Nothing fills the cache yet, so it is always empty; each hero death
/// reloads it (empties it), and saving an empty cache only clears the stored key. When initialised it
/// listens to the hero's death, once however often it is initialised.
class HistoryService final : public engine::Component, public IHistoryService, public ISaveable,
                             public AutoInitService {
public:
  /// The preference key the chest times would be stored under.
  static constexpr const char* CHEST_TIMES_KEY = "ChestChestChestTimes";

  void InitService(ServiceLocator& serviceLocator) override;
  void OnDestroy() override;

  /// Empties the cache.
  void LoadChestTimes();
  void Load() { LoadChestTimes(); }
  /// An empty cache deletes the stored key; a filled one is not stored (logged): no format for it exists.
  void Save();
  std::map<std::string, std::string>& cachedTreasureChestTimes() { return m_cachedTreasureChestTimes; }

  /// The service has no slot-file form: both only say so.
  nlohmann::json GetSaveData() const;
  void LoadData(const nlohmann::json& given) const;

private:
  void OnQuibDeath(const QuibDeathEvent& e);

  std::map<std::string, std::string> m_cachedTreasureChestTimes;   // chest id -> date and time opened
  bool m_listening = false;
};

}  // namespace game
