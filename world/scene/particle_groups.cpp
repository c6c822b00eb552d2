/*
 * Plays, stops, pauses and randomizes particle systems through references that are checked at each
 * use, so an empty or dead one is skipped. MultiEffect alone carries on after its calls: Stop only
 * clears the flag and stops the particles, and Update then shortens the trail.
 */
#include "world/scene/particle_groups.h"

#include "engine/core/engine.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/time/time.h"
#include "engine/core/util/random.h"

namespace game {

void MultiEffect::Fields(engine::FieldSink& f) {
  f.Add("trail", trail);
  f.Add("particles", particles);
}

// A trail time of 0 keeps the trail from showing before the first Play.
void MultiEffect::Awake() {
  if (engine::TrailRenderer* t = trail.Get()) t->SetTime(0.0f);
}

void MultiEffect::Play() {
  m_isPlaying = true;
  // Also restores the full length when Play comes while the trail is still shortening.
  if (engine::TrailRenderer* t = trail.Get()) t->SetTime(1.0f);
  for (const auto& p : particles)
    if (engine::ParticleSystem* system = p.Get()) system->Play();
}

void MultiEffect::Stop() {
  m_isPlaying = false;
  for (const auto& p : particles)
    if (engine::ParticleSystem* system = p.Get()) system->Stop();
}

void MultiEffect::Update() {
  if (m_isPlaying) return;
  engine::TrailRenderer* t = trail.Get();
  // Takes off one second per second, so the 1 set by Play is used up about a second after Stop.
  if (t != nullptr && t->time() > 0.0f) t->SetTime(t->time() - engine::Time::deltaTime());
}

void ParticleSystemSystem::Fields(engine::FieldSink& f) { f.Add("particleSystems", particleSystems); }

void ParticleSystemSystem::Play() {
  for (const auto& p : particleSystems)
    if (engine::ParticleSystem* system = p.Get()) system->Play();
}

void ParticleSystemSystem::Stop() {
  for (const auto& p : particleSystems)
    if (engine::ParticleSystem* system = p.Get()) system->Stop();
}

void PauseParticleSystem::Fields(engine::FieldSink& f) {
  f.Add("isPaused", isPaused);
  f.Add("pauseChildrenParticleSystem", pauseChildrenParticleSystem);
}

void PauseParticleSystem::Update() {
  // Acts on a change only, so a Play or Stop made elsewhere is not overridden every frame. The
  // previous value begins as false, so an isPaused authored true pauses at the first Update.
  if (isPaused == m_previousIsPaused) return;
  // Recorded before the lookup: a change made while there is no particle system is used up, not
  // applied later.
  m_previousIsPaused = isPaused;
  if (!m_ps.IsAlive()) m_ps = engine::Ref<engine::ParticleSystem>(Object().GetComponent<engine::ParticleSystem>());
  engine::ParticleSystem* ps = m_ps.Get();
  if (ps == nullptr) return;
  if (isPaused) {
    ps->Pause(pauseChildrenParticleSystem);
  } else {
    ps->Play(pauseChildrenParticleSystem);
  }
}

void ParticleRandomize::Fields(engine::FieldSink& f) {
  f.Add("Delmin", Delmin);
  f.Add("Delmax", Delmax);
  f.Add("Durmin", Durmin);
  f.Add("Durmax", Durmax);
}

// Both values are drawn once, at Start; changing the ranges afterwards has no effect.
void ParticleRandomize::Start() {
  engine::ParticleSystem* ps = Object().GetComponent<engine::ParticleSystem>();
  if (ps == nullptr) return;
  engine::Random& random = engine::Engine::Current().Service<engine::Random>();
  ps->SetStartDelay(random.Range(Delmin, Delmax));
  ps->SetEmissionRate(random.Range(Durmin, Durmax));
}

}  // namespace game
