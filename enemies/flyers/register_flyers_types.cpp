/*
 * Enters the flyers' components and state machine actions in the type registry, each under a name
 * given as text. That text is independent of the C++ class, so renaming a class does not change
 * its registered name.
 */
#include "enemies/register_enemy_families.h"

#include "enemies/flyers/flower_pisky_actions.h"
#include "enemies/flyers/flower_pisky_with_waypoints.h"
#include "enemies/flyers/musty_bat_actions.h"
#include "enemies/flyers/nox_bubble.h"
#include "engine/core/reflect/type_registry.h"
#include "engine/fsm/action_types.h"

namespace game {

void RegisterFlyersTypes(engine::TypeRegistry& registry) {
  // The enemies and the placement parameters are registered as components.
  registry.AddComponent<FlowerPiskyWithWaypointsParameters>("FlowerPiskyWithWaypointsParameters");
  registry.AddComponent<FlowerPiskyWithWaypoints>("FlowerPiskyWithWaypoints");
  registry.AddComponent<NoxBubbleNpc>("NoxBubbleNpc");
  // Actions are a separate kind of entry, run by a state machine instead of sitting on an object.
  registry.AddAction<FlowerPiskyMovementAction>("FlowerPiskyMovementAction");
  registry.AddAction<FlowerPiskyGetHitAction>("FlowerPiskyGetHitAction");
  registry.AddAction<FlowerPiskyWithWaypointsInitAction>("FlowerPiskyWithWaypointsInitAction");
  registry.AddAction<FlowerPiskyUpdateWaypointAction>("FlowerPiskyUpdateWaypointAction");
  registry.AddAction<MustyBatInitAction>("MustyBatInitAction");
  registry.AddAction<MustyBatMovementAction>("MustyBatMovementAction");
  registry.AddAction<MustyBatDeathAction>("MustyBatDeathAction");
  registry.AddAction<NoxBubbleAction>("NoxBubbleAction");
}

}  // namespace game
