#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/base/i_saveable.h"

namespace game {

/// The run's memory of which level objects have been used, by level-object id. Level objects that may act
/// only once per run ask it through the save service's doodadHistory. The economy's SavedDoodadHistoryData
/// implements it; the slot file never holds it, and only a slot without a file resets it.
class DoodadHistoryData : public ISaveable {
public:
  /// Marks `id` used, now (local date and time in 100 ns ticks).
  virtual void RecordUse(const std::string& id) = 0;
  /// False for an id never recorded.
  virtual bool HasBeenUsed(const std::string& id) const = 0;
  /// The ticks of the last use; empty for an id never used.
  virtual std::optional<std::int64_t> GetLastUseTime(const std::string& id) const = 0;
};

}  // namespace game
