/*
 * Lights a marker, heals the hero and announces an id when he touches it, unless the level
 * statistics already list that id. Their answer decides: OnInit copies it into m_isChecked, and a
 * touch asks again before acting. The id is not recorded here but sent out with the raised event,
 * while m_isChecked mirrors the state for the animator.
 */
#include "objects/pickups/checkpoint.h"

#include "core/base/find_in_scenes.h"
#include "core/base/i_inventory_service.h"
#include "core/base/kinematics/real_time_text.h"
#include "core/combat/health_controller.h"
#include "engine/core/log/log.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/render/animator.h"
#include "framework/events/event_bus.h"
#include "framework/events/game_events.h"
#include "hero/quib.h"
#include "presentation/audio/audio_manager.h"
#include "world/progress/level_statistics.h"

namespace game {

void Checkpoint::Fields(engine::FieldSink& f) {
  QuibTriggerDoodad::Fields(f);
  f.Add("m_activatedSfx", m_activatedSfx);
  f.Add("m_animator", m_animator);
  f.Add("m_isChecked", m_isChecked);
}

void Checkpoint::OnInit(const std::vector<DoodadParameters*>* parameters) {
  QuibTriggerDoodad::OnInit(parameters);
  SetIsChecked(isActivated());
}

void Checkpoint::OnEnable() {
  if (engine::Animator* animator = m_animator.Get()) {
    animator->SetBool("isInit", true);
    animator->SetBool("isChecked", m_isChecked);
  }
}

void Checkpoint::SetIsChecked(bool value) {
  m_isChecked = value;
  if (engine::Animator* animator = m_animator.Get()) {
    animator->SetBool("isInit", true);
    animator->SetBool("isChecked", value);
  }
}

bool Checkpoint::isActivated() const {
  // Searched on every ask: the statistics belong to the gameplay scene, the checkpoint to a room.
  LevelStatistics* statistics = FindInScenes<LevelStatistics>();
  // Without statistics the answer is no, so a touch then heals and raises the event each time.
  return statistics != nullptr && statistics->IsCheckpointActivated(id());
}

void Checkpoint::OnQuibTriggerEnter(engine::Collider& /*other*/) {
  if (isActivated()) return;
  // Lit before the event goes out, so its listeners already find isChecked true.
  SetIsChecked(true);
  ActivateCheckpoint();
}

void Checkpoint::ActivateCheckpoint() {
  Quib* quib = Quib::instance();
  // Healing comes before the event, so a listener that reads the hero's health finds the healed
  // value. A missing hero or health controller skips the healing, but the event is still raised.
  if (HealthController* health = quib != nullptr ? quib->healthController() : nullptr) health->Heal(health->maxHealth());
  if (m_activatedSfx) {
    AudioManager::PlayOneShot(m_activatedSfx);
  } else {
    engine::Log::Warning(RealTimeText() + " Checkpoints do not have a sound effect assigned.", &Object());
  }
  const std::string checkpointId = id();
  engine::Log::Info("Checkpoint reached: " + checkpointId);
  EventBus::instance().Raise(
      CheckpointReachedEvent(engine::Ref<Quib>(quib), engine::Ref<IInventoryService>(inventory()), checkpointId));
}

}  // namespace game
