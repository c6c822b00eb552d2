/*
 * Makes the movement actions known to the type registry, each under a string equal to its class
 * name. The types come from the four movement headers included here.
 */
#include "enemies/register_enemy_families.h"

#include "enemies/actions/movement/move_in_figure8_action.h"
#include "enemies/actions/movement/move_right_actions.h"
#include "enemies/actions/movement/npc_go_to_actions.h"
#include "enemies/actions/movement/npc_velocity_actions.h"
#include "engine/core/reflect/type_registry.h"
#include "engine/fsm/action_types.h"

namespace game {

// A new movement action needs its own line here as well as its class. The string is a separate
// literal that the compiler does not check against the type, so renaming a class leaves the
// registered name unchanged, and a mistyped name still compiles.
void RegisterMovementActionsTypes(engine::TypeRegistry& registry) {
  registry.AddAction<MoveInFigure8Action>("MoveInFigure8Action");
  registry.AddAction<MoveRightAction>("MoveRightAction");
  registry.AddAction<NewMoveRightAction>("NewMoveRightAction");
  registry.AddAction<MoveRightWithSpeed>("MoveRightWithSpeed");
  registry.AddAction<MoveRightSineWaveAction>("MoveRightSineWaveAction");
  registry.AddAction<MoveByAction>("MoveByAction");
  registry.AddAction<NpcGoToFirstWaypointAction>("NpcGoToFirstWaypointAction");
  registry.AddAction<NpcGoToPositionAction>("NpcGoToPositionAction");
  registry.AddAction<NpcGoToTransformAction>("NpcGoToTransformAction");
  registry.AddAction<NpcGoToWorldPosition>("NpcGoToWorldPosition");
  registry.AddAction<NpcMoveTowardsQuib>("NpcMoveTowardsQuib");
  registry.AddAction<NpcSetVelocity>("NpcSetVelocity");
  registry.AddAction<NpcDecelerateAction>("NpcDecelerateAction");
  registry.AddAction<NpcGravityFallAction>("NpcGravityFallAction");
  registry.AddAction<ApplyNormalGravityAction>("ApplyNormalGravityAction");
  registry.AddAction<NpcTurnOnCollideAction>("NpcTurnOnCollideAction");
}

}  // namespace game
