/*
 * Decides what a collider entering the shield's trigger does to the shield. IsHeroBlow filters out
 * whatever is not the hero's, then the hero's weapon ability picks between breaking and blocking.
 * The outcome goes as an event to the enemy's movement machine.
 */
#include "enemies/stekelon/shield_stekelon_attack_detector.h"

#include <string>

#include "core/characters/movement_controller.h"
#include "core/combat/attack_colliders.h"
#include "core/combat/hit_box.h"
#include "core/contracts/i_quib.h"
#include "enemies/core/npc.h"
#include "engine/core/log/log.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "engine/fsm/fsm.h"
#include "engine/physics/collider.h"

namespace game {
namespace {

constexpr const char* HERO_STRIKE_TAG = "attack";
constexpr const char* WEAPON = "weapon";

bool CarriesHero(const engine::SceneObject& object) { return object.GetComponentInParent<IQuib>(true) != nullptr; }

}  // namespace

void ShieldStekelonAttackDetector::Fields(engine::FieldSink& f) { f.Add("m_character", m_character); }

bool ShieldStekelonAttackDetector::IsHeroBlow(const engine::Collider& other) {
  const engine::SceneObject& object = other.Object();
  // The tag alone does not settle it: the collider must also sit on or under the hero. A tagged
  // collider that fails this can still count as a shot below.
  if (object.CompareTag(HERO_STRIKE_TAG) && CarriesHero(object)) return true;
  if (auto* shot = object.GetComponent<AnimationHitDetector>()) return dynamic_cast<IQuib*>(shot->attacker()) != nullptr;
  return false;
}

void ShieldStekelonAttackDetector::OnTriggerEnter(engine::Collider& other) {
  if (!IsHeroBlow(other)) return;
  Npc* npc = m_character.Get();
  MovementController* movement = npc != nullptr ? npc->movementController() : nullptr;
  engine::Fsm* machine = movement != nullptr ? movement->movementFsm() : nullptr;
  IQuib* hero = IQuib::instance();
  // Named so that a run's log tells a blocked punch from the weapon's break.
  const std::string id = npc != nullptr ? npc->npcId() : Object().Name();
  // Without a hero instance the blow counts as blocked.
  if (hero != nullptr && hero->HasAbility(WEAPON)) {
    engine::Log::Info("Shield broken: " + id);
    if (machine != nullptr) machine->SendEvent("shieldBreak");
    if (HitBox* box = npc != nullptr ? npc->hitBox() : nullptr) box->Object().SetActive(true);
    // The shield switches itself off after the event is sent and the hit box is on, and the return
    // keeps a block event from following the break.
    Object().SetActive(false);
    return;
  }
  engine::Log::Info("Shield blocked: " + id);
  if (machine != nullptr) machine->SendEvent("shieldBlock");
}

}  // namespace game
