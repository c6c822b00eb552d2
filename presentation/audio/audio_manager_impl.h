#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "framework/events/delegate.h"
#include "presentation/audio/audio_channel.h"
#include "presentation/audio/audio_resources.h"
#include "presentation/audio/managed_audio_source.h"

namespace game {

/// What AudioManager forwards to: the game's one-shot sound player.
class AudioManagerImpl {
public:
  virtual ~AudioManagerImpl() = default;
  /// Raised when the sound-off switch changes.
  virtual Delegate<>& AudioToggled() = 0;
  /// Raised with the new master volume.
  virtual Delegate<float>& VolumeChanged() = 0;
  virtual bool audioDisabled() const = 0;
  virtual void SetAudioDisabled(bool disabled) = 0;
  /// Master volume 0..1.
  virtual float volume() const = 0;
  virtual void SetVolume(float volume) = 0;
  /// Plays `clip` once on `channel`; false (and a null handle) when the play is refused.
  virtual bool PlayOneShot(const engine::AudioClip& clip, const AudioChannel& channel,
                           std::shared_ptr<ManagedAudioSource>& handle) = 0;
  /// The same with a clip loaded by name; with `unloadOnDone` the clip is unloaded when the play ends.
  virtual bool PlayResourceOneShot(std::string_view clipName, const AudioChannel& channel,
                                   std::shared_ptr<ManagedAudioSource>& handle, bool unloadOnDone) = 0;
  /// Pauses every sound but those of `excludeChannels` (none excluded when absent).
  virtual void PauseAudio(const std::optional<std::vector<AudioChannel>>& excludeChannels) = 0;
  virtual void UnpauseAudio() = 0;
  virtual std::shared_ptr<AudioResources> audioResources() = 0;
  virtual void SetAudioResources(std::shared_ptr<AudioResources> resources) = 0;
};

}  // namespace game
