/*
 * On the level-end event, writes the running level's villagers and its completion into the save's
 * record for the current level. The save service, the level id and the record table are checked in
 * turn, and if one is missing an error is logged and nothing is stored. The villagers come from
 * LevelStatistics, whose query initialises it on demand, so it does not matter which of the two
 * hears the event first.
 */
#include "world/progress/level_record_logger.h"

#include <string>

#include "core/base/i_save_service.h"
#include "engine/core/log/log.h"
#include "framework/events/event_bus.h"
#include "framework/events/game_events.h"
#include "framework/services/service_locator.h"
#include "world/progress/level_statistics.h"
#include "world/progress/saved_level_records.h"

namespace game {

namespace {

std::string Joined(const std::vector<std::string>& ids) {
  std::string text;
  // The separator is added only once the text has content: ids a and b give "a, b", and an empty
  // list gives an empty string.
  for (const std::string& id : ids) text += (text.empty() ? "" : ", ") + id;
  return text;
}

}  // namespace

void LevelRecordLogger::OnEnable() {
  EventBus::instance().AddListener<LevelEndReachedEvent>(*this, &LevelRecordLogger::OnLevelEndReached);
}

void LevelRecordLogger::OnDisable() {
  EventBus::instance().RemoveListener<LevelEndReachedEvent>(*this, &LevelRecordLogger::OnLevelEndReached);
}

void LevelRecordLogger::OnLevelEndReached(const LevelEndReachedEvent& /*e*/) {
  ServiceLocator* locator = ServiceLocator::Get();
  ISaveService* save = locator != nullptr ? locator->GetService<ISaveService>().Get() : nullptr;
  if (save == nullptr) {
    engine::Log::Error("LevelRecordLogger: no save service; the level's record is not stored", &Object());
    return;
  }
  const std::string id = save->levelData().currentLevelId;
  engine::Log::Info("Level end reached: " + id);
  if (id.empty()) {
    engine::Log::Error("LevelRecordLogger: the save has no current level id; no level record is stored", &Object());
    return;
  }
  SavedLevelRecords* records = save->GetSavedData<SavedLevelRecords>();
  if (records == nullptr) {
    engine::Log::Error("LevelRecordLogger: the save holds no level records; the record of " + id + " is not stored",
                       &Object());
    return;
  }
  const LevelRecord* stored = records->GetLevelRecord(id);
  // Starts from a copy of the stored record because SaveLevelRecord replaces the whole entry; a
  // blank record would reset isAccessibleByRoad, which is not set here.
  LevelRecord record = stored != nullptr ? *stored : LevelRecord();
  record.levelId = id;
  LevelStatistics* statistics = LevelStatistics::instance();
  record.villagersFound = statistics != nullptr ? statistics->GetFoundVillagers() : std::vector<std::string>();
  record.isCompleted = true;
  records->SaveLevelRecord(record.levelId, &record);
  engine::Log::Info("Level record stored: " + id + " completed, villagers [" + Joined(record.villagersFound) + "]");
  // After a level no save point comes until the next level is launched: save now, or closing the game on
  // the map loses the completion.
  save->Save();
}

}  // namespace game
