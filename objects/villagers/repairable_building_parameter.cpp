/*
 * Registers a building's villager id, look templates and parents for reflection, and decides
 * whether that villager counts as rescued by asking the running level first and the saved level
 * records second.
 */
#include "objects/villagers/repairable_building_parameter.h"

#include "core/base/i_save_service.h"
#include "engine/core/log/log.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/reflect/ref_field_kinds.h"
#include "engine/core/scene/scene_object.h"
#include "framework/services/service_locator.h"
#include "presentation/anim/ov_anim.h"
#include "world/progress/level_statistics.h"
#include "world/progress/saved_level_records.h"

namespace game {

void RepairableBuildingParameter::Fields(engine::FieldSink& f) {
  f.Add("m_fixOnVillagerId", m_fixOnVillagerId);
  f.Add("m_wreckedBuildingTemplate", m_wreckedBuildingTemplate);
  f.Add("m_wreckedBuildingParent", m_wreckedBuildingParent);
  f.Add("m_repairedBuildingTemplate", m_repairedBuildingTemplate);
  f.Add("m_repairedBuildingParent", m_repairedBuildingParent);
  f.Add("m_repairingEffectTemplate", m_repairingEffectTemplate);
  f.Add("m_repairingEffectParent", m_repairingEffectParent);
}

bool RepairableBuildingParameter::repaired() const {
  LevelStatistics* statistics = LevelStatistics::instance();
  // Missing statistics end the question here, without a look at the saved records;
  // VillagerRescuedAnywhere goes on to them instead.
  if (statistics == nullptr || m_fixOnVillagerId.empty()) {
    engine::Log::Warning("RepairableBuilding was unable to find LevelStatistics, or was not provided a villager id.",
                         &Object());
    return false;
  }
  if (statistics->IsVillagerFound(m_fixOnVillagerId)) return true;
  ServiceLocator* locator = ServiceLocator::Get();
  // A null locator, save service or record set is carried down this chain to the final false, so
  // having no save counts as not rescued.
  ISaveService* save = locator != nullptr ? locator->GetService<ISaveService>().Get() : nullptr;
  const SavedLevelRecords* records = save != nullptr ? save->GetSavedData<SavedLevelRecords>() : nullptr;
  return records != nullptr && records->VillagerHasBeenRescued(m_fixOnVillagerId);
}

}  // namespace game
