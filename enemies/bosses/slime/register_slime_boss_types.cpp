/*
 * Adds seven graph actions and two components to the type registry under their class names.
 * SlimeBossIdleAction declares fireSpores, the event its update sends by that fixed name when too
 * few spores are alive.
 */
#include "enemies/register_enemy_families.h"

#include "enemies/bosses/slime/slime_boss_actions.h"
#include "enemies/bosses/slime/slime_boss_attack_detector.h"
#include "enemies/bosses/slime/slime_boss_spore_actions.h"
#include "engine/core/reflect/type_registry.h"
#include "engine/fsm/action_types.h"

namespace game {

void RegisterSlimeBossTypes(engine::TypeRegistry& registry) {
  registry.AddAction<SlimeBossInitAction>("SlimeBossInitAction");
  registry.AddAction<SlimeBossIdleAction>("SlimeBossIdleAction").Sends({"fireSpores"});
  registry.AddAction<SlimeBossFireSporesAction>("SlimeBossFireSporesAction");
  registry.AddAction<SlimeBossVomitAction>("SlimeBossVomitAction");
  registry.AddAction<SlimeBossGetHitAction>("SlimeBossGetHitAction");
  registry.AddAction<SlimeBossSporeMovementAction>("SlimeBossSporeMovementAction");
  registry.AddAction<SlimeBossSporeDeathAction>("SlimeBossSporeDeathAction");
  registry.AddComponent<SlimeBossAttackDetector>("SlimeBossAttackDetector");
  // Goes in through AddComponent in spite of the Action in its name, so it does not belong among
  // the lines above.
  registry.AddComponent<SlimeBossShieldBreakAction>("SlimeBossShieldBreakAction");
}

}  // namespace game
