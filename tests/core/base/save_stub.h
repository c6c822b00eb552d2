#pragma once

// A save slot held in memory, as the game's suites read and write it: the hero's record, the current
// level id, the statistics, the doodads used and a count of the saves asked for.

#include <cstdint>
#include <optional>
#include <set>
#include <string>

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
  void Save() override { ++saves; }
  History history;
  QuibData quib;
  CurrentLevelData level;
  GameStats stats;
  int saves = 0;
};

}  // namespace game::test
