/*
 * Runs a particle system as if it were a single unnamed clip. Awake makes the back-end, Start may
 * give the system its own material, and Update feeds the timer that raises ClipCompleted. Only the
 * two Play methods of the back-end arm that timer; other paths that start the system call it
 * directly and leave the timer alone. Clip names are accepted and ignored, and a lost system leads
 * to neutral answers.
 */
#include "presentation/anim/ov_ps_anim.h"

#include "engine/core/log/format.h"
#include "engine/core/log/log.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/time/time.h"
#include "engine/render/material.h"
#include "engine/render/particle_system.h"
#include "framework/utils/framework_errors.h"

namespace game {
void OvPSAnim::Fields(engine::FieldSink& f) {
  f.Add("m_copyMaterial", m_copyMaterial);
  f.Add("m_shareMaterialWith", m_shareMaterialWith);
}

// Called for its side effect of filling m_anim. The anim() here only returns that pointer and
// creates nothing.
void OvPSAnim::Awake() { BackendOver<engine::ParticleSystem>(m_anim, *this, "OvPSAnim", "ParticleSystem"); }

void OvPSAnim::Start() {
  engine::ParticleSystem* system = GetComponent<engine::ParticleSystem>();
  if (!m_copyMaterial || system == nullptr || !system->sharedMaterial()) return;
  // One copy is shared by this system and the listed ones, so a later change to it shows on all of
  // them while other users of the original material stay unaffected.
  auto copy = std::make_shared<engine::Material>(*system->sharedMaterial());
  system->SetSharedMaterial(copy);
  for (const auto& other : m_shareMaterialWith)
    if (engine::ParticleSystem* o = other.Get()) o->SetSharedMaterial(copy);
}

void OvPSAnim::Update() {
  // The back-end is null when the object has no particle system.
  if (m_anim) m_anim->Update();
}

OvPSAnim::PSAnim::PSAnim(OvPSAnim& owner, engine::ParticleSystem& system)
    : CompletingAnim(owner.GetTransform(), "OvPSAnim.ClipCompleted"), m_particleSystem(&system) {}

void OvPSAnim::PSAnim::Update() {
  // Runs on while the system is paused.
  if (m_completion.Tick(engine::Time::deltaTime())) ClipCompleted.Invoke();
}

float OvPSAnim::PSAnim::alpha() {
  engine::ParticleSystem* s = System();
  return s != nullptr ? s->startColor().a : 0.0f;
}
// Reads the whole start colour and writes it back with only the alpha changed, so red, green and
// blue survive.
void OvPSAnim::PSAnim::SetAlpha(float alpha) {
  if (engine::ParticleSystem* s = System()) {
    engine::Color c = s->startColor();
    c.a = alpha;
    s->SetStartColor(c);
  }
}
engine::Color OvPSAnim::PSAnim::color() {
  engine::ParticleSystem* s = System();
  return s != nullptr ? s->startColor() : engine::Color{0, 0, 0, 0};
}
void OvPSAnim::PSAnim::SetColor(engine::Color color) {
  if (engine::ParticleSystem* s = System()) s->SetStartColor(color);
}

bool OvPSAnim::PSAnim::isHidden() {
  engine::ParticleSystem* s = System();
  return s == nullptr || !s->isPlaying();
}
// Showing starts the system without arming the timer, so it schedules no ClipCompleted.
void OvPSAnim::PSAnim::SetIsHidden(bool hidden) {
  engine::ParticleSystem* s = System();
  if (s == nullptr) return;
  if (hidden) s->Stop();
  else s->Play();
}

bool OvPSAnim::PSAnim::isPlaying() {
  engine::ParticleSystem* s = System();
  return s != nullptr && (s->isPlaying() || s->isPaused());
}

bool OvPSAnim::PSAnim::OnCamera(engine::Camera*) {
  engine::Log::Warning(std::to_string(engine::Time::frameCount()) +
                       " OvPSAnim does not support bool OnCamera(Camera) yet. Returning true.");
  return true;
}

engine::Bounds OvPSAnim::PSAnim::bounds() {
  engine::ParticleSystem* s = System();
  return s != nullptr ? s->bounds() : engine::Bounds{};
}

float OvPSAnim::PSAnim::speed() {
  engine::ParticleSystem* s = System();
  return s != nullptr ? s->playbackSpeed() : 0.0f;
}
void OvPSAnim::PSAnim::SetSpeed(float speed) {
  if (engine::ParticleSystem* s = System()) s->SetPlaybackSpeed(speed);
}

// Elapsed time over duration: 1.5 s into a 6 s system gives 0.25. A system that is not playing, a
// paused one included, gives 0, and the duration test prevents a division by zero.
float OvPSAnim::PSAnim::normalizedTime() {
  engine::ParticleSystem* s = System();
  if (s == nullptr || !s->isPlaying() || s->duration() <= 0.0f) return 0.0f;
  return s->time() / s->duration();
}

// Acts only on a matching state: a stopped system cannot be paused, and unpausing does not start
// it. Resuming goes straight to the system, so the timer armed by the first Play is not restarted.
void OvPSAnim::PSAnim::Pause(bool pause) {
  engine::ParticleSystem* s = System();
  if (s == nullptr) return;
  if (pause) {
    if (s->isPlaying()) s->Pause();
  } else if (s->isPaused()) {
    s->Play();
  }
}

void OvPSAnim::PSAnim::Play() {
  engine::ParticleSystem* s = System();
  if (s == nullptr) return;
  // Takes the duration as it is, without the playback speed: a 2 s system completes after 2 s of
  // frame time even at double speed.
  m_completion.Arm(s->duration());
  s->Play();
}
void OvPSAnim::PSAnim::Play(std::string_view) { Play(); }

void OvPSAnim::PSAnim::Queue(std::string_view) {
  engine::Log::Warning("[" + engine::FormatFloat(engine::Time::time()) + "] Ignored Queue request.");
}

// A paused system does not count as playing for this test, so it resumes, again without arming the
// timer.
void OvPSAnim::PSAnim::PlayIfNotPlaying(std::string_view) {
  engine::ParticleSystem* s = System();
  if (s != nullptr && !s->isPlaying()) s->Play();
}

void OvPSAnim::PSAnim::Stop() {
  if (engine::ParticleSystem* s = System()) s->Stop();
}

// Answers with the system's duration for any name, even though HasClip() denies them all.
float OvPSAnim::PSAnim::GetLength(std::string_view) {
  engine::ParticleSystem* s = System();
  return s != nullptr ? s->duration() : 0.0f;
}

// A group does not get here for particle members: HasClip() returns false, so it stops them
// instead.
void OvPSAnim::PSAnim::SetNormalizedTime(std::string_view, float) {
  throw NotImplementedError("SetNormalizedTime is not implemented for particle systems.");
}

void OvPSAnim::PSAnim::PlayRandomClip(std::string_view) {
  if (engine::ParticleSystem* s = System()) s->Play();
}

}  // namespace game
