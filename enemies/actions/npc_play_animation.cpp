/*
 * Starts clips on the enemy's art, waits for them to end, or switches the art object on and off.
 * The sequence keeps an index and a playing flag between updates: entry starts the first clip, and
 * each update starts the next one once the art has stopped playing.
 */
#include "enemies/actions/npc_play_animation.h"

#include "enemies/actions/clip_choice.h"
#include "engine/core/log/log.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "presentation/anim/anim.h"

namespace game {

void NpcPlayAnimation::Fields(engine::FieldSink& f) {
  f.Add("m_clipName", m_clipName);
  f.Add("speed", speed);
  f.Add("finishedEvent", finishedEvent);
}

void NpcPlayAnimation::OnEnter() {
  if (m_clipName.IsNone() || m_clipName.Get().empty()) {
    engine::Log::Warning(Where("m_clipName") + ": no clip to play");
  } else if (Anim* anim = characterAnimation()) {
    const std::string& clip = PickClip(m_clipName.Get());
    if (!anim->IsPlaying(clip)) {
      anim->SetSpeed(speed.IsNone() ? 1.0f : speed.Get());
      anim->Play(clip);
    }
  }
  // This is reached without a clip or art too, so the graph still moves on.
  End(finishedEvent);
}

void NpcWaitForAnimationEnd::Fields(engine::FieldSink& f) { f.Add("finishEvent", finishEvent); }

void NpcWaitForAnimationEnd::DoUpdate() {
  Anim* anim = characterAnimation();
  if (anim != nullptr && !anim->isPlaying()) End(finishEvent);
}

void PlaySequencedAnimationAction::Fields(engine::FieldSink& f) {
  f.Add("m_clipNames", m_clipNames);
  f.Add("finishedEvent", finishedEvent);
}

void PlaySequencedAnimationAction::OnEnter() {
  m_index = 0;
  m_playing = false;
  // The first name is read below with no check of its own, so a non-null result has to mean that
  // the list is not empty.
  Anim* anim = AnimationForClips(*this, m_clipNames, "m_clipNames", engine::LogLevel::Warning);
  if (anim == nullptr) {
    Finish();
    return;
  }
  anim->Play(m_clipNames.Get()[0]);
  m_playing = true;
}

void PlaySequencedAnimationAction::DoUpdate() {
  // The flag keeps updates after a failed entry or a finished sequence from ending the action
  // again.
  if (!m_playing) return;
  Anim* anim = characterAnimation();
  if (anim != nullptr && anim->isPlaying()) return;
  const std::vector<std::string>& names = m_clipNames.Get();
  // With three names the index goes to 1, then 2, then 3, which fails the test and ends the
  // sequence. Art that has gone ends it early.
  if (anim != nullptr && ++m_index < names.size()) {
    anim->Play(names[m_index]);
    return;
  }
  m_playing = false;
  End(finishedEvent);
}

void NpcActivateCharacterAnimation::Fields(engine::FieldSink& f) {
  f.Add("enable", enable);
  OneStepFields(f);
}

void NpcActivateCharacterAnimation::Act() {
  if (Anim* anim = characterAnimation()) anim->sceneObject().SetActive(enable.IsNone() || enable.Get());
}

}  // namespace game
