/*
 * Copies the live particles out after the frame's updates, moves each by a share of its remaining
 * gap to the target, and writes them back. Without a target, a system or live particles it does
 * nothing.
 */
#include "world/scene/particle_target.h"

#include "engine/core/math/scalar.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "framework/utils/interpolate.h"

namespace game {

void ParticleTarget::Fields(engine::FieldSink& f) {
  f.Add("targetTransform", targetTransform);
  f.Add("useWorldSpace", useWorldSpace);
}

void ParticleTarget::SetTargetTransform(engine::Transform* target) {
  targetTransform = target == nullptr ? engine::Ref<engine::SceneObject>() : engine::Ref<engine::SceneObject>(target->Object());
}

void ParticleTarget::LateUpdate() {
  engine::SceneObject* target = targetTransform.Get();
  if (target == nullptr) return;
  if (!m_system.IsAlive()) m_system = engine::Ref<engine::ParticleSystem>(Object().GetComponent<engine::ParticleSystem>());
  engine::ParticleSystem* system = m_system.Get();
  if (system == nullptr) return;

  // GetParticles resizes the buffer; once it has held the largest count it allocates no more.
  const int count = system->GetParticles(m_particles);
  if (count == 0) return;
  const engine::Vec3 goal = target->GetTransform().Position();
  const engine::Vec3 own = GetTransform().Position();
  for (int i = 0; i < count; ++i) {
    engine::Particle& p = m_particles[std::size_t(i)];
    const float age = p.startLifetime - p.remainingLifetime;
    // The share grows from about 0 at birth to 1 at the end of life, mostly late. With a gap of
    // 10, a share of 0.25 moves 2.5 and leaves 7.5 for the next frame; the clamp prevents
    // overshooting.
    const float b = engine::Clamp01(Interpolate::EaseInExpo(0.0f, 1.0f, age, p.startLifetime));
    // Without useWorldSpace, positions count as offsets from this object: with it at x 3 and the
    // target at x 10, the goal is 7.
    p.position += useWorldSpace ? (goal - p.position) * b : (goal - own - p.position) * b;
  }
  system->SetParticles(m_particles, count);
}

}  // namespace game
