#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>

#include "core/base/doodad_history_data.h"

namespace game {

/// The save service's memory of used level objects, by level-object id. Kept in memory only: it is never
/// written to the slot file. Its JSON form and the reset when a slot without a file loads come with the
/// save service's slot handling.
class SavedDoodadHistoryData final : public DoodadHistoryData {
public:
  /// One level object's record.
  struct DoodadData {
    bool hasBeenUsedAtLeastOnce = false;
    std::int64_t timeLastUsed = 0;   // local date and time, 100 ns ticks
  };

  void RecordUse(const std::string& id) override;
  bool HasBeenUsed(const std::string& id) const override;
  /// Empty for an id never used (ask HasBeenUsed first when the difference matters).
  std::optional<std::int64_t> GetLastUseTime(const std::string& id) const override;

private:
  std::unordered_map<std::string, DoodadData> m_doodadHistory;
};

}  // namespace game
