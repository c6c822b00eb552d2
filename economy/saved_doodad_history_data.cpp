/*
 * Stores one record per object id in a hash map: a use creates or refreshes it, and the queries
 * never add one.
 */
#include "economy/saved_doodad_history_data.h"

#include "engine/core/time/time.h"

namespace game {

void SavedDoodadHistoryData::RecordUse(const std::string& id) {
  DoodadData& data = m_doodadHistory[id];
  data.hasBeenUsedAtLeastOnce = true;
  data.timeLastUsed = engine::Time::NowTicks();
}

bool SavedDoodadHistoryData::HasBeenUsed(const std::string& id) const {
  const auto it = m_doodadHistory.find(id);
  return it != m_doodadHistory.end() && it->second.hasBeenUsedAtLeastOnce;
}

std::optional<std::int64_t> SavedDoodadHistoryData::GetLastUseTime(const std::string& id) const {
  if (!HasBeenUsed(id)) return std::nullopt;
  // The check above has already found the id, so at() cannot throw here.
  return m_doodadHistory.at(id).timeLastUsed;
}

}  // namespace game
