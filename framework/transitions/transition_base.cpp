/*
 * Guards the state changes between idle, running and complete around the subclass hooks.
 */
#include "framework/transitions/transition_base.h"

#include "framework/transitions/transition_runner.h"

namespace game {

void TransitionBase::StartTransition(float time, bool andRun) {
  if (!m_isTransitionRunning) {
    m_isTransitionComplete = false;
    // Set before the hook, which may complete at once and clear it again.
    m_isTransitionRunning = true;
    // A start at 10 with a delay of 0.5 ignores updates before 10.5.
    m_startTime = time + m_delay;
    DoStartTransition(time);
  }
  if (andRun) TransitionRunner::AddTransition(Self());
}

void TransitionBase::UpdateTransition(float time, float deltaTime) {
  if (!m_isTransitionComplete && time >= m_startTime) DoUpdateTransition(time, deltaTime);
}

void TransitionBase::CompleteWith(bool early) {
  if (m_isTransitionComplete) return;
  // Set before the hooks and handlers, so a nested completion returns above.
  m_isTransitionComplete = true;
  m_isTransitionRunning = false;
  if (early) DoCompleteEarly();
  else DoComplete();
  if (Completed.HasHandlers()) Completed.Raise(*this);
}

}  // namespace game
