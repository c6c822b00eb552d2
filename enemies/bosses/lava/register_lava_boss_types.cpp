/*
 * Adds three graph actions to the type registry under their class names, with no events declared,
 * as the phase check takes its events from fields.
 */
#include "enemies/register_enemy_families.h"

#include "enemies/bosses/lava/lava_boss_actions.h"
#include "engine/core/reflect/type_registry.h"
#include "engine/fsm/action_types.h"

namespace game {

void RegisterLavaBossTypes(engine::TypeRegistry& registry) {
  registry.AddAction<CheckLavaBossPhaseAction>("CheckLavaBossPhaseAction");
  registry.AddAction<LavaBossMeteorAttackAction>("LavaBossMeteorAttackAction");
  registry.AddAction<LavaBossSpawnPushBlockAction>("LavaBossSpawnPushBlockAction");
}

}  // namespace game
