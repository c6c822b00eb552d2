/*
 * Adds the cave boss's three fight fields to the sink by name, after those of its Npc base.
 */
#include "enemies/bosses/cave/cave_boss_npc.h"

#include "core/combat/attack_colliders.h"
#include "engine/core/reflect/field_sink.h"

namespace game {

void CaveBossNpc::Fields(engine::FieldSink& f) {
  Npc::Fields(f);
  f.Add("currentCorner", currentCorner);
  f.Add("additionalAttackCollider", additionalAttackCollider);
  f.Add("attackCountSincePhase2", attackCountSincePhase2);
}

}  // namespace game
