/*
 * Enters the goboom's actions in the type registry, along with the events some of them send.
 */
#include "enemies/register_enemy_families.h"

#include "enemies/goboom/goboom_actions.h"
#include "engine/core/reflect/type_registry.h"
#include "engine/fsm/action_types.h"

namespace game {

void RegisterGoboomTypes(engine::TypeRegistry& registry) {
  registry.AddAction<GoboomWaitForPlayerAction>("GoboomWaitForPlayerAction");
  // The event names repeat the constants in the action classes, so a change to one must be made in
  // both.
  registry.AddAction<GoboomMovementAction>("GoboomMovementAction").Sends({"explode"});
  registry.AddAction<GoboomGetHitAction>("GoboomGetHitAction").Sends({"launch", "drop"});
  registry.AddAction<GoboomLaunchAction>("GoboomLaunchAction");
  registry.AddAction<GoboomExplodeAction>("GoboomExplodeAction");
}

}  // namespace game
