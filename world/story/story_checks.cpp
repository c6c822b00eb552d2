/*
 * Answers script questions about items, buildings, villagers and upgrades by sending an event to
 * the action's own machine. The item check either finishes or sends "fail" and stays unfinished;
 * the others go through Answer, which sends "yes" or "no" and then finishes. A missing service is
 * treated as one that holds nothing, not as an error.
 */
#include "world/story/story_checks.h"

#include <string>

#include "core/base/i_inventory_service.h"
#include "core/base/i_repairable_building_tracker.h"
#include "core/base/i_save_service.h"
#include "framework/services/service_locator.h"
#include "world/progress/level_statistics.h"
#include "world/progress/saved_level_records.h"
#include "world/story/story_services.h"

namespace game {

namespace {

std::string TextOf(const engine::fsm::FsmString& value) { return value.IsNone() ? std::string() : value.Get(); }

void Answer(engine::fsm::Action& action, bool yes) {
  action.SendEvent(engine::fsm::EventName(yes ? "yes" : "no"));
  action.Finish();
}

}  // namespace

void ItemQuantityCheck::OnEnter() {
  IInventoryService* items = inventory();
  const int held = items != nullptr ? items->GetQuantity(TextOf(m_itemIdToCheck)) : 0;
  // Holding exactly the quantity passes: with 3 asked for, 2 fails and 3 finishes. A quantity of 0
  // passes even without an inventory.
  if (held < m_quantity.Get()) {
    SendEvent("fail");
    return;
  }
  Finish();
}

void RepairedCheck::OnEnter() {
  const std::string id = TextOf(m_buildingIdToCheck);
  IRepairableBuildingTracker* tracker = id.empty() ? nullptr : StoryBuildingTracker();
  Answer(*this, tracker != nullptr && tracker->IsRepaired(id));
}

void VillagerRescuedCheck::OnEnter() {
  const std::string id = TextOf(m_villagerIdToCheck);
  bool rescued = false;
  if (!id.empty()) {
    // Found in this level counts before the level end locks it into the saved records.
    LevelStatistics* statistics = LevelStatistics::instance();
    rescued = statistics != nullptr && statistics->IsVillagerFound(id);
    // The saved records are read only when this level has no find to report; without a save
    // service or records the answer stays no.
    if (!rescued) {
      ISaveService* save = StorySaveService();
      const SavedLevelRecords* records = save != nullptr ? save->GetSavedData<SavedLevelRecords>() : nullptr;
      rescued = records != nullptr && records->VillagerHasBeenRescued(id);
    }
  }
  Answer(*this, rescued);
}

void HasAllUpgradesCheck::OnEnter() {
  // This class derives from the engine's action directly and has no inventory() helper, so it asks
  // the locator itself.
  ServiceLocator* locator = ServiceLocator::Get();
  IInventoryService* items = locator != nullptr ? locator->GetService<IInventoryService>().Get() : nullptr;
  // The null test cannot be folded into the list test: an empty list means yes, no inventory means
  // no.
  Answer(*this, items != nullptr && items->GetUnpurchasedUpgrades().empty());
}

}  // namespace game
