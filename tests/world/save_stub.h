#pragma once

// The save slot as the level reads and writes it: the current level id, the statistics and a count of
// the saves asked for.

#include <cstdint>
#include <optional>
#include <string>

#include "core/base/i_save_service.h"
#include "engine/core/scene/component.h"

namespace game::test {

struct SaveStub final : engine::Component, ISaveService {
  struct NoHistory final : DoodadHistoryData {
    void RecordUse(const std::string&) override {}
    bool HasBeenUsed(const std::string&) const override { return false; }
    std::optional<std::int64_t> GetLastUseTime(const std::string&) const override { return std::nullopt; }
  };
  DoodadHistoryData& doodadHistory() override { return history; }
  QuibData& quibData() override { return quib; }
  CurrentLevelData& levelData() override { return level; }
  GameStats& gameStats() override { return stats; }
  void Save() override { ++saves; }
  NoHistory history;
  QuibData quib;
  CurrentLevelData level;
  GameStats stats;
  int saves = 0;
};

}  // namespace game::test
