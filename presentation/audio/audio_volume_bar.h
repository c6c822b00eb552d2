#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/core/scene/component.h"
#include "engine/core/scene/ref.h"

namespace engine {
class FieldSink;
}

namespace game {

class OvUIProgBar;

/// Lets an options bar set the sound-effect volume: at its first frame the bar shows the volume;
/// afterwards a bar that differs from it by more than 0.1 sets it and plays the test sound once.
class AudioVolumeBar final : public engine::Component {
public:
  void Fields(engine::FieldSink& f);
  void Awake() override;
  void Start() override;
  void Update() override;

  void SetVolumeTestSfx(engine::AudioClip clip) { m_volumeTestSfx = std::move(clip); }

private:
  engine::Ref<OvUIProgBar> m_volumeBar;   // the bar on the same object
  engine::AudioClip m_volumeTestSfx;      // editor-set
};

}  // namespace game
