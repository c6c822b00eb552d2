#pragma once

#include <string>
#include <typeindex>
#include <typeinfo>

#include "core/base/doodad_history_data.h"
#include "core/base/i_saveable.h"
#include "engine/core/reflect/field_sink.h"

#include <nlohmann/json.hpp>

namespace game {

/// The hero's saved form: the current evolution level and the highest one he may reach, both 1 in a new
/// save. The hero's stats read and write it in memory; it reaches the slot file with the save.
struct QuibData final : ISaveable {
  QuibData() = default;
  QuibData(int level, int maxLevel) : level(level), maxLevel(maxLevel) {}

  int level = 1;
  int maxLevel = 1;

  void Fields(engine::FieldSink& f) {
    f.Add("level", level);
    f.Add("maxLevel", maxLevel);
  }
};

/// Which level is being played: its title in the level table, empty (none) in a new save. The slot file
/// writes none as null.
struct CurrentLevelData final : ISaveable {
  std::string currentLevelId;
  /// Always none: it only mirrors the slot file's member of that name, which is never read.
  std::string returnLevelId;

  void Fields(engine::FieldSink& f) { f.Add("currentLevelId", currentLevelId); }

  /// The record has no hand-over form of its own (the save service writes its id); these only say so.
  nlohmann::json GetSaveData() const;
  void LoadData(const nlohmann::json& given) const;
};

/// The slot's running totals across levels.
struct GameStats final : ISaveable {
  /// Seconds of game time played. A double, so adding a frame's time still counts after hundreds of
  /// hours; the slot file keeps it as a float.
  double timeSpent = 0.0;
  int deathCount = 0;
  int enemiesKilled = 0;
  /// Pixels collected in every level left so far.
  int pixelsCollected = 0;

  void Fields(engine::FieldSink& f) {
    f.Add("timeSpent", timeSpent);
    f.Add("deathCount", deathCount);
    f.Add("enemiesKilled", enemiesKilled);
    f.Add("pixelsCollected", pixelsCollected);
  }
};

/// What Load found in the slot.
enum class SaveLoadStatus {
  Fresh,        // no slot file: every record is a new save's
  Loaded,       // the file was read and applied
  Unreadable,   // the file is damaged: the records are a new save's and the file is kept as it is
};

/// What lower subsystems read and write of the save service, reached through the service locator under this type.
/// The economy's SaveService implements it. The records belong to the current slot and are owned by the
/// service; callers may keep a reference while the service lives.
class ISaveService {
public:
  virtual ~ISaveService() = default;

  /// The use history of level objects; kept in memory only. Read by the level-object base for objects
  /// that act once per run.
  virtual DoodadHistoryData& doodadHistory() = 0;
  /// The hero's saved form; the hero's stats keep a reference from their creation on.
  virtual QuibData& quibData() = 0;
  /// The level being played, written by the world map when a level is chosen.
  virtual CurrentLevelData& levelData() = 0;
  /// The slot's running totals; the world adds a town's collected pixels on the way out.
  virtual GameStats& gameStats() = 0;
  /// Writes the current slot; false when nothing was written (the reason is logged).
  virtual bool Save() = 0;
  /// Reads the current slot again into the same record objects: the slot's content, or a new save's when
  /// the slot has no file or the file is damaged.
  virtual SaveLoadStatus Load() = 0;

  /// The record the slot holds of type T: the one stored under exactly T, else the first that is a T,
  /// else null. This is how a subsystem below the save service reaches records it owns the content of.
  template <class T>
  T* GetSavedData() {
    return dynamic_cast<T*>(FindSavedData(typeid(T), [](ISaveable& r) { return dynamic_cast<T*>(&r) != nullptr; }));
  }

  /// The lookup GetSavedData<T> stands on: the record stored under exactly `type`, else the first for
  /// which `isA` holds, else null. FindSaveable below does this over a list.
  virtual ISaveable* FindSavedData(std::type_index type, bool (*isA)(ISaveable&)) = 0;

  /// The lookup over the records of a slot, for implementations.
  template <class Records>
  static ISaveable* FindSaveable(const Records& records, std::type_index type, bool (*isA)(ISaveable&)) {
    for (ISaveable* record : records)
      if (record != nullptr && std::type_index(typeid(*record)) == type) return record;
    for (ISaveable* record : records)
      if (record != nullptr && isA(*record)) return record;
    return nullptr;
  }
};

}  // namespace game
