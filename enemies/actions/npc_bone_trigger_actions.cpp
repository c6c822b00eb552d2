/*
 * Turns contacts of an enemy's bone colliders into damage, either to the enemy or to the hero. On
 * entry the base class registers a callback with the art's bone rig under the enemy's state
 * machine and a per-action key; starting contacts then reach the subclass, which filters by tag
 * and by what was touched. Leaving the state or stopping the machine removes the callback, using
 * the rig and key remembered at registration.
 */
#include "enemies/actions/npc_bone_trigger_actions.h"

#include <cstdint>

#include "core/characters/character_animation_controller.h"
#include "core/combat/hit_box.h"
#include "core/contracts/i_quib.h"
#include "enemies/core/npc.h"
#include "engine/bone/bone_rig.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/scene/transform.h"
#include "engine/core/util/ascii_lower.h"
#include "engine/fsm/fsm.h"
#include "engine/fsm/machine.h"
#include "engine/physics/collider.h"

namespace game {
namespace {

/// Whether `object` is the hero's object or below it.
bool IsHeroOrBelow(const engine::SceneObject& object) {
  IQuib* hero = IQuib::instance();
  if (hero == nullptr) return false;
  // Climbs from the touched object through its parents, so a collider on a child of the hero
  // counts as well.
  for (const engine::Transform* t = &object.GetTransform(); t != nullptr; t = t->Parent()) {
    if (t == &hero->quibTransform()) return true;
  }
  return false;
}

}  // namespace

engine::bone::BoneRig* NpcBoneTriggerAction::rig() {
  CharacterAnimationController* a = animations();
  return a != nullptr ? a->boneAnim() : nullptr;
}

// The address separates two actions of the same class in one state, which would otherwise share a
// key.
std::string NpcBoneTriggerAction::Key() {
  // The machine's copy of this action: one handler per action slot of the enemy's graph.
  return Machine().GraphName() + "/" + Machine().ActiveStateName() + "/" +
         std::to_string(reinterpret_cast<std::uintptr_t>(this));
}

void NpcBoneTriggerAction::OnEnter() {
  // Finishing comes first, even when no handler can be registered. The action counts as done from
  // entry, while its callback keeps working until exit.
  Finish();
  engine::bone::BoneRig* bones = rig();
  auto* fsm = Owner().GetComponent<engine::Fsm>();
  if (bones == nullptr || fsm == nullptr) return;
  // Drops a registration left from an earlier entry. It must precede the new key, because removal
  // uses the stored one.
  Unregister();
  m_registeredKey = Key();
  bones->AddColliderTriggerHandler(engine::Ref<engine::Fsm>(fsm), m_registeredKey,
                                   [this](const std::string& tag, engine::Collider& other, bool isEnter) {
                                     // Contacts that end are ignored, so one touch gives one call.
                                     if (isEnter) OnBoneTrigger(tag, other);
                                   });
  m_registeredRig = engine::Ref<engine::bone::BoneRig>(bones);
}

void NpcBoneTriggerAction::OnExit() { Unregister(); }

void NpcBoneTriggerAction::OnMachineStopped() { Unregister(); }

void NpcBoneTriggerAction::Unregister() {
  // Uses the rig remembered at registration, not the one the art has now. The reference is cleared
  // afterwards, so a second call, such as a machine stop after an exit, removes nothing.
  engine::bone::BoneRig* bones = m_registeredRig.Get();
  auto* fsm = Owner().GetComponent<engine::Fsm>();
  if (bones != nullptr && fsm != nullptr) {
    bones->RemoveColliderTriggerHandler(engine::Ref<engine::Fsm>(fsm), m_registeredKey);
  }
  m_registeredRig = {};
}

void GetHurtByQuibOnBoneTrigger::Fields(engine::FieldSink& f) { f.Add("m_hitboxTagName", m_hitboxTagName); }

void GetHurtByQuibOnBoneTrigger::OnBoneTrigger(const std::string& tag, engine::Collider& other) {
  if (m_hitboxTagName.IsNone() || tag != m_hitboxTagName.Get()) return;
  if (!IsHeroOrBelow(other.Object())) return;
  Npc* npc = parent();
  if (npc == nullptr) return;
  // The hero is passed as the source of the damage through a cast across interfaces, which yields
  // null if he does not implement IDoodad.
  npc->TakeDamage(dynamic_cast<IDoodad*>(IQuib::instance()), 1.0f);
  SendEvent(_getHitEvent);
}

void HurtQuibOnBoneTrigger::Fields(engine::FieldSink& f) { f.Add("m_colliderTagName", m_colliderTagName); }

void HurtQuibOnBoneTrigger::OnBoneTrigger(const std::string& tag, engine::Collider& other) {
  // The tag is compared without regard to case here, unlike in GetHurtByQuibOnBoneTrigger. An
  // unset tag matches nothing.
  if (m_colliderTagName.IsNone() || engine::AsciiLower(tag) != engine::AsciiLower(m_colliderTagName.Get())) return;
  const HitBox* box = other.Object().GetComponent<HitBox>();
  IQuib* hero = IQuib::instance();
  if (box == nullptr || hero == nullptr || box->owner() == nullptr || !box->isGoodGuy()) return;
  engine::bone::BoneRig* bones = rig();
  // The reference point is the position of the rig's transform; without a rig the touched
  // collider's own position stands in.
  const engine::Vec3 bone = bones != nullptr ? bones->GetTransform().Position() : other.GetTransform().Position();
  hero->TakeDamage(other.ClosestPoint(bone), 1.0f);
}

}  // namespace game
