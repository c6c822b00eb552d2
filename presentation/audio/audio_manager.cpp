/*
 * Routes static calls to one lazily made implementation held in a function-local slot. The
 * overloads here choose the default channel and drop the handle, so their caller cannot stop or
 * adjust the sound.
 */
#include "presentation/audio/audio_manager.h"

#include "engine/core/app/application.h"
#include "engine/core/log/log.h"
#include "presentation/audio/frame_time_text.h"
#include "presentation/audio/simple_2d_audio_manager_impl.h"

namespace game {

std::unique_ptr<AudioManagerImpl>& AudioManager::Slot() {
  static std::unique_ptr<AudioManagerImpl> impl;
  return impl;
}

void AudioManager::Init() { (void)impl(); }

AudioManagerImpl& AudioManager::impl() {
  std::unique_ptr<AudioManagerImpl>& slot = Slot();
  if (!slot) slot = std::make_unique<Simple2DAudioManagerImpl>();
  return *slot;
}

// The old implementation is destroyed here, so a reference kept from impl() dangles afterwards.
void AudioManager::SetImpl(std::unique_ptr<AudioManagerImpl> impl) { Slot() = std::move(impl); }

bool AudioManager::PlayOneShot(const engine::AudioClip& clip) {
  // Fetched before the clip check, so even an empty clip brings the implementation into being.
  AudioManagerImpl& manager = impl();
  if (!clip) {
    if (engine::Application::isDevelopmentBuild())
      engine::Log::Error(FrameTimeText() +
                         " ERROR: AudioManager.PlayOneShot(AudioClip) received a null AudioClip to play.");
    return false;
  }
  std::shared_ptr<ManagedAudioSource> handle;
  return manager.PlayOneShot(clip, AudioChannel::DEFAULT, handle);
}

bool AudioManager::PlayResourceOneShot(std::string_view clipName, bool unloadOnDone) {
  std::shared_ptr<ManagedAudioSource> handle;
  return impl().PlayResourceOneShot(clipName, AudioChannel::DEFAULT, handle, unloadOnDone);
}

}  // namespace game
