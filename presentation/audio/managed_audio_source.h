#pragma once

#include "engine/audio/audio_clip.h"
#include "framework/events/delegate.h"

namespace game {

/// The caller's handle on one play of the sound-effect manager. It reaches the pooled source only while
/// the lease lasts; afterwards every operation does nothing and every read gives false or 0.
class ManagedAudioSource {
public:
  virtual ~ManagedAudioSource() = default;
  /// Raised once when the sound has finished or its lease ended.
  virtual Delegate<>& DonePlaying() = 0;
  virtual bool isPlaying() const = 0;
  virtual engine::AudioClip clip() const = 0;
  virtual float volume() const = 0;
  virtual void SetVolume(float volume) = 0;
  virtual float pitch() const = 0;
  virtual void SetPitch(float pitch) = 0;
  /// Raises the pending done event, then ends the lease.
  virtual void Stop() = 0;
};

}  // namespace game
