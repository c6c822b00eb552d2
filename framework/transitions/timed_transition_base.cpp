#include "framework/transitions/timed_transition_base.h"

#include <algorithm>

#include "engine/core/log/log.h"

namespace game {

float TransitionEaseOutQuad(float start, float distance, float elapsedTime, float duration) {
  if (!(duration > 0.0f)) {
    engine::Log::Error("EaseOutQuad: duration must be greater than 0 (was " + std::to_string(duration) +
                       "); using the end value");
    return start + distance;
  }
  const float t = elapsedTime / duration;
  return -distance * t * (t - 2.0f) + start;
}

float TimedTransitionBase::pctComplete() const {
  if (m_dur <= 0.0f) return 0.0f;
  return std::clamp(m_timeIn / m_dur, 0.0f, 1.0f);
}

std::shared_ptr<TimedTransitionBase> TimedTransitionBase::WithDur(float seconds) {
  m_dur = seconds;
  return std::static_pointer_cast<TimedTransitionBase>(Self());
}

std::shared_ptr<TimedTransitionBase> TimedTransitionBase::WithDelay(float seconds) {
  SetDelay(seconds);
  return std::static_pointer_cast<TimedTransitionBase>(Self());
}

std::shared_ptr<TimedTransitionBase> TimedTransitionBase::WithEasingFunction(EasingFunction f) {
  if (f) m_easingFunction = std::move(f);
  return std::static_pointer_cast<TimedTransitionBase>(Self());
}

void TimedTransitionBase::DoUpdateTransition(float time, float /*deltaTime*/) {
  float timeIn = time - startTime();
  if (timeIn < 0.0f) timeIn = 0.0f;
  if (timeIn > m_dur) timeIn = m_dur;
  m_timeIn = timeIn;
  SetDisplayPctComplete(m_easingFunction(0.0f, 1.0f, m_timeIn, m_dur));
  if (m_timeIn == m_dur) Complete();
}

}  // namespace game
