/*
 * Divides the way moved since the last sample by the time passed. This is net movement: going out
 * and back within one period gives zero.
 */
#include "devtools/testcomponents/measure_actual_velocity.h"

#include <fmt/format.h>

#include "core/base/kinematics/vector_helper.h"
#include "engine/core/log/log.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/time/time.h"

namespace game {

void MeasureActualVelocity::Fields(engine::FieldSink& f) { f.Add("m_measureEverySeconds", m_measureEverySeconds); }

void MeasureActualVelocity::Start() {
  m_startTime = engine::Time::time();
  m_startPosition = GetTransform().Position();
}

void MeasureActualVelocity::Update() {
  const float now = engine::Time::time();
  const float elapsed = now - m_startTime;
  // The second test prevents a division by zero when the period is set to 0 and no time has
  // passed.
  if (elapsed < m_measureEverySeconds || elapsed <= 0.0f) return;
  const engine::Vec3 position = GetTransform().Position();
  // Uses the real time passed, not the set period: 6 units in 1.2 s give 5 per second.
  const engine::Vec3 velocity = (position - m_startPosition) * (1.0f / elapsed);
  engine::Log::Info(fmt::format("{}", now) + " Quib's actual velocity: " + VectorHelper::GetString(velocity));
  m_startTime = now;
  m_startPosition = position;
}

}  // namespace game
