/*
 * Turns elapsed time into an eased fraction for subclasses to display, and completes once the
 * duration is reached.
 */
#include "framework/transitions/timed_transition_base.h"

#include <algorithm>

#include "framework/utils/interpolate.h"

namespace game {

TimedTransitionBase::TimedTransitionBase() : m_easingFunction(&Interpolate::EaseOutQuad) {}

float TimedTransitionBase::pctComplete() const {
  // Avoids dividing by zero. Otherwise 0.5 s into a 2 s duration gives 0.25.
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
  // An empty function is ignored, so the update has an easing to call.
  if (f) m_easingFunction = std::move(f);
  return std::static_pointer_cast<TimedTransitionBase>(Self());
}

void TimedTransitionBase::DoUpdateTransition(float time, float /*deltaTime*/) {
  // With a start at 10, a delay of 0.5 and a duration of 2, time 11.5 gives 1, and time 13 gives
  // 2.5, cut to 2.
  float timeIn = time - startTime();
  if (timeIn < 0.0f) timeIn = 0.0f;
  if (timeIn > m_dur) timeIn = m_dur;
  m_timeIn = timeIn;
  SetDisplayPctComplete(m_easingFunction(0.0f, 1.0f, m_timeIn, m_dur));
  // The clamp assigns m_dur itself, which makes the exact float comparison reliable.
  if (m_timeIn == m_dur) Complete();
}

}  // namespace game
