#pragma once

#include "engine/core/math/vec3.h"
#include "engine/core/routine/routine.h"
#include "engine/core/scene/component.h"

namespace engine {
class FieldSink;
}

namespace game {

/// Pulses its object between two scales while enabled: m_timeInStart seconds at the start scale, then
/// m_timeInEnd at the end scale. Disabled, it stops and returns to the start scale.
class TwoScaleFlipper final : public engine::Component {
public:
  void Fields(engine::FieldSink& f);
  void OnEnable() override;
  void OnDisable() override;

  engine::Vec3 m_startScale{1.0f, 1.0f, 1.0f};
  engine::Vec3 m_endScale{1.1f, 1.1f, 1.1f};
  float m_timeInStart = 1.0f;
  float m_timeInEnd = 0.5f;

private:
  engine::Routine Flip();

  engine::RoutineHandle m_routine;
};

}  // namespace game
