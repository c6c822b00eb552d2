/*
 * Adds six graph actions from the two queen headers to the type registry under their class names.
 * Only CheckForOrbitingProjectiles declares an event, as it sends hasOrbs by a fixed name while
 * the phase check reads its events from fields.
 */
#include "enemies/register_enemy_families.h"

#include "enemies/bosses/queen/dark_queen_actions.h"
#include "enemies/bosses/queen/dark_queen_shatter_actions.h"
#include "engine/core/reflect/type_registry.h"

namespace game {

void RegisterQueenBossTypes(engine::TypeRegistry& registry) {
  registry.AddAction<CheckForOrbitingProjectiles>("CheckForOrbitingProjectiles").Sends({"hasOrbs"});
  registry.AddAction<DarkQueenChangeForms>("DarkQueenChangeForms");
  registry.AddAction<DarkQueenPhaseCheck>("DarkQueenPhaseCheck");
  registry.AddAction<DarkQueenOrbitingRingShatterAction>("DarkQueenOrbitingRingShatterAction");
  registry.AddAction<OrbitingProjectileShatterAction>("OrbitingProjectileShatterAction");
  registry.AddAction<WaitForQuibGrounded>("WaitForQuibGrounded");
}

}  // namespace game
