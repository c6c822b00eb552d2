/*
 * Stops the hero, plays his dissolve clip and sound, and switches input off under a key of its
 * own.
 */
#include "hero/actions/bit_stream_action.h"

#include "engine/core/reflect/field_sink.h"
#include "hero/quib_movement_controller.h"
#include "presentation/audio/audio_manager.h"

namespace game {

void BitStreamAction::Fields(engine::FieldSink& f) {
  f.Add("m_depixelingClipName", m_depixelingClipName);
  f.Add("m_depixelingSfx", m_depixelingSfx);
}

void BitStreamAction::OnEnter() {
  SetVelocity({0.0f, 0.0f});
  PlayAnimation(m_depixelingClipName);
  // The flag is set even when there is no path, so later entries skip the lookup.
  if (!m_sfxLoaded) {
    const std::string path = m_depixelingSfx.IsNone() ? std::string() : m_depixelingSfx.Get().asset;
    if (!path.empty()) m_loadedSfx = engine::AudioClip::Load(path);
    m_sfxLoaded = true;
  }
  if (m_loadedSfx) AudioManager::PlayOneShot(m_loadedSfx);
  if (QuibMovementController* m = quibMovementController()) m->InputActive(_inputKey, false);
}

}  // namespace game
