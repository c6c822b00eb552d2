/*
 * Adds twelve graph actions to the type registry, each under a string equal to its class name. For
 * two of them it also declares, through Sends, the event that goes out under a fixed name:
 * doneJumping for the landing and attackSuccess for the attack. The order of the lines carries no
 * dependency between them.
 */
#include "enemies/register_enemy_families.h"

#include "enemies/bosses/frawg/frawg_actions.h"
#include "engine/core/reflect/type_registry.h"
#include "engine/fsm/action_types.h"

namespace game {

void RegisterFrawgBossTypes(engine::TypeRegistry& registry) {
  registry.AddAction<FrawgIdleAction>("FrawgIdleAction");
  registry.AddAction<FrawgJumpAnticipationAction>("FrawgJumpAnticipationAction");
  registry.AddAction<FrawgJumpUpAction>("FrawgJumpUpAction");
  registry.AddAction<FrawgFallAction>("FrawgFallAction");
  registry.AddAction<FrawgLandAction>("FrawgLandAction").Sends({"doneJumping"});
  registry.AddAction<FrawgAttackAction>("FrawgAttackAction").Sends({"attackSuccess"});
  registry.AddAction<FrawgAttackSuccessAction>("FrawgAttackSuccessAction");
  registry.AddAction<FrawgAttackFailAction>("FrawgAttackFailAction");
  registry.AddAction<FrawgTongueAction>("FrawgTongueAction");
  registry.AddAction<FrawgStunAction>("FrawgStunAction");
  registry.AddAction<FrawgGetHitAction>("FrawgGetHitAction");
  registry.AddAction<FrawgDeathAction>("FrawgDeathAction");
}

}  // namespace game
