#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/base/i_save_service.h"
#include "economy/items/ordered_map.h"
#include "economy/save/achievement_data.h"
#include "economy/save/inventory_data.h"
#include "world/progress/level_record.h"

namespace game {

/// The whole of one slot file, member by member in the file's order. A member the file leaves out or
/// holds null for is none here, so applying it leaves that record fresh.
struct SaveDataContainer {
  /// The file's "gameStats": play time is a float in the file.
  struct Stats {
    float timeSpent = 0.0f;
    std::int32_t deathCount = 0;
    std::int32_t enemiesKilled = 0;
    std::int32_t pixelsCollected = 0;

    bool operator==(const Stats&) const = default;
  };

  std::optional<OrderedMap<LevelRecord>> savedLevelRecords;
  std::optional<std::string> currentLevelId;
  /// Always written as null and never read; kept so the member has a place.
  std::optional<std::string> returnLevelId;
  std::optional<std::vector<std::string>> repairedBuildings;
  std::optional<InventoryData::Quantities> inventory;
  std::optional<AchievementData::Values> achievements;
  std::optional<QuibData> quibData;
  std::optional<std::vector<std::string>> keyActionSavedKeys;
  std::optional<Stats> gameStats;

  /// A container of its own with the same values; `returnLevelId` is not carried over.
  static SaveDataContainer DeepCopy(const SaveDataContainer& source);
};

}  // namespace game
