/*
 * Looks up the save service on each call, and the building record through it, so a missing service
 * locator gives null for both.
 */
#include "world/story/story_services.h"

#include "core/base/i_repairable_building_tracker.h"
#include "core/base/i_save_service.h"
#include "framework/services/service_locator.h"

namespace game {

ISaveService* StorySaveService() {
  ServiceLocator* locator = ServiceLocator::Get();
  return locator != nullptr ? locator->GetService<ISaveService>().Get() : nullptr;
}

IRepairableBuildingTracker* StoryBuildingTracker() {
  ISaveService* save = StorySaveService();
  return save != nullptr ? save->GetSavedData<IRepairableBuildingTracker>() : nullptr;
}

}  // namespace game
