#include "hero/quib_combat_controller.h"

#include "core/combat/slam_detector.h"
#include "engine/core/log/log.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "hero/quib.h"

namespace game {

void QuibCombatController::Fields(engine::FieldSink& f) {
  f.Add("m_devoBlastDetector", m_devoBlastDetector);
  f.Add("m_enemyHitEffectTemplate", m_enemyHitEffectTemplate);
}

void QuibCombatController::DevoBlast() {
  SlamDetector* detector = m_devoBlastDetector.Get();
  if (detector == nullptr) {
    engine::Log::Warning("QuibCombatController on " + Name() + " has no m_devoBlastDetector; the blast hits nothing",
                         &Object());
    return;
  }
  detector->Attack(Quib::instance());
}

}  // namespace game
