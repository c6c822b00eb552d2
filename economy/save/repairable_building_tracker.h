#pragma once

#include <string>
#include <vector>

#include "core/base/i_repairable_building_tracker.h"
#include "framework/events/delegate.h"

namespace game {

/// The town buildings repaired in this slot, in the order they were repaired. The save service keeps it
/// under IRepairableBuildingTracker and writes the list to the slot file.
class RepairableBuildingTracker final : public IRepairableBuildingTracker {
public:
  bool IsRepaired(const std::string& id) const override;
  /// Appends `id` and raises BuildingRepaired with it; an empty or already repaired id only warns.
  void Repair(const std::string& id) override;

  const std::vector<std::string>& GetSavedData() const { return m_repairedBuildingsList; }
  /// The slot file's list becomes the tracker's.
  void LoadData(std::vector<std::string> buildings) { m_repairedBuildingsList = std::move(buildings); }
  /// Back to a new save's: nothing repaired. The listeners stay.
  void Reset() { m_repairedBuildingsList.clear(); }

  /// Raised with the building id after each repair.
  Delegate<const std::string&> BuildingRepaired{"BuildingRepaired"};

private:
  std::vector<std::string> m_repairedBuildingsList;
};

}  // namespace game
