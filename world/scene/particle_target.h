#pragma once

#include <vector>

#include "core/contracts/i_particle_target.h"
#include "engine/core/scene/component.h"
#include "engine/core/scene/ref.h"
#include "engine/render/particle_system.h"

namespace engine {
class FieldSink;
class SceneObject;
}  // namespace engine

namespace game {

/// Pulls its particle system's live particles toward a target, harder as each ages: by the end of its
/// life a particle sits on the target (a sparkle flying into the hero).
class ParticleTarget final : public engine::Component, public IParticleTarget {
public:
  void Fields(engine::FieldSink& f);
  void LateUpdate() override;

  void SetTargetTransform(engine::Transform* target) override;

  engine::Ref<engine::SceneObject> targetTransform;
  bool useWorldSpace = false;

private:
  std::vector<engine::Particle> m_particles;   // grows to the largest count seen, then reused
  engine::Ref<engine::ParticleSystem> m_system;
};

}  // namespace game
