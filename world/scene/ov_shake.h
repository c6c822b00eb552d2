#pragma once

#include "engine/core/math/vec3.h"
#include "engine/core/scene/component.h"

namespace engine {
class FieldSink;
}

namespace game {

/// Shakes its object's position by up to m_amount for m_time seconds from its first frame, over again
/// each time it ends while m_loop is set.
class OvShakePosition final : public engine::Component {
public:
  void Fields(engine::FieldSink& f);
  void Start() override;
  void OnShakePositionComplete();

  engine::Vec3 m_amount{1.0f, 1.0f, 1.0f};
  float m_time = 1.0f;
  bool m_loop = false;

private:
  void Shake();
};

/// The same for its rotation, m_amount in degrees about each axis (a hanging lamp's swing).
class OvShakeRotation final : public engine::Component {
public:
  void Fields(engine::FieldSink& f);
  void Start() override;
  void OnShakeRotationComplete();

  engine::Vec3 m_amount{10.0f, 10.0f, 10.0f};
  float m_time = 1.0f;
  bool m_loop = false;

private:
  void Shake();
};

}  // namespace game
