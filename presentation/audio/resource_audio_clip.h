#pragma once

#include <string>

#include "engine/audio/audio_clip.h"

namespace engine {
class FieldSink;
}

namespace game {

/// A sound clip named by its resource name, loaded through AudioManager's resources when asked for.
class ResourceAudioClip {
public:
  void Fields(engine::FieldSink& f);

  const std::string& clipName() const { return m_clipName; }
  void SetClipName(std::string name) { m_clipName = std::move(name); }

  /// The clip, or an empty one (with a warning) when it cannot be loaded.
  engine::AudioClip GetAudioClip() const;
  void UnloadAudioClip() const;
  /// Plays the clip on the default channel; an unset name warns and plays nothing.
  void PlayOneShot(bool unloadOnDone) const;

private:
  std::string m_clipName;
};

}  // namespace game
