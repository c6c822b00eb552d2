#pragma once

#include "engine/core/math/vec3.h"
#include "engine/core/scene/component.h"

namespace engine {
class FieldSink;
}

namespace game {

/// For a test scene: logs how fast its object really moved over each measuring period.
class MeasureActualVelocity final : public engine::Component {
public:
  void Fields(engine::FieldSink& f);
  void Start() override;
  void Update() override;

  float m_measureEverySeconds = 1.0f;

private:
  float m_startTime = 0.0f;
  engine::Vec3 m_startPosition;
};

}  // namespace game
