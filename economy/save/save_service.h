#pragma once

#include <array>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "core/base/i_save_service.h"
#include "economy/save/save_file.h"
#include "economy/save/save_file_summary.h"
#include "engine/core/scene/component.h"
#include "framework/services/auto_init_service.h"
#include "framework/services/service_ref.h"

namespace game {

class KeyActionData;
class SavedLevelRecords;
class Wallet;

/// The player's progress in one of three save slots, reached through the service locator as ISaveService.
/// The records live in one map, each made once and kept for the life of the service, so whoever holds
/// one (the hero's stats, the inventory, the map) never holds a dead one: loads and Clear put values into
/// the same objects. A slot is the file "saveN.txt" of the data directory, read whole by Load and
/// replaced whole, atomically, by Save. A damaged file is reported, leaves every record fresh and is
/// never written over until the player deletes it or copies another slot onto it.
class SaveService final : public engine::Component, public ISaveService, public AutoInitService {
public:
  static constexpr int SLOT_COUNT = 3;
  /// The kinds of record the map holds, one of each.
  static constexpr std::size_t RECORD_COUNT = 11;

  /// The save service of the service locator as its whole class, for the menus; none without one.
  static ServiceRef<SaveService> Find();

  /// The start-up load of slot 0; the item database is initialised before (the wallet reads it).
  void InitService(ServiceLocator& serviceLocator) override;

  /// Reads the current slot into the records: Fresh without a file, Unreadable for a damaged one
  /// (logged, every record fresh, the file kept), else Loaded. Only the slot-file records are read;
  /// the memory-only ones (doodad history, wallet, consumable bag) keep their values.
  SaveLoadStatus Load() override;
  /// Makes `slot`, clamped to 0..2, the current slot and loads it.
  SaveLoadStatus Load(int slot);
  /// Every record back to a new save's, in place.
  void Clear();
  /// Writes the current slot; false, logged, when it is damaged or the write failed (the old file then
  /// stays whole).
  bool Save() override;
  /// Deletes the slot's file (a missing one is no failure) and forgets that it was damaged. Memory is
  /// not touched.
  bool Delete(int slot);
  /// Replaces `destination`'s file with `source`'s. A damaged source is refused; a missing one only logs
  /// the attempt. Memory is not touched.
  bool Copy(int source, int destination);
  SaveFileSummary GetSaveFileSummary();
  /// Read from the slot's file, never from memory.
  SaveFileSummary GetSaveFileSummary(int slot);
  /// The full path of the slot's file, for log lines; "" for a slot number outside 0..2.
  std::string GetJsonPathForIndex(int slot) const;
  std::string jsonPath() const { return GetJsonPathForIndex(m_profileIndex); }
  int profileIndex() const { return m_profileIndex; }

  /// The records as the file holds them, and back (the file's members into the records).
  SaveDataContainer MakeContainer();
  void Apply(const SaveDataContainer& container);

  ISaveable* FindSavedData(std::type_index type, bool (*isA)(ISaveable&)) override;
  DoodadHistoryData& doodadHistory() override;
  QuibData& quibData() override;
  CurrentLevelData& levelData() override;
  GameStats& gameStats() override;
  Wallet& wallet();
  SavedLevelRecords& savedLevelRecords();
  KeyActionData& keyActionData();

private:
  struct Record {
    std::type_index key;
    std::unique_ptr<ISaveable> record;
    void (*reset)(ISaveable&);
    bool inFile;   // written to and read from the slot file
  };

  template <class Key, class Concrete>
  void AddMissing(bool inFile);
  /// Adds every record the map lacks, in the map's fixed order; existing ones stay.
  void FillDataDictionary();
  void ResetFileBacked();
  template <class T>
  T& Get();
  /// Whether `slot` is 0..2; otherwise one error naming the number and the operation refused.
  bool CheckSlot(int slot, const char* operation) const;
  /// The slot's file read and checked; none with `error` set when it cannot be read.
  std::optional<SaveDataContainer> ReadSlot(int slot, SaveFileError& error) const;

  std::vector<Record> m_dataDictionary;
  int m_profileIndex = 0;
  std::array<bool, SLOT_COUNT> m_unreadable{};   // slots found damaged: never written over
};

}  // namespace game
