/*
 * Offers two ways to drive a transition: a coroutine that waits for it, and a holder stepped by
 * its caller.
 */
#include "framework/transitions/routine_transition_runner.h"

namespace game {

engine::Routine RoutineTransitionRunner::RunTransition() {
  // The copy lives in the coroutine frame, so the transition outlasts the waits even if the runner
  // object does not.
  const TransitionPtr t = m_transition;
  if (!t) co_return;
  t->StartTransition(TransitionFrameTime());
  while (!t->isTransitionComplete()) {
    t->UpdateTransition(TransitionFrameTime(), TransitionFrameDelta());
    co_await engine::EndOfFrame();
  }
}

void StateTransitionRunner::StartTransition(TransitionPtr transition, float time) {
  // A null argument still finishes the previous transition and leaves none active.
  if (m_activeTransition) m_activeTransition->CompleteEarly();
  m_activeTransition = std::move(transition);
  if (m_activeTransition) m_activeTransition->StartTransition(time);
}

void StateTransitionRunner::Update(float time, float deltaTime) {
  if (m_activeTransition && !m_activeTransition->isTransitionComplete()) {
    m_activeTransition->UpdateTransition(time, deltaTime);
  }
  // Checked again after the update, so a finished transition is released in the same call.
  if (m_activeTransition && m_activeTransition->isTransitionComplete()) m_activeTransition.reset();
}

}  // namespace game
