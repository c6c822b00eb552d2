#pragma once

#include <vector>

#include "engine/core/scene/component.h"
#include "engine/core/scene/ref.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"

namespace engine {
class FieldSink;
}

namespace game {

/// A trail and particle systems played and stopped together; once stopped the trail shortens on frame
/// time until it is gone.
class MultiEffect final : public engine::Component {
public:
  void Fields(engine::FieldSink& f);
  void Awake() override;
  void Update() override;

  void Play();
  void Stop();
  bool isPlaying() const { return m_isPlaying; }

  engine::Ref<engine::TrailRenderer> trail;
  std::vector<engine::Ref<engine::ParticleSystem>> particles;

private:
  bool m_isPlaying = false;
};

/// Particle systems played and stopped as one, by name from clip events and callback lists.
class ParticleSystemSystem final : public engine::Component {
public:
  void Fields(engine::FieldSink& f);
  void Play();
  void Stop();

  std::vector<engine::Ref<engine::ParticleSystem>> particleSystems;
};

/// Pauses or resumes its particle system whenever isPaused changes.
class PauseParticleSystem final : public engine::Component {
public:
  void Fields(engine::FieldSink& f);
  void Update() override;

  bool isPaused = false;
  bool pauseChildrenParticleSystem = true;

private:
  bool m_previousIsPaused = false;
  engine::Ref<engine::ParticleSystem> m_ps;
};

/// Gives its particle system a random start delay and emission rate at its first frame, so copies placed
/// side by side do not fire in step. The field names are the authored ones: Dur* set the emission rate.
class ParticleRandomize final : public engine::Component {
public:
  void Fields(engine::FieldSink& f);
  void Start() override;

  float Delmin = 0.0f;
  float Delmax = 100.0f;
  float Durmin = 2.0f;
  float Durmax = 3.0f;
};

}  // namespace game
