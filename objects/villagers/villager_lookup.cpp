/*
 * Goes from a doodad's text parameter to a villager id, from the id to its table row, and from the
 * row to a live copy of its animation; a separate query tells whether an id was rescued.
 */
#include "objects/villagers/villager_lookup.h"

#include "core/base/find_in_scenes.h"
#include "core/base/i_save_service.h"
#include "core/doodads/doodad.h"
#include "engine/core/data/instantiate.h"
#include "engine/core/scene/scene_object.h"
#include "framework/services/service_locator.h"
#include "objects/villagers/villager_parameters.h"
#include "presentation/anim/ov_anim.h"
#include "world/game_data_service.h"
#include "world/level/villager_database.h"
#include "world/progress/level_statistics.h"
#include "world/progress/saved_level_records.h"

namespace game {

const VillagerData* CachedVillagerData::Get(const std::string& id) {
  if (!m_lookedUp) {
    // Set before the lookup, so a miss is remembered too; the id of later calls is not looked at,
    // which ties one instance to one villager.
    m_lookedUp = true;
    ServiceLocator* locator = ServiceLocator::Get();
    GameDataService* data = locator != nullptr ? locator->GetService<GameDataService>().Get() : nullptr;
    VillagerDatabase* table = data != nullptr ? data->villagerDatabase() : nullptr;
    // The row is copied, so the returned pointer aims into this object and must not outlive it.
    if (const VillagerData* row = table != nullptr ? table->GetLevelData(id) : nullptr) m_data = *row;
  }
  return m_data ? &*m_data : nullptr;
}

std::string VillagerIdOf(const Doodad& doodad) {
  const TextParameter* parameter = doodad.GetParameter<TextParameter>();
  return parameter != nullptr ? parameter->text() : std::string();
}

OvAnim* InstantiateVillagerAnim(const VillagerData* data, engine::SceneObject* parent) {
  if (data == nullptr || parent == nullptr || !data->animationTemplate()) return nullptr;
  engine::Transform& at = parent->GetTransform();
  engine::SceneObject* copy = engine::Instantiate(data->animationTemplate(), at.Position(), at.Rotation());
  if (copy == nullptr) return nullptr;
  copy->GetTransform().SetParent(&at, true);
  // Local scale is relative to the parent, so it is set once the copy hangs under it.
  copy->GetTransform().SetLocalScale({1, 1, 1});
  OvAnim* anim = copy->GetComponent<OvAnim>();
  return anim != nullptr ? anim : copy->GetComponentInChildren<OvAnim>(true);
}

bool VillagerRescuedAnywhere(const std::string& id) {
  // Missing statistics only skip this check; the saved records are still asked.
  if (LevelStatistics* statistics = FindInScenes<LevelStatistics>(); statistics != nullptr && statistics->IsVillagerFound(id))
    return true;
  ServiceLocator* locator = ServiceLocator::Get();
  ISaveService* save = locator != nullptr ? locator->GetService<ISaveService>().Get() : nullptr;
  const SavedLevelRecords* records = save != nullptr ? save->GetSavedData<SavedLevelRecords>() : nullptr;
  return records != nullptr && records->VillagerHasBeenRescued(id);
}

}  // namespace game
