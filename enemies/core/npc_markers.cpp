/*
 * Sets the evolves-Quib flag on the Npc beside it, if any.
 */
#include "enemies/core/npc_markers.h"

#include "enemies/core/npc.h"
#include "engine/core/scene/scene_object.h"

namespace game {

void NpcEvolvesQuib::Start() {
  if (Npc* npc = GetComponent<Npc>()) npc->SetEvolvesQuib(true);
}

}  // namespace game
