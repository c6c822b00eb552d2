/*
 * Forwards the component's Update as UpdateFrame until OnDestroy, with both times read straight
 * from the engine.
 */
#include "framework/frames/engine_frame_service.h"

#include "engine/core/time/time.h"
#include "framework/utils/framework_errors.h"

namespace game {

void EngineFrameService::Update() {
  if (!m_destroyed) UpdateFrame.Invoke(*this);
}

void EngineFrameService::OnDestroy() {
  if (m_destroyed) return;
  // Set before the event, so a listener that re-enters OnDestroy or Update raises nothing more.
  m_destroyed = true;
  Destroyed.Invoke();
}

float EngineFrameService::time() const { return engine::Time::time(); }
float EngineFrameService::deltaTime() const { return engine::Time::deltaTime(); }

void EngineFrameService::ResetTime() {
  throw NotSupportedError("EngineFrameService.ResetTime: its time is the engine's and cannot be reset");
}

}  // namespace game
