/*
 * Enters the forest boss, its minion and the two actions that clear the arena in the type
 * registry, each under a string key that does not follow a renamed class.
 */
#include "enemies/register_enemy_families.h"

#include "enemies/bosses/forest/forest_boss_actions.h"
#include "enemies/bosses/forest/forest_boss_npc.h"
#include "engine/core/reflect/type_registry.h"
#include "engine/fsm/action_types.h"

namespace game {

void RegisterForestBossTypes(engine::TypeRegistry& registry) {
  registry.AddComponent<ForestBossNpc>("ForestBossNpc");
  registry.AddComponent<ForestBossMinionNpc>("ForestBossMinionNpc");
  registry.AddAction<ForestBossDespawnAllEnemiesAction>("ForestBossDespawnAllEnemiesAction");
  registry.AddAction<DespawnAllBitBeastsAction>("DespawnAllBitBeastsAction");
}

}  // namespace game
