#pragma once

#include <string_view>

#include "engine/audio/audio_clip.h"

namespace game {

/// Sound clips loaded by name and kept until unloaded.
class AudioResources {
public:
  virtual ~AudioResources() = default;
  /// The clip, loading it on first use; an empty clip when there is none.
  virtual engine::AudioClip GetClip(std::string_view name) = 0;
  /// True when the clip was loaded and is now unloaded.
  virtual bool UnloadClip(std::string_view name) = 0;
  virtual void UnloadAll() = 0;
};

}  // namespace game
