/*
 * Turns a path's moving and resting signals into playing and pausing one audio source. While
 * enabled it listens to a single waypoint manager, either the one set in its field or the first
 * found among its object's children, and each change of motion reaches the handler as a bool.
 */
#include "objects/paths/movable_block_sfx.h"

#include <vector>

#include "engine/core/log/log.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/time/time.h"
#include "objects/paths/waypoint_manager.h"
#include "presentation/audio/ov_audio_source.h"

namespace game {

void MovableBlockSfx::Fields(engine::FieldSink& f) {
  f.Add("m_audio", m_audio);
  f.Add("m_attachedWaypointManager", m_attachedWaypointManager);
}

void MovableBlockSfx::OnEnable() {
  if (m_attachedWaypointManager.Get() == nullptr) {
    const std::vector<WaypointManager*> found = Object().GetComponentsInChildren<WaypointManager>();
    if (!found.empty()) m_attachedWaypointManager = engine::Ref<WaypointManager>(found.front());
  }
  if (WaypointManager* manager = m_attachedWaypointManager.Get()) {
    manager->IsMovingEvent.Add(*this, &MovableBlockSfx::HandleMovingEvent);
    // Kept apart from the field so that OnDisable unhooks the manager really subscribed to, even
    // if the field has been pointed at another one since.
    m_listeningTo = m_attachedWaypointManager;
  }
  m_audio = engine::Ref<OvAudioSource>(Object().GetComponent<OvAudioSource>());
  if (m_audio.Get() == nullptr)
    engine::Log::Warning(std::to_string(engine::Time::frameCount()) + " MovableBlockSfx needs a OvAudioSource attached to play.",
                         &Object());
}

void MovableBlockSfx::OnDisable() {
  if (WaypointManager* manager = m_listeningTo.Get()) manager->IsMovingEvent.Remove(*this, &MovableBlockSfx::HandleMovingEvent);
  m_listeningTo.Reset();
}

void MovableBlockSfx::HandleMovingEvent(bool moving) {
  OvAudioSource* audio = m_audio.Get();
  if (audio == nullptr) return;
  if (moving) audio->Play();
  else audio->Pause();
}

}  // namespace game
