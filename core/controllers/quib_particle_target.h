#pragma once

#include "engine/core/scene/component.h"

namespace engine {
class FieldSink;
}

namespace game {

/// Points its object's particle attractor at the hero, once, at its first frame.
class QuibParticleTarget final : public engine::Component {
public:
  void Fields(engine::FieldSink&) {}
  void Start() override;
};

}  // namespace game
