#pragma once

#include <string>

#include "engine/core/math/vec3.h"
#include "engine/core/scene/component.h"

namespace engine {
class FieldSink;
}

namespace game {

/// A sword rising out of a chest on frame time: floatHeight up over floatTime, then gone.
class SwordLoot final : public engine::Component {
public:
  void Fields(engine::FieldSink& f);
  void Start() override;
  void Update() override;

  std::string flavorString;   // authored, never shown
  float floatHeight = 0.0f;
  float floatTime = 0.0f;

private:
  engine::Vec3 m_startPosition{};
  float m_elapsedTime = 0.0f;
};

}  // namespace game
