/*
 * Turns a stored resource name into a clip or a one-shot play. Only the name is kept, so each call
 * goes back to AudioManager for the clip.
 */
#include "presentation/audio/resource_audio_clip.h"

#include "engine/core/log/log.h"
#include "engine/core/reflect/field_sink.h"
#include "presentation/audio/audio_manager.h"
#include "presentation/audio/frame_time_text.h"

namespace game {

void ResourceAudioClip::Fields(engine::FieldSink& f) { f.Add("m_clipName", m_clipName); }

engine::AudioClip ResourceAudioClip::GetAudioClip() const {
  engine::AudioClip clip = AudioManager::audioResources()->GetClip(m_clipName);
  if (!clip)
    engine::Log::Warning(FrameTimeText() + " Unable to load audio clip resource for name '" + m_clipName + "'");
  return clip;
}

void ResourceAudioClip::UnloadAudioClip() const { AudioManager::audioResources()->UnloadClip(m_clipName); }

void ResourceAudioClip::PlayOneShot(bool unloadOnDone) const {
  // Caught here so that the warning names the unset property instead of reporting a failed load;
  // GetAudioClip makes no such check and passes an empty name on.
  if (m_clipName.empty()) {
    engine::Log::Warning("Property 'clipName' is unset");
    return;
  }
  AudioManager::PlayResourceOneShot(m_clipName, unloadOnDone);
}

}  // namespace game
