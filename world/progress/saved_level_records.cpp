/*
 * Holds one record per level id, answers questions across them and converts the table to and from
 * the slot file's JSON object. Loading checks each entry by itself: a record without a usable id
 * is dropped, while a bad field inside a usable record is replaced by an empty or false value, and
 * each such case is logged. After a load a record's levelId equals its key, and GetFurthestLevel
 * depends on that because it looks up the level table by levelId and not by key.
 */
#include "world/progress/saved_level_records.h"

#include <algorithm>

#include "engine/core/log/log.h"
#include "framework/services/service_locator.h"
#include "world/game_data_service.h"
#include "world/level/level_database.h"
#include "world/level/world_type.h"

namespace game {

namespace {

constexpr const char* MEMBER = "savedLevelRecords";

// Builds the path shown in log messages: key "a" gives "savedLevelRecords.a".
std::string KeyText(const std::string& key) { return std::string(MEMBER) + "." + key; }

/// A record's flag: false when missing (as a new record has it), and false with an error when not a bool.
bool ReadFlag(const nlohmann::json& record, const std::string& key, const char* name) {
  const auto it = record.find(name);
  if (it == record.end()) return false;
  if (it->is_boolean()) return it->get<bool>();
  engine::Log::Error(KeyText(key) + "." + name + ": expected true or false; read as false");
  return false;
}

}  // namespace

// The pointer leads into the table itself, so it must not be kept across LoadData, which clears
// the table.
const LevelRecord* SavedLevelRecords::GetLevelRecord(std::string_view levelId) const {
  if (levelId.empty()) return nullptr;
  const auto it = m_levelRecords.find(levelId);
  return it != m_levelRecords.end() ? &it->second : nullptr;
}

void SavedLevelRecords::SaveLevelRecord(const std::string& levelId, const LevelRecord* record) {
  if (record == nullptr) {
    engine::Log::Warning("SavedLevelRecords was just asked to save a null LevelRecord for levelId " + levelId + ".");
    return;
  }
  // The whole entry is replaced and nothing is merged, so a caller that changes a few fields has
  // to start from a copy of the stored record. The entry goes under the levelId argument, whatever
  // the record's own levelId says.
  m_levelRecords[levelId] = *record;
}

bool SavedLevelRecords::VillagerHasBeenRescued(std::string_view villagerId) const {
  if (villagerId.empty()) return false;
  // Looks through every level's record, completed or not.
  for (const auto& [id, record] : m_levelRecords) {
    if (std::find(record.villagersFound.begin(), record.villagersFound.end(), villagerId) != record.villagersFound.end())
      return true;
  }
  return false;
}

SavedLevelRecords::FurthestLevelData SavedLevelRecords::GetFurthestLevel(const Records& records) {
  FurthestLevelData furthest;
  ServiceLocator* locator = ServiceLocator::Get();
  GameDataService* data = locator != nullptr ? locator->GetService<GameDataService>().Get() : nullptr;
  LevelDatabase* table = data != nullptr ? data->levelDatabase() : nullptr;
  if (table == nullptr) return furthest;
  for (const auto& [id, record] : records) {
    if (!record.isCompleted) continue;
    const LevelData* level = table->GetLevelData(record.levelId);
    if (level == nullptr) continue;
    // The ice and debug worlds are numbered -1, below every zone, so they never count.
    const int world = WorldTypeHelper::GetWorldNumber(level->world());
    if (world == furthest.zone) {
      furthest.level = std::max(furthest.level, level->level());
    } else if (world > furthest.zone) {
      // A higher zone replaces the level number instead of comparing it: lava level 1, met after
      // forest level 3, gives zone 4 and level 1. Level numbers are compared only within one zone.
      furthest.zone = world;
      furthest.zoneName = WorldTypeHelper::GetName(level->world());
      furthest.level = level->level();
    }
  }
  return furthest;
}

nlohmann::ordered_json SavedLevelRecords::GetSaveData() const {
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  for (const auto& [key, record] : m_levelRecords) {
    nlohmann::ordered_json entry;
    entry["levelId"] = record.levelId;
    // Made an array before the loop, so a level without villagers is written as an empty list and
    // not as null, which LoadData would report as an error.
    entry["villagersFound"] = nlohmann::ordered_json::array();
    for (const std::string& villager : record.villagersFound) entry["villagersFound"].push_back(villager);
    entry["isCompleted"] = record.isCompleted;
    entry["isAccessibleByRoad"] = record.isAccessibleByRoad;
    out[key] = std::move(entry);
  }
  return out;
}

void SavedLevelRecords::LoadData(const nlohmann::json& records) {
  if (records.is_null()) return;
  // Null has returned above with the table untouched; any other value empties it first, so a
  // member of the wrong type leaves no records.
  m_levelRecords.clear();
  if (!records.is_object()) {
    engine::Log::Error(std::string(MEMBER) + ": expected an object of level records; no level is recorded");
    return;
  }
  for (const auto& [key, value] : records.items()) {
    if (!value.is_object()) {
      engine::Log::Error(KeyText(key) + ": expected a level record object; the record is dropped");
      continue;
    }
    const auto id = value.find("levelId");
    // A levelId that is not a string is treated like a missing one.
    const std::string levelId = id != value.end() && id->is_string() ? id->get<std::string>() : std::string();
    if (levelId.empty()) {
      engine::Log::Error(KeyText(key) + ".levelId: empty or missing; the record is dropped");
      continue;
    }
    LevelRecord record;
    if (levelId != key) {
      // The key is what every reader looks the level up by, so the record belongs under it.
      engine::Log::Error(KeyText(key) + ".levelId: '" + levelId + "' differs from its key; the key is kept");
    }
    record.levelId = key;
    const auto villagers = value.find("villagersFound");
    if (villagers == value.end() || !villagers->is_array()) {
      engine::Log::Error(KeyText(key) + ".villagersFound: missing or not a list; read as no villagers");
    } else {
      for (std::size_t i = 0; i < villagers->size(); ++i) {
        const nlohmann::json& villager = (*villagers)[i];
        if (villager.is_string()) {
          // Repeated or empty ids are kept as they come; LevelStatistics passes them through
          // AddVillagerFound, which refuses both.
          record.villagersFound.push_back(villager.get<std::string>());
        } else {
          engine::Log::Error(KeyText(key) + ".villagersFound[" + std::to_string(i) + "]: expected a string; dropped");
        }
      }
    }
    record.isCompleted = ReadFlag(value, key, "isCompleted");
    record.isAccessibleByRoad = ReadFlag(value, key, "isAccessibleByRoad");
    m_levelRecords[key] = std::move(record);
  }
}

}  // namespace game
