/*
 * Plays a list of clips on entering a state if the hero's level is within a range. The hero and
 * all three variables must be present before any value is read.
 */
#include "core/characters/level_required_play_one_shot.h"

#include "core/contracts/i_quib.h"
#include "engine/core/reflect/field_sink.h"
#include "presentation/audio/audio_manager.h"
#include "presentation/audio/clip_variable.h"

namespace game {

void LevelRequiredPlayOneShot::Fields(engine::FieldSink& f) {
  f.Add("m_audioClip", m_audioClip);
  f.Add("m_minLevelRequirement", m_minLevelRequirement);
  f.Add("m_maxLevelRequirement", m_maxLevelRequirement);
}

void LevelRequiredPlayOneShot::OnEnter() {
  const IQuib* hero = IQuib::instance();
  if (hero != nullptr && !m_audioClip.IsNone() && !m_minLevelRequirement.IsNone() && !m_maxLevelRequirement.IsNone()) {
    const int level = hero->level();
    // Limits of 2 and 4 let levels 2, 3 and 4 through; a minimum above the maximum lets none
    // through.
    if (level >= m_minLevelRequirement.Get() && level <= m_maxLevelRequirement.Get()) {
      for (const engine::fsm::ObjectValue& value : m_audioClip.Get())
        if (const engine::AudioClip clip = ClipOf(value)) AudioManager::PlayOneShot(clip);
    }
  }
  // Reached on every path, so a skipped sound does not hold up the state.
  Finish();
}

}  // namespace game
