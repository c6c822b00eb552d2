/*
 * Keeps one trigger handler registered on the object's bone rig while the component is enabled.
 * Awake finds the rig, then OnEnable and Init both try to bind, and m_bound keeps registration and
 * removal paired whichever of them succeeds.
 */
#include "core/combat/bone_trigger_damage.h"

#include "engine/bone/bone_rig.h"
#include "engine/core/reflect/field_sink.h"

namespace game {

void BoneTriggerDamage::Fields(engine::FieldSink& f) { f.Add("m_colliderTag", m_colliderTag); }

void BoneTriggerDamage::Awake() { m_bAnim = engine::Ref<engine::bone::BoneRig>(GetComponent<engine::bone::BoneRig>()); }

void BoneTriggerDamage::OnEnable() { Bind(); }

void BoneTriggerDamage::OnDisable() { Unbind(); }

void BoneTriggerDamage::Init(std::string colliderTag) {
  m_colliderTag = std::move(colliderTag);
  if (IsActiveAndEnabled()) Bind();
}

void BoneTriggerDamage::Bind() {
  engine::bone::BoneRig* rig = m_bAnim.Get();
  // An enable that comes before Init finds the tag empty and binds nothing; Init then binds if the
  // component is active.
  if (m_bound || m_colliderTag.empty() || rig == nullptr) return;
  m_bound = rig->AddColliderTriggerHandler(engine::Ref<BoneTriggerDamage>(this), HANDLER_KEY,
                                           [](const std::string&, engine::Collider&, bool) {});
}

void BoneTriggerDamage::Unbind() {
  if (!m_bound) return;
  if (engine::bone::BoneRig* rig = m_bAnim.Get()) rig->RemoveColliderTriggerHandler(engine::Ref<BoneTriggerDamage>(this), HANDLER_KEY);
  m_bound = false;
}

}  // namespace game
