#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "core/base/doodad_history_data.h"
#include "economy/items/ordered_map.h"

namespace game {

/// The save service's memory of used level objects, by level-object id, in the order first used. Kept
/// in memory only: it is never written to the slot file, and loading a slot with a file leaves it as it
/// is, so only a slot without a file starts it afresh.
class SavedDoodadHistoryData final : public DoodadHistoryData {
public:
  /// One level object's record.
  struct DoodadData {
    bool hasBeenUsedAtLeastOnce = false;
    std::int64_t timeLastUsed = 0;   // local date and time, 100 ns ticks

    bool operator==(const DoodadData&) const = default;
  };
  using History = OrderedMap<DoodadData>;

  /// The map as JSON text: {id: {"hasBeenUsedAtLeastOnce", "timeLastUsed"}}.
  std::string ToJson() const;
  /// Replaces the map with the one in `text`. Text that does not parse, or is not of that shape, logs an
  /// error and leaves the map as it was.
  void LoadJson(std::string_view text);

  void RecordUse(const std::string& id) override;
  bool HasBeenUsed(const std::string& id) const override;
  /// Empty for an id never used (ask HasBeenUsed first when the difference matters).
  std::optional<std::int64_t> GetLastUseTime(const std::string& id) const override;

  const History& doodadHistory() const { return m_doodadHistory; }

  /// The record has no slot-file form; these only say so.
  nlohmann::json GetSaveData() const;
  void LoadData(const nlohmann::json& given) const;

private:
  History m_doodadHistory;
};

}  // namespace game
