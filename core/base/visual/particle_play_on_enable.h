#pragma once

#include "engine/core/scene/component.h"
#include "engine/core/scene/ref.h"
#include "engine/render/particle_system.h"

namespace engine {
class FieldSink;
}

namespace game {

/// Restarts its object's particle system each time it is enabled (cleared, rewound, played) and stops it
/// when disabled; pooled effects use it.
class ParticlePlayOnEnable final : public engine::Component {
public:
  void Fields(engine::FieldSink&) {}
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

private:
  engine::Ref<engine::ParticleSystem> m_particleSystem;
};

}  // namespace game
