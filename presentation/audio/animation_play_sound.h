#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/core/scene/component.h"

namespace engine {
class FieldSink;
}

namespace game {

/// Plays its clip when an animation event in the data calls PlaySound.
class AnimationPlaySound final : public engine::Component {
public:
  void Fields(engine::FieldSink& f);
  void PlaySound();

  engine::AudioClip clipToPlay;
};

}  // namespace game
