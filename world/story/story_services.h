#pragma once

namespace game {

class ISaveService;
class IRepairableBuildingTracker;

/// The save service of the boot scene, or null (a level scene opened alone in a test, or before boot).
ISaveService* StorySaveService();
/// The saved slot's repaired-building record, or null when there is no save service or it keeps none.
IRepairableBuildingTracker* StoryBuildingTracker();

}  // namespace game
