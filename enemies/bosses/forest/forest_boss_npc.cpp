/*
 * Sends a forest boss minion away, clearing its respawn flag first, even when there is no machine
 * to get the event.
 */
#include "enemies/bosses/forest/forest_boss_npc.h"

#include "core/characters/movement_controller.h"
#include "engine/fsm/fsm.h"

namespace game {

void ForestBossMinionNpc::Despawn() {
  m_alwaysRespawn = false;
  MovementController* movement = movementController();
  if (engine::Fsm* machine = movement != nullptr ? movement->movementFsm() : nullptr) machine->SendEvent("despawn");
}

}  // namespace game
