#pragma once

#include "engine/core/math/vec3.h"
#include "engine/core/scene/component.h"

namespace engine {
class FieldSink;
}

namespace game {

/// Grows or shrinks its object from startScale to endScale over timeToScale seconds of real time (so a
/// screen transition scales during a pause), eased in and out, then disables itself. Its fields may be set
/// before it starts; Scale() starts it again.
class AutoScaleUtility final : public engine::Component {
public:
  void Fields(engine::FieldSink& f);
  void Start() override;
  void Update() override;

  void Scale();

  engine::Vec3 startScale{0.0f, 0.0f, 0.0f};
  engine::Vec3 endScale{1.0f, 1.0f, 1.0f};
  float timeToScale = 1.0f;

private:
  float m_elapsedTime = 0.0f;
  float m_realTimeLastFrame = 0.0f;
};

}  // namespace game
