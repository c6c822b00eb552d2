/*
 * Keeps an animation busy with randomly picked clips: Start checks the setup and plays the first,
 * Update adds up real time, and PlayNext picks again once the clip's length has passed.
 */
#include "presentation/anim/autoplay_animation.h"

#include "engine/core/engine.h"
#include "engine/core/log/log.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/time/time.h"
#include "engine/core/util/random.h"
#include "presentation/anim/ov_anim.h"

namespace game {

void AutoplayAnimation::Fields(engine::FieldSink& f) {
  f.Add("m_anim", m_anim);
  f.Add("m_clipsToPlay", m_clipsToPlay);
}

Anim* AutoplayAnimation::anim() const { return m_anim.Get(); }

void AutoplayAnimation::Start() {
  if (m_clipsToPlay.empty() || !m_anim) {
    engine::Log::Warning("AutoplayAnimation on " + Name() + " has " +
                             (m_anim ? "no clips to play" : "no animation") + "; switching it off",
                         &Object());
    SetEnabled(false);
    return;
  }
  // Stamped before the first Update, whose delta would otherwise span all the real time since
  // startup.
  m_realTimeLastFrame = engine::Time::realTime();
  PlayNext();
}

void AutoplayAnimation::Update() {
  const float now = engine::Time::realTime();
  m_elapsedTime += now - m_realTimeLastFrame;
  m_realTimeLastFrame = now;
  if (m_elapsedTime > m_totalTime) PlayNext();
}

void AutoplayAnimation::PlayNext() {
  OvAnim* anim = m_anim.Get();
  if (anim == nullptr) return;
  const int index = engine::Engine::Current().Service<engine::Random>().Range(0, int(m_clipsToPlay.size()));
  const std::string& clip = m_clipsToPlay[std::size_t(index)];
  // Overshoot is dropped: a 2 s clip found to be over at 2.1 s still starts the next one from 0.
  m_elapsedTime = 0.0f;
  m_totalTime = anim->GetLength(clip);
  anim->Play(clip);
}

}  // namespace game
