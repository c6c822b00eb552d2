#pragma once

#include "engine/core/scene/component.h"

namespace engine {
class FieldSink;
}

namespace game {

/// For a test scene: Space pauses its particle system, Keypad Enter plays and stops it in turn.
class ParticleUnpauseTest final : public engine::Component {
public:
  void Fields(engine::FieldSink&) {}
  void Update() override;

  bool m_isPaused = false;
  bool m_isPlaying = false;
};

}  // namespace game
