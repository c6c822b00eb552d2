#include "economy/save_service.h"

#include "engine/core/log/log.h"

namespace game {

void SaveService::InitService(ServiceLocator& /*serviceLocator*/) { Load(); }

void SaveService::Load() {
  if (!m_reportedNoSlotFile) {
    engine::Log::Info("SaveService: no slot file exists yet; the slot is a new save");
    m_reportedNoSlotFile = true;
  }
  // Assigned in place: the hero's stats and other readers keep references to the records.
  m_doodadHistory = SavedDoodadHistoryData();
  m_quibData = QuibData();
  m_levelData = CurrentLevelData();
  m_gameStats = GameStats();
  m_levelRecords = SavedLevelRecords();
  m_keyActionData = KeyActionData();
}

void SaveService::Save() {}

ISaveable* SaveService::FindSavedData(std::type_index type, bool (*isA)(ISaveable&)) {
  const std::array<ISaveable*, 2> records{&m_levelRecords, &m_keyActionData};
  return FindSaveable(records, type, isA);
}

}  // namespace game
