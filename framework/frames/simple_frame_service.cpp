/*
 * Advances a hand-driven clock, writing both values before UpdateFrame so that listeners read the
 * new frame's time.
 */
#include "framework/frames/simple_frame_service.h"

namespace game {

void SimpleFrameService::NewFrame(float deltaTime) {
  m_time += deltaTime;
  m_deltaTime = deltaTime;
  UpdateFrame.Invoke(*this);
}

void SimpleFrameService::ResetTime() {
  // Listeners here still read the old time.
  WillResetTime.Invoke(*this);
  m_time = 0.0f;
  m_deltaTime = 0.0f;
  DidResetTime.Invoke(*this);
}

}  // namespace game
