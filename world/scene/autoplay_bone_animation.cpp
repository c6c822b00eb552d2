/*
 * Starts the named clip on the assigned rig once, when the component starts; without a rig it does
 * nothing.
 */
#include "world/scene/autoplay_bone_animation.h"

#include "engine/core/reflect/field_sink.h"

namespace game {

void AutoplayBoneAnimation::Fields(engine::FieldSink& f) {
  f.Add("m_animationName", m_animationName);
  f.Add("m_boneAnimation", m_boneAnimation);
}

void AutoplayBoneAnimation::Start() {
  if (engine::bone::BoneRig* rig = m_boneAnimation.Get()) rig->Play(m_animationName);
}

}  // namespace game
