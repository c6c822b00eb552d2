#pragma once

#include "engine/core/math/vec2.h"
#include "engine/core/math/vec3.h"
#include "enemies/core/npc_action.h"

namespace game {

class Projectile;

/// A shot's direction: from the enemy root's up and right axes with `useNpcOrientation`, else the world's.
/// Diagonals are normalised when fired.
enum class ShotDirection { up = 0, down = 1, left = 2, right = 3, upRight = 4, upLeft = 5, downRight = 6, downLeft = 7 };

/// (x, y) turned by `degrees` counter-clockwise on screen.
engine::Vec2 RotateDegrees(engine::Vec2 v, float degrees);

/// The shape the timed shots share: the start time is taken on enter; the first frame at or past
/// start + `delay` of game time fires once and ends. A state left earlier fires nothing.
class TimedShotAction : public NpcAction {
public:
  void OnEnter() override;
  void DoUpdate() override;

  engine::fsm::FsmFloat delay;
  engine::fsm::FsmEvent finishedEvent;

protected:
  void AddTimedFields(engine::FieldSink& f);
  /// The shot itself. A template or spawn point that gives nothing logs one error naming the field and
  /// fires nothing; the action ends either way.
  virtual void Fire(Npc& npc) = 0;
  /// The projectile of `projectileTemplate`, or null after the error naming the field.
  Projectile* ProjectileTemplate(const engine::fsm::FsmObject& field, const char* name);
  /// The projectile of the field "projectileTemplate" and the position of the spawn point of the field
  /// "spawnPoint", each missing one logged naming its field; false, with nothing to fire, when either is.
  bool TemplateAndSpawnPoint(const engine::fsm::FsmObject& templateField, const engine::fsm::FsmObject& pointField,
                             Projectile*& templ, engine::Vec3& from);
  /// A projectile of `templ` from the pool at the pose, put under `parent` keeping its world pose.
  static Projectile* Take(Projectile* templ, engine::Vec3 position, engine::Quat rotation, engine::Transform* parent);
  /// Plays the clip of `clip` when one is set; returns whether it did.
  static bool PlayClip(const engine::fsm::FsmObject& clip);

private:
  float m_startTime = 0.0f;
};

/// One projectile from `spawnPoint` along `direction`, or at the hero with `shootAtQuib`. The only shot
/// that writes the projectile's destroy-on-enemy flag.
class ShootProjectileAction final : public TimedShotAction {
public:
  void Fields(engine::FieldSink& f);
  ShotDirection direction = ShotDirection::up;
  engine::fsm::FsmFloat projectileSpeed;
  engine::fsm::FsmObject projectileTemplate;
  engine::fsm::FsmBool shootAtQuib;
  engine::fsm::FsmObject spawnPoint;
  engine::fsm::FsmObject fireSfx;
  bool useNpcOrientation = true;
  engine::fsm::FsmBool destroyOnEnemyHit;

protected:
  void Fire(Npc& npc) override;
};

/// `projectileCount` projectiles fanned evenly over `coneAngle` around the aim, from `spawnPoint`.
class ShootMultipleProjectileAction final : public TimedShotAction {
public:
  void Fields(engine::FieldSink& f);
  ShotDirection direction = ShotDirection::up;
  engine::fsm::FsmFloat projectileSpeed;
  engine::fsm::FsmObject projectileTemplate;
  engine::fsm::FsmInt projectileCount = 3;
  engine::fsm::FsmFloat coneAngle = 20.0f;
  engine::fsm::FsmBool shootAtQuib;
  engine::fsm::FsmObject spawnPoint;
  engine::fsm::FsmObject fireSfx;
  bool useNpcOrientation = true;

protected:
  void Fire(Npc& npc) override;
};

/// A ring of `projectileCount` projectiles flying out from `distanceFromSpawnPoint` around the spawn
/// point, the first along world up turned by `startingAngleOffset`, the rest counter-clockwise.
class ShootRadialProjectileAction : public TimedShotAction {
public:
  void Fields(engine::FieldSink& f);
  void OnEnter() override;
  engine::fsm::FsmFloat projectileSpeed;
  engine::fsm::FsmObject projectileTemplate;
  engine::fsm::FsmInt projectileCount = 3;
  engine::fsm::FsmFloat startingAngleOffset;
  engine::fsm::FsmObject spawnPoint;   // the enemy root when unset on enter
  engine::fsm::FsmFloat distanceFromSpawnPoint = 1.0f;
  engine::fsm::FsmObject fireSfx;   // not read by the orbiting ring, which has its own

protected:
  void AddRingFields(engine::FieldSink& f);
  void Fire(Npc& npc) override;
  /// Where the ring is centred: the spawn point's position.
  engine::Vec3 SpawnPosition() const;

private:
  engine::Ref<engine::SceneObject> m_spawnPoint;
};

/// The ring, but each projectile circles the enemy, held under its root, until it is let go. Every shot
/// carries `tag` as its ring's tag, an empty one too, so a pooled projectile never keeps the tag of the
/// ring it last flew in (a ring that is shattered by its tag would take it along).
class OrbitProjectileAction final : public ShootRadialProjectileAction {
public:
  void Fields(engine::FieldSink& f);
  bool clockwise = false;
  engine::fsm::FsmString tag;
  engine::fsm::FsmObject m_Sfx;

protected:
  void Fire(Npc& npc) override;
};

}  // namespace game
