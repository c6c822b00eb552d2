/*
 * Turns contacts on the shield into "shieldBlock" events for the boss's movement machine. Enter
 * and stay both lead to the same check, and m_inside holds the blows already counted, so repeated
 * stay calls add nothing until the exit removes the collider.
 */
#include "enemies/bosses/slime/slime_boss_attack_detector.h"

#include <algorithm>

#include "core/characters/movement_controller.h"
#include "enemies/core/npc.h"
#include "enemies/stekelon/shield_stekelon_attack_detector.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/fsm/fsm.h"
#include "engine/physics/collider.h"

namespace game {

void SlimeBossAttackDetector::Fields(engine::FieldSink& f) { f.Add("m_character", m_character); }

void SlimeBossAttackDetector::OnTriggerEnter(engine::Collider& other) { Block(other); }

// A blow already inside when the shield came on is seen first here.
void SlimeBossAttackDetector::OnTriggerStay(engine::Collider& other) { Block(other); }

void SlimeBossAttackDetector::OnTriggerExit(engine::Collider& other) {
  std::erase_if(m_inside, [&](const engine::Ref<engine::Collider>& c) { return c.Get() == nullptr || c.Get() == &other; });
}

void SlimeBossAttackDetector::Block(engine::Collider& other) {
  if (!ShieldStekelonAttackDetector::IsHeroBlow(other)) return;
  // Entries whose collider no longer exists are dropped, so blows that vanish while inside do not
  // pile up.
  std::erase_if(m_inside, [](const engine::Ref<engine::Collider>& c) { return c.Get() == nullptr; });
  if (std::any_of(m_inside.begin(), m_inside.end(), [&](const engine::Ref<engine::Collider>& c) { return c.Get() == &other; }))
    return;
  // Recorded before the boss is looked up, so a blow that finds no machine still counts as seen.
  m_inside.emplace_back(&other);
  Npc* boss = m_character.Get();
  MovementController* movement = boss != nullptr ? boss->movementController() : nullptr;
  if (engine::Fsm* machine = movement != nullptr ? movement->movementFsm() : nullptr) machine->SendEvent("shieldBlock");
}

}  // namespace game
