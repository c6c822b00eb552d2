/*
 * Enters the six spawning actions in the registry passed in, each under a string that spells its
 * class name. The strings are separate literals, so renaming a class leaves its registered name as
 * it was.
 */
#include "enemies/register_enemy_families.h"

#include "enemies/actions/spawning/npc_spawn_action.h"
#include "enemies/actions/spawning/spawn_object_actions.h"
#include "engine/core/reflect/type_registry.h"
#include "engine/fsm/action_types.h"

namespace game {

void RegisterSpawningActionsTypes(engine::TypeRegistry& registry) {
  registry.AddAction<NpcSpawnAction>("NpcSpawnAction");
  registry.AddAction<NpcRepeatingSpawnSceneObjectAction>("NpcRepeatingSpawnSceneObjectAction");
  registry.AddAction<NpcSpawnDoodadAction>("NpcSpawnDoodadAction");
  registry.AddAction<NpcSpawnSceneObjectAction>("NpcSpawnSceneObjectAction");
  registry.AddAction<SpawnDoodadAction>("SpawnDoodadAction");
  registry.AddAction<AttachTemplateAction>("AttachTemplateAction");
}

}  // namespace game
