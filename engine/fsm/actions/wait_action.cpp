#include "engine/fsm/actions/wait_action.h"

#include "engine/core/time/time.h"

namespace engine::fsm {

void WaitAction::OnEnter() {
  m_elapsed = 0.0f;
  if (m_seconds.IsNone() || !(m_seconds.Get() > 0.0f)) Done();
}

void WaitAction::OnUpdate() {
  m_elapsed += m_realTime.Get() ? Time::unscaledDeltaTime() : Time::deltaTime();
  if (m_elapsed >= m_seconds.Get()) Done();
}

void WaitAction::Done() {
  if (m_finishedEvent.IsNone()) {
    Finish();
  } else {
    SendEvent(m_finishedEvent);
    Finish();   // sent once; the state is left by the event
  }
}

}  // namespace engine::fsm
