/*
 * Gives the enemy shooting actions, and the direction enum of the aimed shots, their names in the
 * type registry. The actions come from two groups, the timed shots and the four-way bursts. Their
 * abstract bases, TimedShotAction and ProjectileBurstAction, are not entered, since no object of
 * them can be created.
 */
#include "enemies/register_enemy_families.h"

#include "enemies/actions/shooting/projectile_burst_actions.h"
#include "enemies/actions/shooting/shoot_projectile_actions.h"
#include "engine/core/reflect/type_registry.h"
#include "engine/fsm/action_types.h"

namespace game {

void RegisterShootingActionsTypes(engine::TypeRegistry& registry) {
  // The eight names match the ShotDirection enumerators one for one; a new enumerator needs its
  // own pair here.
  registry.AddEnum<ShotDirection>("ShootProjectileAction.Direction", {{"up", ShotDirection::up},
                                                                     {"down", ShotDirection::down},
                                                                     {"left", ShotDirection::left},
                                                                     {"right", ShotDirection::right},
                                                                     {"upRight", ShotDirection::upRight},
                                                                     {"upLeft", ShotDirection::upLeft},
                                                                     {"downRight", ShotDirection::downRight},
                                                                     {"downLeft", ShotDirection::downLeft}});
  registry.AddAction<ShootProjectileAction>("ShootProjectileAction");
  registry.AddAction<ShootMultipleProjectileAction>("ShootMultipleProjectileAction");
  registry.AddAction<ShootRadialProjectileAction>("ShootRadialProjectileAction");
  registry.AddAction<OrbitProjectileAction>("OrbitProjectileAction");
  // Both bursts inherit Fields from ProjectileBurstAction, so they expose the same three fields.
  registry.AddAction<ProjectileCrossAttackAction>("ProjectileCrossAttackAction");
  registry.AddAction<ProjectileXAttackAction>("ProjectileXAttackAction");
}

}  // namespace game
