#pragma once

#include "engine/core/math/vec3.h"
#include "engine/core/scene/component.h"

namespace engine {
class FieldSink;
}

namespace game {

/// Turns its object about an axis at a steady speed, on frame time or, with useRealTime, on real time
/// (so it keeps turning while the game is paused).
class AutoRotate final : public engine::Component {
public:
  void Fields(engine::FieldSink& f);
  void Awake() override;
  void Update() override;

  float speed = 0.0f;          // degrees per second
  engine::Vec3 axis{0.0f, 0.0f, 1.0f};
  bool useRealTime = false;

private:
  float m_realDeltaTime = 0.0f;
  float m_realTimeLastFrame = 0.0f;   // real time at creation, then at each frame
};

}  // namespace game
