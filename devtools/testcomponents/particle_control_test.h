#pragma once

#include <vector>

#include "engine/core/scene/component.h"
#include "engine/core/scene/ref.h"
#include "engine/render/particle_system.h"

namespace engine {
class FieldSink;
class SceneObject;
}  // namespace engine

namespace game {

/// For a test scene: steers the live particles of `test` towards `target`, each frame turning them a
/// little further than the last (the turn allowed grows by the frame time), at a speed of 500, and logs
/// every particle it turns. After 2.5 s the particle system on its own object stops feeling gravity.
class ParticleControlTest final : public engine::Component {
public:
  static constexpr int MAX_PARTICLES = 1000;
  static constexpr float SPEED = 500.0f;
  static constexpr float NO_GRAVITY_AFTER = 2.5f;

  void Fields(engine::FieldSink& f);
  void Start() override;
  void Update() override;

  /// `current` turned towards `target` by at most `maxRadians`, its length kept.
  static engine::Vec3 RotateTowards(engine::Vec3 current, engine::Vec3 target, float maxRadians);

  engine::Ref<engine::ParticleSystem> test;
  engine::Ref<engine::SceneObject> target;   // its position is steered to
  float angleModifier = 0.0f;

private:
  std::vector<engine::Particle> m_particles;
};

}  // namespace game
