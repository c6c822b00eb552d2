#pragma once

#include <string>

#include "core/base/i_saveable.h"

namespace game {

/// Which town buildings the player has had repaired, by building id. The story's repair actions and the
/// town's buildings read and write it through the save service's record lookup; the save slot keeps it.
class IRepairableBuildingTracker : public ISaveable {
public:
  virtual bool IsRepaired(const std::string& id) const = 0;
  /// Marks `id` repaired; an empty or already repaired id is refused with a warning.
  virtual void Repair(const std::string& id) = 0;
};

}  // namespace game
