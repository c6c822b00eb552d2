#pragma once

#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/scene/component.h"

namespace engine {
class FieldSink;
}

namespace game {

/// A character's random sounds: one clip of the matching list, chosen uniformly, played as a one-shot.
/// Enemies play the hit sound when hit and the attack sound when they fire.
class CharacterSfx final : public engine::Component {
public:
  void Fields(engine::FieldSink& f);

  void PlayGetHit() { PlayRandom(m_getHitSfx); }
  void Attack() { PlayRandom(m_attackSfx); }

  std::vector<engine::AudioClip> m_getHitSfx;
  std::vector<engine::AudioClip> m_attackSfx;

private:
  /// An empty list logs a warning naming the object and plays nothing.
  void PlayRandom(const std::vector<engine::AudioClip>& clips);
};

}  // namespace game
