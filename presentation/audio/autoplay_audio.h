#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/core/scene/component.h"
#include "presentation/audio/audio_singleton.h"

namespace engine {
class FieldSink;
}

namespace game {

/// Plays a shared sound, as a repeating one, at its first frame. Without the shared-sound table it warns
/// and plays nothing.
class AutoplayAudio final : public engine::Component {
public:
  void Fields(engine::FieldSink& f);
  void Start() override;

  AudioSingletonEnum audioToAutoplay = AudioSingletonEnum::Death;
};

}  // namespace game
