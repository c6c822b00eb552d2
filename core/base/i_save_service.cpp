/*
 * Answers the level record's save and load calls with log messages alone, leaving the record
 * untouched.
 */
#include "core/base/i_save_service.h"

#include "core/base/kinematics/real_time_text.h"
#include "engine/core/log/log.h"

namespace game {

nlohmann::json CurrentLevelData::GetSaveData() const {
  engine::Log::Warning(RealTimeText() + " Saves for CurrentLevelData is not implemented!");
  // Becomes a JSON null, not an empty object.
  return nullptr;
}

void CurrentLevelData::LoadData(const nlohmann::json& given) const {
  engine::Log::Info(RealTimeText() + " Load not implemented for CurrentLevelData data. We got object " +
                    given.type_name());
}

}  // namespace game
