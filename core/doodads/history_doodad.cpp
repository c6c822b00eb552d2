/*
 * Records an object's use in the run's history and, if so configured, destroys a used object at
 * its start.
 */
#include "core/doodads/history_doodad.h"

#include "core/base/doodad_history_data.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"

namespace game {

void HistoryDoodad::Fields(engine::FieldSink& f) {
  f.Add("m_noReloadUntilStageClear", m_noReloadUntilStageClear);
  f.Add("m_noReloadEver", m_noReloadEver);
}

void HistoryDoodad::Start() {
  if (m_noReloadEver && hasBeenUsedEver()) engine::Destroy(Object());
}

bool HistoryDoodad::hasBeenUsedEver() const {
  const DoodadHistoryData* history = doodadHistory();
  return history != nullptr && history->HasBeenUsed(id());
}

void HistoryDoodad::Timestamp() {
  // The id contains the current position, so Start finds this record only if the object then
  // stands where it stood here, to two decimals.
  if (DoodadHistoryData* history = doodadHistory()) history->RecordUse(id());
}

}  // namespace game
