/*
 * Gives the enemy sensing actions, and the two direction enums in this family, their names in the
 * type registry. Each enum is entered as a table of text and value pairs, and each action as a C++
 * type beside a string key. The function keeps no state of its own: everything it sets up goes
 * into the registry passed in.
 */
#include "enemies/register_enemy_families.h"

#include "enemies/actions/sensing/npc_facing_actions.h"
#include "enemies/actions/sensing/quib_raycast_actions.h"
#include "enemies/actions/sensing/quib_side_actions.h"
#include "engine/core/reflect/type_registry.h"
#include "engine/fsm/action_types.h"

namespace game {

void RegisterSensingActionsTypes(engine::TypeRegistry& registry) {
  // The key carries the owning action's name as a prefix, which keeps this Direction apart from
  // the one of the radius cast below.
  registry.AddEnum<RayDirection>("QuibRaycastWithHeightAction.Direction", {{"up", RayDirection::up},
                                                                           {"down", RayDirection::down},
                                                                           {"left", RayDirection::left},
                                                                           {"right", RayDirection::right}});
  // This table has a fifth entry, none, which the raycast table lacks. The pairs are written by
  // hand, so a new enumerator has no name here until a pair is added.
  registry.AddEnum<RadiusCastDirection>("NpcQuibRadiusCastAction.Direction", {{"up", RadiusCastDirection::up},
                                                                              {"down", RadiusCastDirection::down},
                                                                              {"left", RadiusCastDirection::left},
                                                                              {"right", RadiusCastDirection::right},
                                                                              {"none", RadiusCastDirection::none}});
  // The keys are plain literals: renaming a class leaves its key unchanged unless the string is
  // edited too.
  registry.AddAction<NpcFaceQuibAction>("NpcFaceQuibAction");
  registry.AddAction<NewNpcFaceQuibAction>("NewNpcFaceQuibAction");
  registry.AddAction<NpcFaceTransform>("NpcFaceTransform");
  registry.AddAction<NpcFacingAction>("NpcFacingAction");
  registry.AddAction<NpcPlacementFacingAction>("NpcPlacementFacingAction");
  registry.AddAction<NpcInitFacing>("NpcInitFacing");
  registry.AddAction<NpcUpdateFacingAction>("NpcUpdateFacingAction");
  registry.AddAction<IsQuibFacingRightAction>("IsQuibFacingRightAction");
  registry.AddAction<NpcIsQuibAboveAction>("NpcIsQuibAboveAction");
  registry.AddAction<NpcIsQuibOnTheRightAction>("NpcIsQuibOnTheRightAction");
  registry.AddAction<WaitForQuibToBeWithinRangeAction>("WaitForQuibToBeWithinRangeAction");
  registry.AddAction<QuibRaycastWithHeightAction>("QuibRaycastWithHeightAction");
  registry.AddAction<QuibRaycastAction>("QuibRaycastAction");
  registry.AddAction<TerrainAndCollideDoodadRaycastWithHeightAction>("TerrainAndCollideDoodadRaycastWithHeightAction");
  registry.AddAction<NpcQuibRadiusCastAction>("NpcQuibRadiusCastAction");
}

}  // namespace game
