/*
 * Plays clips held in state-machine variables and finishes inside OnEnter, so the state does not
 * wait for the sound to end.
 */
#include "presentation/audio/play_one_shot_action.h"

#include "engine/core/engine.h"
#include "engine/core/log/log.h"
#include "engine/core/util/random.h"
#include "presentation/audio/audio_manager.h"
#include "presentation/audio/clip_variable.h"

namespace game {

void PlayOneShotAction::OnEnter() {
  // An unset variable becomes an empty clip, so it shares the warning below with a variable that
  // holds no clip.
  const engine::AudioClip clip = m_audioClip.IsNone() ? engine::AudioClip() : ClipOf(m_audioClip.Get());
  if (clip) AudioManager::PlayOneShot(clip);
  else engine::Log::Warning("Unable to play one shot audio clip.");
  Finish();
}

void RandomOneShotAction::OnEnter() {
  if (!m_audioClips.IsNone()) {
    const std::vector<engine::fsm::ObjectValue>& clips = m_audioClips.Get();
    // An empty list has no valid index, so it is turned away before the draw.
    if (!clips.empty()) {
      const int ix = engine::Engine::Current().Service<engine::Random>().Range(0, static_cast<int>(clips.size()));
      if (const engine::AudioClip clip = ClipOf(clips[static_cast<std::size_t>(ix)])) AudioManager::PlayOneShot(clip);
    }
  }
  Finish();
}

}  // namespace game
