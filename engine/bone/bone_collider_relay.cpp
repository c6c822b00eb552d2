/*
 * Passes a collider's trigger enter and exit, with the tag given in Setup, to the rig; if the
 * reference yields no rig, the event is dropped.
 */
#include "engine/bone/bone_collider_relay.h"

#include "engine/bone/bone_rig.h"

namespace engine::bone {

void BoneColliderRelay::Setup(BoneRig& rig, std::string tag) {
  m_rig = Ref<BoneRig>(rig);
  m_tag = std::move(tag);
}

void BoneColliderRelay::OnTriggerEnter(Collider& other) {
  if (BoneRig* rig = m_rig.Get()) rig->DispatchColliderTrigger(m_tag, other, true);
}

void BoneColliderRelay::OnTriggerExit(Collider& other) {
  if (BoneRig* rig = m_rig.Get()) rig->DispatchColliderTrigger(m_tag, other, false);
}

}  // namespace engine::bone
