/*
 * Casts the parent enemy to the first-phase boss; a missing parent fails the cast too and takes
 * the same error path.
 */
#include "enemies/bosses/swamp/swamp_boss_action.h"

#include "enemies/bosses/swamp/swamp_boss_npcs.h"
#include "engine/core/log/log.h"

namespace game {

SwampBossPhase1Npc* SwampBossPhase1Action::TakeBoss() {
  auto* boss = dynamic_cast<SwampBossPhase1Npc*>(parent());
  if (boss != nullptr) return boss;
  engine::Log::Error(Where("boss") + ": the enemy is not a SwampBossPhase1Npc");
  Finish();
  return nullptr;
}

}  // namespace game
