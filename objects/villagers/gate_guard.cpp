/*
 * Makes the guard's animation on Awake, under the art parent or under the object itself when none
 * is set, and keeps a reference to it.
 */
#include "objects/villagers/gate_guard.h"

#include "engine/core/reflect/field_sink.h"
#include "engine/core/reflect/ref_field_kinds.h"
#include "engine/core/scene/scene_object.h"
#include "presentation/anim/ov_anim.h"

namespace game {

void GateGuard::Fields(engine::FieldSink& f) {
  f.Add("m_gateGuardAnimTemplate", m_gateGuardAnimTemplate);
  f.Add("m_artScaleParent", m_artScaleParent);
}

void GateGuard::Awake() {
  engine::SceneObject* parent = m_artScaleParent.Get();
  engine::Transform& at = (parent != nullptr ? *parent : Object()).GetTransform();
  // A failed copy or another animation type leaves m_animations empty.
  if (auto* anim = dynamic_cast<OvAnim*>(InstantiateAnim(m_gateGuardAnimTemplate.Get(), &at))) {
    anim->GetTransform().SetLocalPosition({0, 0, 0});
    m_animations = engine::Ref<OvAnim>(*anim);
  }
}

}  // namespace game
