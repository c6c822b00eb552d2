#pragma once

#include "engine/core/math/vec3.h"
#include "engine/core/scene/component.h"

namespace engine {
class FieldSink;
}

namespace game {

/// Slides its object from where it was made to localEndPosition at `speed` units a second of frame time;
/// there it turns back with pingPong, else it jumps back to the start and goes again.
class TranslateObject final : public engine::Component {
public:
  void Fields(engine::FieldSink& f);
  void Awake() override;
  void Update() override;

  engine::Vec3 localEndPosition{};
  float speed = 0.0f;
  bool pingPong = false;

private:
  engine::Vec3 m_localStartPosition{};
};

}  // namespace game
