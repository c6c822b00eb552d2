/*
 * Plays one randomly picked clip from a character's hit or attack list; both lists are registered
 * as data through Fields.
 */
#include "core/characters/character_sfx.h"

#include "core/base/kinematics/real_time_text.h"
#include "engine/audio/audio_clip_field.h"
#include "engine/core/engine.h"
#include "engine/core/log/log.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/util/random.h"
#include "presentation/audio/audio_manager.h"

namespace game {

void CharacterSfx::Fields(engine::FieldSink& f) {
  f.Add("m_getHitSfx", m_getHitSfx);
  f.Add("m_attackSfx", m_attackSfx);
}

void CharacterSfx::PlayRandom(const std::vector<engine::AudioClip>& clips) {
  if (clips.empty()) {
    engine::Log::Warning(RealTimeText() + " Missing sound effect on " + Name(), &Object());
    return;
  }
  // The size is passed as an exclusive upper bound: three clips must give 0, 1 or 2, and the early
  // return keeps zero out.
  const int index = engine::Engine::Current().Service<engine::Random>().Range(0, int(clips.size()));
  AudioManager::PlayOneShot(clips[std::size_t(index)]);
}

}  // namespace game
