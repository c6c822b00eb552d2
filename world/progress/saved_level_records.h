#pragma once

#include <map>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/base/i_saveable.h"
#include "world/progress/level_record.h"

namespace game {

/// The save slot's record of the levels played, by level id. Records are only added or replaced, never
/// removed. The save service holds it; the level end stores the completed level's record, and the
/// title's slot summary, the map and the villagers read it.
class SavedLevelRecords final : public ISaveable {
public:
  using Records = std::map<std::string, LevelRecord, std::less<>>;

  /// How far a slot has got: the highest world reached (by its world number), the highest level
  /// completed in it and the world's localised name.
  struct FurthestLevelData {
    int zone = 0;
    int level = 1;
    std::string zoneName = "Town";
  };

  /// The record under `levelId`; null for an empty or unknown id.
  const LevelRecord* GetLevelRecord(std::string_view levelId) const;
  /// Stores or replaces the record under `levelId`; a null record is refused with a warning.
  void SaveLevelRecord(const std::string& levelId, const LevelRecord* record);
  /// Whether any record lists `villagerId` as rescued (exact comparison); false for an empty id.
  bool VillagerHasBeenRescued(std::string_view villagerId) const;
  const Records& levelRecords() const { return m_levelRecords; }

  /// The furthest world and level among the completed records whose id is a row of the level table;
  /// the start values (zone 0, level 1, "Town") without the table. Worlds numbered -1 never count.
  static FurthestLevelData GetFurthestLevel(const Records& records);

  /// The records as the slot file's "savedLevelRecords" member: an object from level id to
  /// {"levelId", "villagersFound", "isCompleted", "isAccessibleByRoad"}, in that order.
  nlohmann::ordered_json GetSaveData() const;
  /// Takes the file's member back, replacing every record; null changes nothing. What it takes is
  /// cleaned, each fix with one error naming the key: a record that is not an object or has an empty
  /// "levelId" is dropped, one whose "levelId" differs from its key is kept under its key with the key as
  /// its id, and a missing or broken "villagersFound" reads as no villagers.
  void LoadData(const nlohmann::json& records);

private:
  Records m_levelRecords;
};

}  // namespace game
