/*
 * Entered in frame 10, it skips frame 10's update, then sends and finishes in frame 11.
 */
#include "engine/fsm/actions/next_frame_action.h"

#include "engine/core/time/time.h"

namespace engine::fsm {

void NextFrameAction::OnEnter() { m_enteredFrame = Time::frameCount(); }

void NextFrameAction::OnUpdate() {
  if (Time::frameCount() <= m_enteredFrame) return;
  SendEvent(m_event);
  Finish();
}

}  // namespace engine::fsm
