/*
 * Keeps repaired ids unique by searching the whole list before each append, so a repeated Repair
 * adds and announces nothing.
 */
#include "economy/save/repairable_building_tracker.h"

#include <algorithm>

#include "core/base/kinematics/real_time_text.h"
#include "engine/core/log/log.h"

namespace game {

bool RepairableBuildingTracker::IsRepaired(const std::string& id) const {
  if (id.empty()) return false;
  return std::find(m_repairedBuildingsList.begin(), m_repairedBuildingsList.end(), id) != m_repairedBuildingsList.end();
}

void RepairableBuildingTracker::Repair(const std::string& id) {
  if (id.empty() || IsRepaired(id)) {
    engine::Log::Warning(RealTimeText() + " building id " + id + " is null or is already repaired.");
    return;
  }
  // Stored before the event, so a listener that asks IsRepaired already gets true for this id.
  m_repairedBuildingsList.push_back(id);
  BuildingRepaired.Invoke(id);
}

}  // namespace game
