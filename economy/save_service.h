#pragma once

#include "core/base/i_save_service.h"
#include "economy/saved_doodad_history_data.h"
#include "engine/core/scene/component.h"
#include "framework/services/auto_init_service.h"

namespace game {

/// The player's progress for the current save slot, reached through the service locator as ISaveService.
/// For now it holds the slot's records in memory only (the use history of level objects, the hero's form,
/// the level being played, the running totals), as a new save has them; Save writes nothing, and the slot
/// file and loading a slot come with the save slots.
class SaveService final : public engine::Component, public ISaveService, public AutoInitService {
public:
  /// The start-up initialisation: loads the current slot.
  void InitService(ServiceLocator& serviceLocator) override;
  /// Loads the current slot (nothing to load yet).
  void Load();

  DoodadHistoryData& doodadHistory() override { return m_doodadHistory; }
  QuibData& quibData() override { return m_quibData; }
  CurrentLevelData& levelData() override { return m_levelData; }
  GameStats& gameStats() override { return m_gameStats; }
  /// Writes the current slot: nothing is written yet, the records stay in memory until the slot file
  /// exists.
  void Save() override;

private:
  SavedDoodadHistoryData m_doodadHistory;
  QuibData m_quibData;
  CurrentLevelData m_levelData;
  GameStats m_gameStats;
};

}  // namespace game
