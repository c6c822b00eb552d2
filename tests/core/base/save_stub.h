#pragma once

// A save slot held in memory, as the game's suites read and write it: the hero's record, the current
// level id, the statistics, the doodads used, the records a suite hands it (the level records and the
// key flags of the world's suites) and counts of the saves and loads asked for.

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/base/i_save_service.h"
#include "engine/core/scene/component.h"

namespace game::test {

struct SaveStub final : engine::Component, ISaveService {
  struct History final : DoodadHistoryData {
    void RecordUse(const std::string& id) override { used.insert(id); }
    bool HasBeenUsed(const std::string& id) const override { return used.count(id) > 0; }
    std::optional<std::int64_t> GetLastUseTime(const std::string&) const override { return std::nullopt; }
    std::set<std::string> used;
  };
  DoodadHistoryData& doodadHistory() override { return history; }
  QuibData& quibData() override { return quib; }
  CurrentLevelData& levelData() override { return level; }
  GameStats& gameStats() override { return stats; }
  /// Counts; answers `saveWrites` as the real service answers whether the file was written.
  bool Save() override {
    ++saves;
    return saveWrites;
  }
  /// Counts, then runs what the test gave as the slot's content (a fresh save, say).
  SaveLoadStatus Load() override {
    ++loads;
    if (onLoad) onLoad();
    return loadStatus;
  }
  ISaveable* FindSavedData(std::type_index type, bool (*isA)(ISaveable&)) override {
    return FindSaveable(records, type, isA);
  }
  History history;
  QuibData quib;
  CurrentLevelData level;
  GameStats stats;
  std::vector<ISaveable*> records;   // owned by the test
  std::function<void()> onLoad;
  bool saveWrites = true;
  SaveLoadStatus loadStatus = SaveLoadStatus::Loaded;
  int saves = 0;
  int loads = 0;
};

}  // namespace game::test
