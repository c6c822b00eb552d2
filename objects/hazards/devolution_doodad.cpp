/*
 * Takes one form from a hero who touches the zone, then schedules the zone's own destruction. A
 * touch must pass the form check and the time gate before anything changes, so a refused touch
 * leaves the zone as it was.
 */
#include "objects/hazards/devolution_doodad.h"

#include "core/base/i_save_service.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/time/time.h"
#include "engine/physics/collider.h"
#include "framework/services/service_locator.h"
#include "hero/quib.h"
#include "hero/quib_stats.h"

namespace game {

void DevolutionDoodad::OnQuibTriggerEnter(engine::Collider& other) {
  Quib* quib = other.Object().GetComponent<Quib>();
  QuibStats* stats = quib != nullptr ? quib->stats() : nullptr;
  ServiceLocator* locator = ServiceLocator::Get();
  ISaveService* save = locator != nullptr ? locator->GetService<ISaveService>().Get() : nullptr;
  // The saved form is what the hero is; the first form has nothing to drop to.
  if (stats == nullptr || save == nullptr || save->quibData().level < 2) return;
  const float now = engine::Time::sceneTime();
  if (now <= m_lastQuibTouchedTime + _minTimeBetweenDevolutions) return;
  stats->LevelDown();
  m_lastQuibTouchedTime = now;
  // The zone can still be touched until the delay runs out, which the longer time gate covers: a
  // touch at 10.0 refuses others up to and including 10.5, while the zone is due to go at 10.25.
  engine::Destroy(Object(), DESTROY_DELAY);
}

}  // namespace game
