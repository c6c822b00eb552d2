#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/core/scene/component.h"

namespace engine {
class FieldSink;
}

namespace game {

/// Plays its clip as a one-shot each time it is enabled (a menu opening, a pickup appearing).
class PlayAudioClipOnEnable final : public engine::Component {
public:
  void Fields(engine::FieldSink& f);
  void OnEnable() override;

  engine::AudioClip m_clip;
};

}  // namespace game
