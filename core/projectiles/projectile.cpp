/*
 * Takes a shot from launch to removal. Init arms the damage volume, sets the body moving and marks
 * the shot initialized, which opens the frame checks in DoUpdate. Terrain contacts, the terrain
 * sweep, the off-screen test and a non-piercing hit all end in SelfDestruct, which passes through
 * SilentSelfDestruct to the pool or to destruction. Deactivate clears the damage mark, the pause
 * listener and the frozen flags so that the next launch can set them anew. During a pause the
 * body's own flags are parked in the shot, and m_velocity holds the speed to resume with.
 */
#include "core/projectiles/projectile.h"

#include <cmath>

#include "core/base/i_gameplay_manager.h"
#include "core/base/kinematics/real_time_text.h"
#include "core/base/layers/quib_layers.h"
#include "core/base/pool/template_pool.h"
#include "core/combat/attack_colliders.h"
#include "core/combat/damage_data.h"
#include "core/contracts/i_quib.h"
#include "engine/core/log/log.h"
#include "engine/core/math/quat.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/scene/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/particle_system.h"
#include "framework/events/event_bus.h"
#include "framework/events/pause_event.h"
#include "presentation/contracts/i_quib_camera.h"
#include "presentation/audio/audio_manager.h"

namespace game {
namespace {

engine::Vec2 Planar(engine::Vec3 p) { return {p.x, p.y}; }

/// Strictly inside the follow camera's view grown by `padding` on each side, in x and y.
bool InsideCamera(const engine::Bounds& camera, engine::Vec2 p, float padding) {
  const engine::Vec3 min = camera.Min();
  const engine::Vec3 max = camera.Max();
  return p.x > min.x - padding && p.x < max.x + padding && p.y > min.y - padding && p.y < max.y + padding;
}

}  // namespace

void Projectile::Fields(engine::FieldSink& f) {
  f.Add("m_destroyEffectTemplate", m_destroyEffectTemplate);
  f.Add("m_destroyEffect", m_destroyEffect);
  f.Add("m_projectileAudioClip", m_projectileAudioClip);
  f.Add("m_doNotRescaleX", m_doNotRescaleX);
  f.Add("m_destroyOnTerrain", m_destroyOnTerrain);
  f.Add("m_destroyIfTooFarOffScreen", m_destroyIfTooFarOffScreen);
  f.Add("m_projectileParticles", m_projectileParticles);
  f.Add("rotateWithVelocity", rotateWithVelocity);
  f.Add("m_destroyOnEnemy", m_destroyOnEnemy);
  f.Add("m_destroyOnRoomChange", m_destroyOnRoomChange);
  f.Add("m_whd", m_whd);
  f.Add("m_particles", m_particles);
}

engine::Rigidbody* Projectile::Body() const { return GetComponent<engine::Rigidbody>(); }

void Projectile::Init(IDoodad* shooter, engine::Vec2 velocity, HitCallback hitCallback) {
  if (m_projectileAudioClip) AudioManager::PlayOneShot(m_projectileAudioClip);
  m_shooter = shooter;
  ActivateDamage(shooter, std::move(hitCallback));
  if (velocity.x < 0 && !m_doNotRescaleX) {
    engine::Vec3 scale = GetTransform().LocalScale();
    // The absolute value keeps a reused, already mirrored shot mirrored: 2 becomes -2 and -2 stays
    // -2. A launch to the right leaves the scale as it is.
    scale.x = -std::fabs(scale.x);
    GetTransform().SetLocalScale(scale);
  }
  if (engine::Rigidbody* body = Body()) {
    Unfreeze();  // a shot pooled during a pause gets its own flags back before they are set
    body->SetIsKinematic(false);
    body->SetVelocity({velocity.x, velocity.y, 0});
  }
  // Must be set before HandlePauseEvent: in a running game that call ends in Thaw(m_velocity),
  // which writes the body's velocity once more and would bring back the previous launch's value.
  m_velocity = velocity;
  ListenToPause(true);
  IGameplayManager* manager = IGameplayManager::instance().Get();
  HandlePauseEvent(manager != nullptr ? manager->pauseData() : PauseEvent(false, false));
  OnInitialize();
  // Starts the terrain sweep at the launch point. With the old value the first sweep of a reused
  // shot would reach from where its last flight ended and could hit walls in between.
  m_positionLastFrame = Planar(GetTransform().Position());
  for (const engine::Ref<engine::ParticleSystem>& ref : m_projectileParticles) {
    engine::ParticleSystem* particles = ref.Get();
    if (particles == nullptr) continue;
    particles->Clear();
    particles->Simulate(0.0f, false, true);
    particles->Play();
  }
  m_initialized = true;
}

void Projectile::ActivateDamage(IDoodad* shooter, HitCallback hitCallback) {
  // The first call of a launch wins. If the damage was armed before Init, the shooter and callback
  // that Init passes on are dropped here.
  if (m_damageActivated) return;
  m_hitCallback = std::move(hitCallback);
  if (m_whd.Get() == nullptr) m_whd = engine::Ref<AnimationHitDetector>(Object().GetComponentInChildren<AnimationHitDetector>());
  if (AnimationHitDetector* volume = m_whd.Get()) {
    volume->Init(DamageData(shooter, DamageData::Method::Projectile, 1));
    volume->SetEnabled(true);
    // A shot that ended on terrain or off screen is still subscribed when it is launched again.
    // Removing first keeps one subscription, so one hit is not handled twice.
    volume->HitEvent.Remove(*this, &Projectile::OnProjectileHit);
    volume->HitEvent.Add(*this, &Projectile::OnProjectileHit);
  }
  m_damageActivated = true;
}

void Projectile::Redirect(IDoodad* newSource, engine::Vec2 newVelocity) {
  m_velocity = newVelocity;
  if (engine::Rigidbody* body = Body()) body->SetVelocity({newVelocity.x, newVelocity.y, 0});
  m_shooter = newSource;
  // A null source counts as friendly.
  const bool enemySource = newSource != nullptr && QuibLayers::IsEnemy(newSource->sceneObject().Layer());
  Object().SetLayer(enemySource ? QuibLayers::_enemyAttackColliders : QuibLayers::_friendlyAttackColliders);
  // Only the hero deflects shots, so a redirected shot is always his.
  if (AnimationHitDetector* volume = m_whd.Get()) {
    volume->Init(DamageData(dynamic_cast<IDoodad*>(IQuib::instance()), DamageData::Method::Projectile, 1));
  }
}

void Projectile::DoUpdate() {
  if (IGameplayManager* manager = IGameplayManager::instance().Get(); manager != nullptr && manager->pauseData().paused()) {
    return;
  }
  DoOnUpdate();
  // False before the first launch, and also when DoOnUpdate has just removed the shot.
  if (!m_initialized) return;
  const engine::Vec2 now = Planar(GetTransform().Position());
  if (m_destroyOnTerrain) {
    // A fast shot can pass a thin wall between two frames: look along the way it came.
    const engine::Vec2 moved = now - m_positionLastFrame;
    // Example: from (0, 0) to (3, 4) the distance is 5, so the ray runs 5 units along (0.6, 0.8).
    // A shot that has not moved is skipped, which also avoids dividing by zero.
    const float distance = moved.Length();
    engine::RaycastHit hit;
    if (distance > 0.0f &&
        engine::Physics::Raycast({m_positionLastFrame.x, m_positionLastFrame.y, 0},
                                 {moved.x / distance, moved.y / distance, 0}, hit, distance, _collisionLayerMask)) {
      SelfDestruct();
    }
  }
  m_positionLastFrame = now;
  // Tested again because the sweep above may have removed the shot, which clears m_initialized.
  if (!m_initialized || !m_destroyIfTooFarOffScreen) return;
  // Without a follow camera (menus, cinemas, the map) there is no screen to leave.
  IQuibCamera* camera = IQuibCamera::instance();
  // With a padding of 10 and the view's right edge at x = 20, a shot at 29.9 stays and one at 30
  // is removed.
  if (camera != nullptr && !InsideCamera(camera->cameraBounds(), now, OFF_SCREEN_PADDING)) SelfDestruct();
}

void Projectile::DoOnUpdate() {
  if (!rotateWithVelocity) return;
  const float length = m_velocity.Length();
  // The local y axis is laid along the flight while z stays forward: a velocity of (0, -5) gives
  // up (0, -1, 0). It follows m_velocity, not the body, so gravity does not turn the shot. Below a
  // length of 1e-5 a zero vector is passed instead of dividing.
  const engine::Vec3 up = length < 1e-5f ? engine::Vec3{} : engine::Vec3{m_velocity.x / length, m_velocity.y / length, 0};
  GetTransform().SetRotation(engine::Quat::LookRotation(engine::Vec3::Forward(), up));
}

void Projectile::CheckForTerrainCollider(engine::Collider& other) {
  if (!m_destroyOnTerrain) return;
  const int layer = other.Object().Layer();
  // Keep these two layers in step with _collisionLayerMask, which the sweep in DoUpdate uses;
  // otherwise slow and fast shots would stop at different things.
  if (layer == QuibLayers::_terrain || layer == QuibLayers::_doodadsCollide) SelfDestruct();
}

void Projectile::CheckForTerrainCollision(const engine::Collision& collision) {
  if (engine::Collider* other = collision.GetCollider()) CheckForTerrainCollider(*other);
}

bool Projectile::IsGone() const {
  const engine::SceneObject& o = Object();
  return IsDestroyRequested() || o.IsDestroyRequested() || !o.IsActiveInHierarchy();
}

void Projectile::SelfDestruct() {
  // Contacts and the frame checks may all ask in one frame; only the first one counts.
  if (IsGone()) return;
  // The effect is placed at the shot's position, and the callback runs while the shot is still
  // active, so both come before the removal. The callback therefore also runs for terrain and
  // off-screen ends, not just for hits.
  SpawnDestroyEffect();
  InvokeHitCallback();
  SilentSelfDestruct();
}

void Projectile::SilentSelfDestruct() {
  // Cleared before anything else, so the rest of a DoUpdate in progress stops at its own checks
  // even when destruction was already requested.
  m_initialized = false;
  if (IsDestroyRequested() || Object().IsDestroyRequested()) return;
  if (canBeReturnedToPool()) {
    TemplatePool::Return(this);
  } else {
    engine::Destroy(Object());
  }
}

void Projectile::SpawnDestroyEffect() {
  if (m_destroyEffect.Get() == nullptr) {
    if (engine::SceneObject* effectTemplate = m_destroyEffectTemplate.Get()) {
      // Kept in m_destroyEffect, so the template is looked up once and later effects reuse the
      // result.
      m_destroyEffect = engine::Ref<TemplatePoolable>(effectTemplate->GetComponent<TemplatePoolable>());
    }
  }
  TemplatePoolable* effect = m_destroyEffect.Get();
  if (effect == nullptr) {
    engine::Log::Warning(RealTimeText() + " Destroy effect is not set for projectile " + Name(), &Object());
    return;
  }
  if (TemplatePoolable* shown = TemplatePool::Get(effect, GetTransform().Position())) {
    TemplatePool::ReturnInSeconds(shown, DESTROY_EFFECT_SECONDS);
  }
}

void Projectile::InvokeHitCallback() {
  if (!m_hitCallback) return;
  // The member is emptied before the call, so a callback that leads back here cannot run twice,
  // and one that it arms for a new launch is not wiped afterwards.
  HitCallback callback = std::move(m_hitCallback);
  m_hitCallback = nullptr;
  callback();
}

void Projectile::OnProjectileHit(HitBox*) {
  if (m_destroyOnEnemy) {
    // One volume can report several boxes; a report that arrives after the shot is gone must not
    // end it again.
    if (IsGone()) return;
    if (AnimationHitDetector* volume = m_whd.Get()) volume->HitEvent.Remove(*this, &Projectile::OnProjectileHit);
    SelfDestruct();
    return;
  }
  // A piercing shot: an effect at every owner it hurts, the callback only for the first.
  SpawnDestroyEffect();
  InvokeHitCallback();
}

void Projectile::HandlePauseEvent(const PauseEvent& e) {
  if (e.paused()) {
    Freeze();
  } else {
    // Redirect writes m_velocity too, so a deflected shot resumes on its new course.
    Thaw(m_velocity);
  }
}

void Projectile::Freeze() {
  engine::Rigidbody* body = Body();
  if (body == nullptr) return;
  // A repeated freeze would otherwise record the frozen state, and the body would stay kinematic
  // and without gravity after the thaw.
  if (!m_frozen) {
    m_frozenWasKinematic = body->IsKinematic();
    m_frozenUsedGravity = body->UseGravity();
    m_frozen = true;
  }
  // Zero velocity alone would leave gravity pulling a dynamic shot down through the pause.
  body->SetVelocity({});
  body->SetIsKinematic(true);
  body->SetUseGravity(false);
}

void Projectile::Thaw(engine::Vec2 velocity) {
  Unfreeze();
  if (engine::Rigidbody* body = Body()) body->SetVelocity({velocity.x, velocity.y, 0});
}

void Projectile::Unfreeze() {
  engine::Rigidbody* body = Body();
  if (!m_frozen || body == nullptr) return;
  body->SetIsKinematic(m_frozenWasKinematic);
  body->SetUseGravity(m_frozenUsedGravity);
  m_frozen = false;
}

void Projectile::ListenToPause(bool on) {
  // Keeps at most one listener, so Init can run again without a Deactivate between, and OnDestroy
  // after Deactivate does nothing.
  if (on == m_listeningToPause) return;
  if (on) {
    EventBus::instance().AddListener<PauseEvent>(*this, &Projectile::HandlePauseEvent);
  } else {
    EventBus::instance().RemoveListener<PauseEvent>(*this, &Projectile::HandlePauseEvent);
  }
  m_listeningToPause = on;
}

void Projectile::Deactivate() {
  // Without this the next ActivateDamage would return at once and keep the old shooter and
  // callback.
  m_damageActivated = false;
  ListenToPause(false);
  Unfreeze();  // pooled with the body as authored, not as a pause left it
  TemplatePoolable::Deactivate();
}

void Projectile::OnDestroy() { ListenToPause(false); }

}  // namespace game
