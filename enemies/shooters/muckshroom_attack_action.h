#pragma once

#include "enemies/core/npc_action.h"
#include "enemies/shooters/shot_trigger.h"

namespace game {

class Projectile;

/// Volleys on a beat, whatever the hero does: every `m_timeBetweenAttacks` one projectile leaves each
/// spout of `m_spawnPoints` along the spout's right axis, `m_consecutiveAttacks` volleys a state. With
/// `m_attackEventTag` a volley leaves on the rig's user trigger of that tag, so the last one comes after
/// the state has finished.
class MuckshroomAttackAction final : public NpcAction {
public:
  void Fields(engine::FieldSink& f);
  void OnEnter() override;
  void DoUpdate() override;
  void OnExit() override;
  void OnMachineStopped() override;

  engine::fsm::FsmInt m_consecutiveAttacks;
  engine::fsm::FsmFloat m_timeBetweenAttacks;
  engine::fsm::FsmArray<engine::fsm::ObjectValue> m_spawnPoints;
  engine::fsm::FsmString m_attackEventTag;
  engine::fsm::FsmFloat m_projectileSpeed;
  engine::fsm::FsmObject m_projectileTemplate;

  float elapsedTime = 0.0f;
  int completedAttacks = 0;

private:
  void Volley();

  engine::Ref<engine::bone::BoneRig> m_boneAnimation;
  engine::Ref<Projectile> projectileTemplate;
  // Read on entry: a volley that leaves on a trigger may come after the state, outside the machine.
  std::vector<engine::Ref<engine::SceneObject>> m_spouts;
  float m_speed = 0.0f;
  ShotTrigger m_trigger;
  /// The spouts already warned about, so a missing one is reported once.
  std::vector<std::size_t> m_warnedSpouts;
};

}  // namespace game
