#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "core/combat/i_shot.h"
#include "core/doodads/doodad.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/math/vec2.h"
#include "engine/core/scene/ref.h"

namespace engine {
class Collider;
class Collision;
class FieldSink;
class ParticleSystem;
class Rigidbody;
class SceneObject;
}  // namespace engine

namespace game {

class AnimationHitDetector;
class HitBox;
class PauseEvent;

/// A pooled flying damage object: launched by its shooter with a velocity, it hurts what its damage volume
/// (an AnimationHitDetector among its children) touches, and removes itself on terrain (also terrain it
/// would pass between two frames), far off screen, on a successful hit and at a room change. Enemies,
/// shooters, bosses and the hero launch them; the hero can send enemy shots back with Redirect.
class Projectile : public Doodad, public IShot {
public:
  using HitCallback = std::function<void()>;

  /// Terrain and colliding level objects (layers 10 and 16): what stops a shot.
  static constexpr std::uint32_t _collisionLayerMask = 0x10400u;
  /// How far outside the follow camera's view a shot may fly before it is removed.
  static constexpr float OFF_SCREEN_PADDING = 10.0f;
  /// Game seconds a destroy effect shows before it goes back to the pool.
  static constexpr float DESTROY_EFFECT_SECONDS = 5.0f;

  void Fields(engine::FieldSink& f);

  bool supportsPooling() override { return true; }

  /// The launch: sound, damage armed for the shooter, mirrored when flying left, the body set moving, the
  /// pause state applied at once (a shot launched during a pause stands still), then OnInitialize.
  void Init(IDoodad* shooter, engine::Vec2 velocity, HitCallback hitCallback);
  void Init(IDoodad* shooter, engine::Vec2 velocity) { Init(shooter, velocity, nullptr); }
  /// Arms the damage volume for `shooter` once per launch; the mark is cleared when the shot is pooled.
  void ActivateDamage(IDoodad* shooter, HitCallback hitCallback);
  /// Sends the shot off with a new velocity for a new source: it joins the source's side by layer, and
  /// its hits are credited to the hero from now on, each owner hurt once.
  void Redirect(IDoodad* newSource, engine::Vec2 newVelocity);
  /// Destroy effect, hit callback, then SilentSelfDestruct. Does nothing once the shot is gone.
  void SelfDestruct();
  /// Not initialised any more; back to the pool when it came from there, else destroyed. No effect, no
  /// callback.
  void SilentSelfDestruct();

  /// Stops the shot while the game is paused and sets it going again at its launch velocity.
  virtual void HandlePauseEvent(const PauseEvent& e);
  /// The kind's own frame step, run first each unpaused frame. Base: turns along the velocity when
  /// rotateWithVelocity is set.
  virtual void DoOnUpdate();
  virtual void CheckForTerrainCollider(engine::Collider& other);
  virtual void CheckForTerrainCollision(const engine::Collision& collision);
  void Deactivate() override;

  /// Each frame unless the game is paused: DoOnUpdate, then the terrain sweep and the off-screen test.
  void DoUpdate() override;

  void OnTriggerEnter(engine::Collider& other) override { CheckForTerrainCollider(other); }
  void OnTriggerStay(engine::Collider& other) override { CheckForTerrainCollider(other); }
  void OnCollisionEnter(const engine::Collision& c) override { CheckForTerrainCollision(c); }
  void OnCollisionStay(const engine::Collision& c) override { CheckForTerrainCollision(c); }

  IDoodad* shooter() override { return m_shooter; }
  engine::Vec2 velocity() const { return m_velocity; }
  bool destroyOnEnemyHit() const { return m_destroyOnEnemy; }
  void SetDestroyOnEnemyHit(bool value) { m_destroyOnEnemy = value; }
  bool destroyOnRoomChange() const { return m_destroyOnRoomChange; }
  void SetDestroyOnRoomChange(bool value) { m_destroyOnRoomChange = value; }
  bool initialized() const { return m_initialized; }
  AnimationHitDetector* damageVolume() const { return m_whd.Get(); }

  engine::Ref<engine::SceneObject> m_destroyEffectTemplate;
  engine::Ref<TemplatePoolable> m_destroyEffect;  // the pooled effect; taken from the template when unset
  engine::AudioClip m_projectileAudioClip;
  bool m_doNotRescaleX = false;
  bool m_destroyOnTerrain = true;
  bool m_destroyIfTooFarOffScreen = true;
  std::vector<engine::Ref<engine::ParticleSystem>> m_projectileParticles;  // restarted at each launch
  bool rotateWithVelocity = false;
  bool m_destroyOnEnemy = true;
  bool m_destroyOnRoomChange = true;
  engine::Ref<AnimationHitDetector> m_whd;  // the damage volume; found among the children when unset
  std::vector<engine::Ref<engine::ParticleSystem>> m_particles;

protected:
  /// The kind's own set-up at the end of each launch. Base: nothing.
  virtual void OnInitialize() {}
  void OnDestroy() override;

  /// The object's rigid body, or null.
  engine::Rigidbody* Body() const;
  /// Freezes the body for a pause: kinematic, no gravity, standing still. The flags it had are kept for
  /// Thaw; a second freeze keeps the first record.
  void Freeze();
  /// Gives the body back the kinematic flag and gravity it had before Freeze, then `velocity`.
  void Thaw(engine::Vec2 velocity);
  bool frozen() const { return m_frozen; }
  /// Gives the body back the flags Freeze kept, if it is frozen.
  void Unfreeze();

  IDoodad* m_shooter = nullptr;  // a live level object during the flight; compared and passed on, never kept past it
  engine::Vec2 m_velocity{};
  bool m_initialized = false;
  bool m_damageActivated = false;
  engine::Vec2 m_positionLastFrame{};

private:
  bool IsGone() const;
  void OnProjectileHit(HitBox* box);
  void SpawnDestroyEffect();
  void InvokeHitCallback();
  void ListenToPause(bool on);

  HitCallback m_hitCallback;
  bool m_listeningToPause = false;
  bool m_frozen = false;             // the body is held still by a pause
  bool m_frozenWasKinematic = false;
  bool m_frozenUsedGravity = false;
};

}  // namespace game
