/*
 * Looks the particle system up once in Awake, then restarts it from empty on each enable and stops
 * it on disable; without one, both do nothing.
 */
#include "core/base/visual/particle_play_on_enable.h"

#include "engine/core/scene/scene_object.h"

namespace game {

void ParticlePlayOnEnable::Awake() {
  m_particleSystem = engine::Ref<engine::ParticleSystem>(Object().GetComponent<engine::ParticleSystem>());
}

void ParticlePlayOnEnable::OnEnable() {
  engine::ParticleSystem* p = m_particleSystem.Get();
  if (p == nullptr) return;
  p->Clear();
  p->Simulate(0.0f, false, true);
  p->Play();
}

void ParticlePlayOnEnable::OnDisable() {
  if (engine::ParticleSystem* p = m_particleSystem.Get()) p->Stop();
}

}  // namespace game
