#pragma once

#include "enemies/core/npc_action.h"
#include "enemies/shooters/shot_trigger.h"

namespace game {

class Projectile;

/// The Bombee's range test: the hero is in range when he is closer (x, y) to the machine's owner than
/// the graph's float "attackRange" and more than 30 degrees off the Bombee's vertical, so a hero above it
/// (or standing on it) is never shot at.
class BombeeAction : public NpcAction {
public:
  static constexpr float _minDegreesFromVertical = 30.0f;
  static constexpr const char* _attackRangeFsmFloatName = "attackRange";

  bool quibInRange();

  float squaredAttackRange = 0.0f;
  bool m_init = false;
};

/// A volley of `m_consecutiveAttacks` shots at the hero, `m_timeBetweenAttacks` apart while he is in
/// range. With `m_attackEventTag` each shot leaves on the rig's user trigger of that tag, so the volley's
/// last shot comes after the state has finished.
class BombeeAttackAction final : public BombeeAction {
public:
  void Fields(engine::FieldSink& f);
  void OnEnter() override;
  void DoUpdate() override;
  void OnExit() override;
  void OnMachineStopped() override;

  engine::fsm::FsmInt m_consecutiveAttacks;
  engine::fsm::FsmFloat m_timeBetweenAttacks;
  engine::fsm::FsmObject m_spawnPoint;
  engine::fsm::FsmString m_attackEventTag;
  engine::fsm::FsmFloat m_projectileSpeed;
  engine::fsm::FsmObject m_projectileTemplate;

  float elapsedTime = 0.0f;
  int completedAttacks = 0;

private:
  void Shoot();

  engine::Ref<engine::bone::BoneRig> m_boneAnimation;
  engine::Ref<Projectile> projectileTemplate;
  // Read on entry: the last shot leaves on a trigger after the state, outside the machine.
  engine::Ref<engine::SceneObject> m_spawnPointObject;
  float m_speed = 0.0f;
  ShotTrigger m_trigger;
};

/// Waits at least `m_minimumIdleTime`, then finishes once the Bombee is on screen with the hero in range.
class BombeeIdleAction final : public BombeeAction {
public:
  void Fields(engine::FieldSink& f);
  void OnEnter() override;
  void DoUpdate() override;

  engine::fsm::FsmFloat m_minimumIdleTime;
  float elapsedTime = 0.0f;
};

}  // namespace game
