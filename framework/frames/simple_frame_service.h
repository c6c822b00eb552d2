#pragma once

#include "framework/events/delegate.h"
#include "framework/frames/frame_service.h"

namespace game {

/// A frame service driven by hand: each NewFrame adds its delta to the time.
class SimpleFrameService final : public FrameService, public Trackable {
public:
  /// time += d, deltaTime = d, then UpdateFrame.
  void NewFrame(float deltaTime);

  float time() const override { return m_time; }
  float deltaTime() const override { return m_deltaTime; }
  void SetTime(float time) { m_time = time; }
  void SetDeltaTime(float deltaTime) { m_deltaTime = deltaTime; }
  /// WillResetTime, both values to 0, DidResetTime.
  void ResetTime() override;

private:
  float m_time = 0.0f;
  float m_deltaTime = 0.0f;
};

}  // namespace game
