#pragma once

#include <string>

#include "enemies/core/npc_action.h"

namespace engine::bone {
class BoneRig;
}

namespace game {

/// Ends when the enemy's bone animation passes a user trigger tagged exactly `eventTag`. The rig is the
/// one on the art's object, else the first below the enemy root. The handler is held by the enemy's
/// machine and a key naming this action, and removed on exit and when the machine stops mid-state, so a
/// rig reused by another enemy never calls back here.
class NpcListenToAnimationUserTrigger final : public NpcAction {
public:
  void Fields(engine::FieldSink& f);
  void OnEnter() override;
  void OnExit() override;
  void OnMachineStopped() override;

  engine::fsm::FsmString eventTag;
  engine::fsm::FsmEvent onTriggerEvent;

private:
  engine::bone::BoneRig* FindRig();
  void Unregister();

  engine::Ref<engine::bone::BoneRig> m_registeredRig;
  std::string m_registeredKey;
};

}  // namespace game
