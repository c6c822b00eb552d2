#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "presentation/audio/audio_manager_impl.h"

namespace game {

/// Where every one-shot sound of the game goes. A static facade over one AudioManagerImpl, a
/// Simple2DAudioManagerImpl made on first use and kept for the life of the process; tests install a
/// fresh one with SetImpl.
class AudioManager {
public:
  /// Only makes the implementation exist.
  static void Init();
  static AudioManagerImpl& impl();
  /// Replaces the implementation (null: a default one is made at the next use).
  static void SetImpl(std::unique_ptr<AudioManagerImpl> impl);

  static Delegate<>& AudioToggled() { return impl().AudioToggled(); }
  static Delegate<float>& VolumeChanged() { return impl().VolumeChanged(); }
  static float volume() { return impl().volume(); }
  static void SetVolume(float volume) { impl().SetVolume(volume); }
  static bool audioDisabled() { return impl().audioDisabled(); }
  static void SetAudioDisabled(bool disabled) { impl().SetAudioDisabled(disabled); }
  static void PauseAudio(const std::optional<std::vector<AudioChannel>>& excludeChannels) {
    impl().PauseAudio(excludeChannels);
  }
  static void UnpauseAudio() { impl().UnpauseAudio(); }
  static std::shared_ptr<AudioResources> audioResources() { return impl().audioResources(); }

  /// Plays on the default channel. An empty clip returns false (with an error in development builds).
  static bool PlayOneShot(const engine::AudioClip& clip);
  /// Forwarded as they are; the clip must be set.
  static bool PlayOneShot(const engine::AudioClip& clip, const AudioChannel& channel,
                          std::shared_ptr<ManagedAudioSource>& handle) {
    return impl().PlayOneShot(clip, channel, handle);
  }
  static bool PlayOneShot(const engine::AudioClip& clip, const AudioChannel& channel) {
    std::shared_ptr<ManagedAudioSource> handle;
    return impl().PlayOneShot(clip, channel, handle);
  }
  /// Plays a clip loaded by name on the default channel.
  static bool PlayResourceOneShot(std::string_view clipName, bool unloadOnDone);

private:
  static std::unique_ptr<AudioManagerImpl>& Slot();
};

}  // namespace game
