/*
 * Passes a set clip to AudioManager at each enable, keeping no handle, and skips an empty one
 * silently.
 */
#include "presentation/audio/play_audio_clip_on_enable.h"

#include "engine/core/reflect/field_sink.h"
#include "presentation/audio/audio_manager.h"

namespace game {

void PlayAudioClipOnEnable::Fields(engine::FieldSink& f) { f.Add("m_clip", m_clip); }

void PlayAudioClipOnEnable::OnEnable() {
  if (m_clip) AudioManager::PlayOneShot(m_clip);
}

}  // namespace game
