#pragma once

#include "engine/core/scene/component.h"

namespace engine {
class FieldSink;
}  // namespace engine

namespace game {

/// The magnet bracelet on the hero: once the bracelet is owned, coins inside its reach are pulled to him
/// and collected when they come within 0.1 units, without touching their own detectors.
class MagnetBracelet final : public engine::Component {
public:
  static constexpr float COLLECT_DISTANCE = 0.1f;

  void Fields(engine::FieldSink&) {}
  void Start() override;
  void Update() override;
  void FixedUpdate() override;

  bool activated() const { return m_activated; }
  float radius() const { return m_radius; }

private:
  bool m_activated = false;
  float m_radius = 0.0f;
};

}  // namespace game
