/*
 * Enters the homing enemy's movement action in the type registry under the name given as text.
 */
#include "enemies/register_enemy_families.h"

#include "enemies/homing/homey_movement_action.h"
#include "engine/core/reflect/type_registry.h"
#include "engine/fsm/action_types.h"

namespace game {

void RegisterHomingTypes(engine::TypeRegistry& registry) {
  registry.AddAction<HomeyMovementAction>("HomeyMovementAction");
}

}  // namespace game
