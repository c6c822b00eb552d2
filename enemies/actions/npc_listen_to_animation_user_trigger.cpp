/*
 * Turns a user trigger of the enemy's bone animation into a state machine event. Entering the
 * state finds the rig and adds a handler to it under the enemy's Fsm and a key. Leaving the state
 * or stopping the machine removes it with the same pair, so rig and key are kept in between.
 */
#include "enemies/actions/npc_listen_to_animation_user_trigger.h"

#include <cstdint>

#include "engine/bone/bone_rig.h"
#include "engine/core/log/log.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/scene/transform.h"
#include "engine/fsm/fsm.h"
#include "engine/fsm/machine.h"
#include "presentation/anim/anim.h"

namespace game {

void NpcListenToAnimationUserTrigger::Fields(engine::FieldSink& f) {
  f.Add("eventTag", eventTag);
  f.Add("onTriggerEvent", onTriggerEvent);
}

engine::bone::BoneRig* NpcListenToAnimationUserTrigger::FindRig() {
  if (Anim* anim = characterAnimation())
    if (auto* rig = anim->sceneObject().GetComponent<engine::bone::BoneRig>()) return rig;
  // This search starts at the parent of the machine's owner, so it finds a rig only if the machine
  // sits on a child object.
  engine::SceneObject* owner = Machine().Owner();
  engine::Transform* root = owner != nullptr ? owner->GetTransform().Parent() : nullptr;
  return root != nullptr ? root->Object().GetComponentInChildren<engine::bone::BoneRig>() : nullptr;
}

void NpcListenToAnimationUserTrigger::OnEnter() {
  // A handler from an earlier entry must go before the key below is overwritten, as removal needs
  // the old key.
  Unregister();
  engine::bone::BoneRig* rig = FindRig();
  auto* fsm = Owner().GetComponent<engine::Fsm>();
  if (rig == nullptr || fsm == nullptr) {
    engine::Log::Error("Can't find bone animation.");
    return;
  }
  // One handler per action slot of the enemy's graph.
  m_registeredKey = Machine().GraphName() + "/" + Machine().ActiveStateName() + "/" +
                    std::to_string(reinterpret_cast<std::uintptr_t>(this));
  // The handler captures this action, so it must be removed before the action is destroyed.
  rig->AddUserTriggerHandler(engine::Ref<engine::Fsm>(fsm), m_registeredKey, [this](const std::string& tag) {
    if (!eventTag.IsNone() && tag == eventTag.Get()) End(onTriggerEvent);
  });
  m_registeredRig = engine::Ref<engine::bone::BoneRig>(rig);
}

void NpcListenToAnimationUserTrigger::OnExit() { Unregister(); }

void NpcListenToAnimationUserTrigger::OnMachineStopped() { Unregister(); }

void NpcListenToAnimationUserTrigger::Unregister() {
  engine::bone::BoneRig* rig = m_registeredRig.Get();
  auto* fsm = Owner().GetComponent<engine::Fsm>();
  if (rig != nullptr && fsm != nullptr) rig->RemoveUserTriggerHandler(engine::Ref<engine::Fsm>(fsm), m_registeredKey);
  // Forgetting the rig makes a second call, such as a stop after an exit, remove nothing.
  m_registeredRig = {};
}

}  // namespace game
