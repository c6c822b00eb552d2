/*
 * Lets scripts change the state of the game: items, abilities, the hero's level, repaired
 * buildings and the save, plus the raising of id events. The actions read their variables on
 * entry, ask for the service or stats they need and finish even when it is missing, so a script is
 * not held up here.
 */
#include "world/story/story_changes.h"

#include "core/base/i_inventory_service.h"
#include "core/base/i_repairable_building_tracker.h"
#include "core/base/i_save_service.h"
#include "engine/core/log/format.h"
#include "engine/core/log/log.h"
#include "engine/core/time/time.h"
#include "framework/events/event_bus.h"
#include "framework/events/id_event.h"
#include "hero/quib_stats.h"
#include "world/contracts/i_achievement_check.h"
#include "world/story/story_hero.h"
#include "world/story/story_services.h"

namespace game {

namespace {

std::string TextOf(const engine::fsm::FsmString& value) { return value.IsNone() ? std::string() : value.Get(); }

}  // namespace

void EventIdAction::OnEnter() {
  if (!m_executeOnExit) Raise();
  Finish();
}

void EventIdAction::OnExit() {
  // Raising is separate from finishing: OnEnter has already finished the action, and the event
  // goes out only when the state is left.
  if (m_executeOnExit) Raise();
}

void EventIdAction::Raise() {
  const std::string id = TextOf(m_eventIdToFire);
  if (!id.empty()) eventBus().Raise(IdEvent(id));
}

void GiveItemAction::OnEnter() {
  if (IInventoryService* items = inventory()) items->AddItem(TextOf(m_itemIdToGive), m_quantity.Get(), false);
  else StoryWarnMissing(*this, "GiveItemAction", "inventory");
  Finish();
}

void InvisibleSaveAction::OnEnter() {
  if (ISaveService* save = StorySaveService()) {
    save->Save();
    // Runs after the save and only when there was a save service; a missing achievement check is
    // passed over without a warning.
    if (IAchievementCheck* achievements = IAchievementCheck::instance()) achievements->Process();
  } else {
    StoryWarnMissing(*this, "InvisibleSaveAction", "save service");
  }
  Finish();
}

void LevelQuib::OnEnter() {
  if (QuibStats* stats = StoryHeroStats(*this, "LevelQuib")) stats->LevelUp();
  Finish();
}

void UnlockAbilityAction::OnEnter() {
  const std::string id = TextOf(m_abilityId);
  // After TextOf an unset variable and one holding empty text look the same, so both are refused
  // here.
  if (id.empty()) {
    engine::Log::Warning("{" + engine::FormatFloat(engine::Time::realTime()) + "} Cannot grant Quib a null or empty ability.");
  } else if (QuibStats* stats = StoryHeroStats(*this, "UnlockAbilityAction")) {
    stats->AwardAbility(id);
  }
  Finish();
}

void RepairBuildingAction::OnEnter() {
  const std::string id = TextOf(m_buildingIdToRepair);
  // An empty id is dropped without a warning, unlike in UnlockAbilityAction.
  if (!id.empty()) {
    if (IRepairableBuildingTracker* tracker = StoryBuildingTracker()) tracker->Repair(id);
  }
  Finish();
}

}  // namespace game
