/*
 * OnEnter picks a clip and stores its length, then DoUpdate sums frame time against that length,
 * with m_playing as the link that keeps updates idle when entry found no animation.
 */
#include "enemies/actions/play_entire_character_animation.h"

#include "enemies/actions/clip_choice.h"
#include "engine/core/log/log.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/time/time.h"
#include "presentation/anim/anim.h"

namespace game {

void PlayEntireCharacterAnimation::Fields(engine::FieldSink& f) {
  f.Add("m_clipNames", m_clipNames);
  f.Add("finishedEvent", finishedEvent);
}

void PlayEntireCharacterAnimation::OnEnter() {
  m_playing = false;
  Anim* anim = AnimationForClips(*this, m_clipNames, "m_clipNames", engine::LogLevel::Error);
  if (anim == nullptr) {
    Finish();
    return;
  }
  const std::string& clip = PickClip(m_clipNames.Get());
  m_elapsed = 0.0f;
  m_length = anim->GetLength(clip);
  anim->SetSpeed(1.0f);
  anim->Play(clip);
  m_playing = true;
}

void PlayEntireCharacterAnimation::DoUpdate() {
  if (!m_playing) return;
  m_elapsed += engine::Time::deltaTime();
  Anim* anim = characterAnimation();
  if (anim != nullptr && anim->isPlaying() && m_elapsed < m_length) return;
  // Cleared before the event goes out, so another update before the next entry returns at the
  // guard and cannot end the action twice.
  m_playing = false;
  End(finishedEvent);
}

}  // namespace game
