/*
 * Plays the configured clip once when the start message carries exactly the configured name. The
 * comparison is case-sensitive, so "In" does not trigger on "in".
 */
#include "presentation/transitions/ov_transition_sound.h"

#include "engine/core/reflect/field_sink.h"
#include "presentation/audio/audio_manager.h"

namespace game {

void OvTransitionSound::Fields(engine::FieldSink& f) {
  f.Add("m_playOnTransitionName", m_playOnTransitionName);
  f.Add("m_audioToPlay", m_audioToPlay);
}

void OvTransitionSound::OnTransitionStart(const std::string& name) {
  if (name == m_playOnTransitionName) AudioManager::PlayOneShot(m_audioToPlay);
}

}  // namespace game
