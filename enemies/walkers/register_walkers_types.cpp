/*
 * Adds the walker enemies' actions to the type registry under string names and declares the events
 * some of them send. The lists given to Sends match the SendEvent calls in the truffle pig's
 * actions, so the two are to be changed together.
 */
#include "enemies/register_enemy_families.h"

#include "enemies/walkers/beetle_actions.h"
#include "enemies/walkers/truffle_pig_actions.h"
#include "engine/core/reflect/type_registry.h"
#include "engine/fsm/action_types.h"

namespace game {

void RegisterWalkersTypes(engine::TypeRegistry& registry) {
  registry.AddAction<BeetleBrowAction>("BeetleBrowAction");
  registry.AddAction<BeetleBrowMoveAction>("BeetleBrowMoveAction");
  registry.AddAction<NewBeetleBrowMoveAction>("NewBeetleBrowMoveAction");
  registry.AddAction<TrufflePigIdleAction>("TrufflePigIdleAction").Sends({"aggro"});
  registry.AddAction<TrufflePigWalkAction>("TrufflePigWalkAction")
      .Sends({"aggro", "nearQuib", "quibOtherDirection", "attackWall"});
  // No events are declared here because the turn ends through Finish alone.
  registry.AddAction<TrufflePigTurnAction>("TrufflePigTurnAction");
  registry.AddAction<TrufflePigAttackAction>("TrufflePigAttackAction");
  registry.AddAction<TrufflePigGetHitAction>("TrufflePigGetHitAction").Sends({"turnToQuib"});
}

}  // namespace game
