/*
 * Registers the shield detector as a component and the init, walk and attack steps as actions,
 * each under a string equal to its class name, for the type registry to find.
 */
#include "enemies/register_enemy_families.h"

#include "enemies/stekelon/shield_stekelon_attack_detector.h"
#include "enemies/stekelon/stekelon_actions.h"
#include "engine/core/reflect/type_registry.h"
#include "engine/fsm/action_types.h"

namespace game {

void RegisterStekelonTypes(engine::TypeRegistry& registry) {
  registry.AddComponent<ShieldStekelonAttackDetector>("ShieldStekelonAttackDetector");
  registry.AddAction<StekelonInitAction>("StekelonInitAction");
  registry.AddAction<StekelonWalkAction>("StekelonWalkAction");
  registry.AddAction<StekelonAttackAction>("StekelonAttackAction");
}

}  // namespace game
