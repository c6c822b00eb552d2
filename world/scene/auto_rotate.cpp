/*
 * Turns the object by speed times the time since the last frame, measured on one of two clocks.
 */
#include "world/scene/auto_rotate.h"

#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/time/time.h"

namespace game {

void AutoRotate::Fields(engine::FieldSink& f) {
  f.Add("speed", speed);
  f.Add("axis", axis);
  f.Add("useRealTime", useRealTime);
}

// Without this the first real-time step would count from zero, not from creation.
void AutoRotate::Awake() { m_realTimeLastFrame = engine::Time::realTime(); }

void AutoRotate::Update() {
  const float now = engine::Time::realTime();
  // Measured even when unused, so switching useRealTime on later causes no jump.
  m_realDeltaTime = now - m_realTimeLastFrame;
  m_realTimeLastFrame = now;
  const float dt = useRealTime ? m_realDeltaTime : engine::Time::deltaTime();
  GetTransform().Rotate(axis, speed * dt);
}

}  // namespace game
