#pragma once

#include <array>

#include "core/base/i_save_service.h"
#include "economy/saved_doodad_history_data.h"
#include "engine/core/scene/component.h"
#include "framework/services/auto_init_service.h"
#include "world/progress/key_action_data.h"
#include "world/progress/saved_level_records.h"

namespace game {

/// The player's progress for the current save slot, reached through the service locator as ISaveService.
/// For now it holds the slot's records in memory only (the use history of level objects, the hero's form,
/// the level being played, the running totals, the level records and the key flags), as a new save has
/// them; Save writes nothing, and Load, with no slot file to read yet, puts every record back to a new
/// save's. The slot file comes with the save slots.
class SaveService final : public engine::Component, public ISaveService, public AutoInitService {
public:
  /// The start-up initialisation: loads the current slot.
  void InitService(ServiceLocator& serviceLocator) override;
  /// Reads the current slot: with no slot file yet, every record goes back to a new save's (the inventory's
  /// counts are the inventory's and stay). The records keep their addresses, so references stay good.
  void Load() override;

  DoodadHistoryData& doodadHistory() override { return m_doodadHistory; }
  QuibData& quibData() override { return m_quibData; }
  CurrentLevelData& levelData() override { return m_levelData; }
  GameStats& gameStats() override { return m_gameStats; }
  /// Writes the current slot: nothing is written yet, the records stay in memory until the slot file
  /// exists.
  void Save() override;
  ISaveable* FindSavedData(std::type_index type, bool (*isA)(ISaveable&)) override;

  SavedLevelRecords& levelRecords() { return m_levelRecords; }
  KeyActionData& keyActionData() { return m_keyActionData; }

private:
  SavedDoodadHistoryData m_doodadHistory;
  QuibData m_quibData;
  CurrentLevelData m_levelData;
  GameStats m_gameStats;
  SavedLevelRecords m_levelRecords;
  KeyActionData m_keyActionData;
  bool m_reportedNoSlotFile = false;
};

}  // namespace game
