#pragma once

#include <string>

#include "enemies/core/npc_action.h"

namespace engine {
class Collider;
namespace bone {
class BoneRig;
}
}  // namespace engine

namespace game {

/// Base of the actions that turn bone-collider contacts of the enemy's art into hits while their state
/// lasts. The handler is held by the enemy's machine and a key naming this action, so it is removed on
/// exit and when the machine stops mid-state, and a rig reused by another enemy never calls back here.
class NpcBoneTriggerAction : public NpcAction {
public:
  void OnEnter() override;
  void OnExit() override;
  void OnMachineStopped() override;

protected:
  /// A bone collider tagged `tag` started touching `other`.
  virtual void OnBoneTrigger(const std::string& tag, engine::Collider& other) = 0;
  engine::bone::BoneRig* rig();

private:
  void Unregister();
  std::string Key();

  engine::Ref<engine::bone::BoneRig> m_registeredRig;
  std::string m_registeredKey;   // as registered: the state's name may have changed by the exit hook
};

/// The hero's attack reaching a bone collider tagged exactly `m_hitboxTagName`: one point of damage to
/// the enemy, then "getHit".
class GetHurtByQuibOnBoneTrigger final : public NpcBoneTriggerAction {
public:
  void Fields(engine::FieldSink& f);
  engine::fsm::FsmString m_hitboxTagName;

protected:
  void OnBoneTrigger(const std::string& tag, engine::Collider& other) override;
};

/// A bone collider tagged `m_colliderTagName` (in any case) touching the hero's hit box: one point of
/// damage to him from the point of his box nearest the bone.
class HurtQuibOnBoneTrigger final : public NpcBoneTriggerAction {
public:
  void Fields(engine::FieldSink& f);
  engine::fsm::FsmString m_colliderTagName;

protected:
  void OnBoneTrigger(const std::string& tag, engine::Collider& other) override;
};

}  // namespace game
