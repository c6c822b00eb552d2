/*
 * Switches parts of the enemy: its attack, hit box, art, push block and flags. Some actions set a
 * value once, while others change it on entry and undo it on exit, finishing at once but relying
 * on the exit call. The combat and hit box switches share one base class, which saves the old
 * state and leaves reading and writing the part to its subclasses.
 */
#include "enemies/actions/npc_toggle_actions.h"

#include "core/characters/movement_controller.h"
#include "core/combat/attack_colliders.h"
#include "core/combat/combat_controller.h"
#include "core/combat/hit_box.h"
#include "enemies/core/npc.h"
#include "objects/platforms/push_block.h"
#include "engine/core/log/log.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/scene/transform.h"
#include "presentation/anim/anim.h"

namespace game {
namespace {

/// The first object named `name` below `t`, depth first, each child's name before its own children.
engine::SceneObject* FindBelow(engine::Transform& t, const std::string& name) {
  // The object of `t` itself is not tested, so a search from the enemy root cannot return the
  // root.
  for (std::size_t i = 0; i < t.ChildCount(); ++i) {
    engine::Transform& child = t.Child(i);
    if (child.Object().Name() == name) return &child.Object();
    if (engine::SceneObject* found = FindBelow(child, name)) return found;
  }
  return nullptr;
}

}  // namespace

void NpcDisableAttack::OnEnter() {
  if (MovementController* m = movementController()) m->isSpawning = true;
  Finish();
}

void NpcDisableAttack::OnExit() {
  // The flag is cleared outright, not put back to what it was before entry.
  if (MovementController* m = movementController()) m->isSpawning = false;
}

void NpcSwitchPartAction::Fields(engine::FieldSink& f) {
  f.Add("enable", enable);
  f.Add("resetOnExit", resetOnExit);
}

void NpcSwitchPartAction::OnEnter() {
  // Reading first saves the old state for the exit and shows that the part exists, which WritePart
  // relies on.
  if (ReadPart(m_wasEnabled)) WritePart(enable);
  Finish();
}

void NpcSwitchPartAction::OnExit() {
  bool now = false;
  // The value read into `now` is not used; the call only checks that the part is still there. For
  // example, with `enable` false on a part that was on, entry saves true and writes false, and
  // exit writes true back.
  if (resetOnExit && ReadPart(now)) WritePart(m_wasEnabled);
}

bool NpcEnableAttackAction::ReadPart(bool& enabled) {
  CombatController* combat = parent() != nullptr ? parent()->combatController() : nullptr;
  if (combat != nullptr) enabled = combat->isEnabled();
  return combat != nullptr;
}

// Disable takes the opposite sense, hence the negation. The pointers are not checked here, so
// ReadPart must have returned true just before.
void NpcEnableAttackAction::WritePart(bool enabled) { parent()->combatController()->Disable(!enabled); }

bool NpcEnableHitboxAction::ReadPart(bool& enabled) {
  HitBox* box = parent() != nullptr ? parent()->hitBox() : nullptr;
  if (box != nullptr) enabled = box->isEnabled();
  return box != nullptr;
}

void NpcEnableHitboxAction::WritePart(bool enabled) { parent()->hitBox()->Disable(!enabled); }

void NpcStunnedAction::OnEnter() {
  if (Anim* anim = characterAnimation()) anim->Pause(true);
  Finish();
}

void NpcStunnedAction::OnExit() {
  if (Anim* anim = characterAnimation()) anim->Pause(false);
}

void NpcBounceableAction::Fields(engine::FieldSink& f) {
  f.Add("m_setBounceable", m_setBounceable);
  OneStepFields(f);
}

void NpcBounceableAction::Act() {
  // An unset field leaves the enemy's current value alone.
  if (Npc* npc = parent(); npc != nullptr && !m_setBounceable.IsNone()) npc->m_isBounceable = m_setBounceable.Get();
}

void NpcSetSpikey::Fields(engine::FieldSink& f) {
  f.Add("isSpikey", isSpikey);
  OneStepFields(f);
}

void NpcSetSpikey::Act() {
  if (Npc* npc = parent()) npc->SetIsSpikey(isSpikey);
}

void NpcAddAttackColliderAction::Fields(engine::FieldSink& f) {
  f.Add("transformName", transformName);
  OneStepFields(f);
}

void NpcAddAttackColliderAction::Act() {
  Npc* npc = parent();
  if (npc == nullptr) return;
  if (transformName.IsNone()) {
    engine::Log::Error(Where("transformName") + ": no object name set");
    return;
  }
  engine::SceneObject* target = FindBelow(npc->GetTransform(), transformName.Get());
  // A name that matches nothing is passed over without a log entry, and a collider already there
  // keeps its own friendliness and damage.
  if (target == nullptr || target->GetComponent<AttackCollider>() != nullptr) return;
  AttackCollider& attack = target->AddComponent<AttackCollider>();
  attack.m_friendly = false;
  attack.m_damageAmount = 1;
}

void SpikeyStunnablePushOn::OnEnter() {
  SetPushable(true);
  Finish();
}

void SpikeyStunnablePushOn::OnExit() { SetPushable(false); }

void SpikeyStunnablePushOn::SetPushable(bool pushable) {
  Npc* npc = parent();
  PushBlock* block = npc != nullptr ? npc->Object().GetComponent<PushBlock>() : nullptr;
  if (block == nullptr) {
    // Said once, on entry; the exit has nothing to undo.
    if (pushable) engine::Log::Error(Where("PushBlock") + ": the enemy root has no push block");
    return;
  }
  block->SetEnabled(pushable);
}

}  // namespace game
