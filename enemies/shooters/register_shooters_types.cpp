/*
 * Registers the action and component types of this enemy family, each under a string equal to its
 * class name. Actions and components go through different registry calls.
 */
#include "enemies/register_enemy_families.h"

#include "enemies/shooters/air_vent_enemy_blow_action.h"
#include "enemies/shooters/bombee_actions.h"
#include "enemies/shooters/fire_pillar_attack.h"
#include "enemies/shooters/muckshroom_attack_action.h"
#include "enemies/shooters/skel_guard_actions.h"
#include "engine/core/reflect/type_registry.h"
#include "engine/fsm/action_types.h"

namespace game {

void RegisterShootersTypes(engine::TypeRegistry& registry) {
  registry.AddAction<BombeeAttackAction>("BombeeAttackAction");
  registry.AddAction<BombeeIdleAction>("BombeeIdleAction");
  registry.AddAction<MuckshroomAttackAction>("MuckshroomAttackAction");
  // This one is a component, not an action: SkelGuardAttackAction looks it up on its template and
  // on the copy it raises.
  registry.AddComponent<FirePillarAttack>("FirePillarAttack");
  registry.AddAction<SkelGuardCanSpawnFirePillarAction>("SkelGuardCanSpawnFirePillarAction");
  registry.AddAction<SkelGuardAttackAction>("SkelGuardAttackAction");
  registry.AddAction<AirVentEnemyBlowAction>("AirVentEnemyBlowAction");
}

}  // namespace game
