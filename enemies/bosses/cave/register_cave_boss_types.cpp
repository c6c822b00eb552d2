/*
 * Enters the cave boss's corner enum, components and graph actions in the type registry under
 * string names. The strings stand apart from the C++ names, so a class can be renamed without
 * touching its key, while a changed key loses whatever still asks for the old one.
 */
#include "enemies/register_enemy_families.h"

#include "enemies/bosses/cave/cave_boss_actions.h"
#include "enemies/bosses/cave/cave_boss_npc.h"
#include "enemies/bosses/cave/cave_boss_stalactite.h"
#include "enemies/bosses/cave/collider_follow_transform.h"
#include "engine/core/reflect/type_registry.h"
#include "engine/fsm/action_types.h"

namespace game {

void RegisterCaveBossTypes(engine::TypeRegistry& registry) {
  // The pairs are written by hand: a corner added to the enum has no name here until it gets one
  // too. The entry for none matters as well, since currentCorner starts with that value.
  registry.AddEnum<CaveBossNpc::Corner>("CaveBossNpc.Corner", {{"topLeft", CaveBossNpc::Corner::topLeft},
                                                               {"topRight", CaveBossNpc::Corner::topRight},
                                                               {"bottomLeft", CaveBossNpc::Corner::bottomLeft},
                                                               {"bottomRight", CaveBossNpc::Corner::bottomRight},
                                                               {"none", CaveBossNpc::Corner::none}});
  registry.AddComponent<CaveBossNpc>("CaveBossNpc");
  // The class is empty but still needs its own entry, as its type is what sets a minion apart from
  // other enemies.
  registry.AddComponent<CaveBossMinionNpc>("CaveBossMinionNpc");
  registry.AddComponent<CaveBossStalactite>("CaveBossStalactite");
  registry.AddComponent<ColliderFollowTransform>("ColliderFollowTransform");
  // The steps of the boss's graph go in through AddAction, apart from the components above.
  registry.AddAction<CaveBossInitAction>("CaveBossInitAction");
  registry.AddAction<CaveBossRepositionAction>("CaveBossRepositionAction");
  registry.AddAction<CurrentCornerAction>("CurrentCornerAction");
  registry.AddAction<SetCurrentCornerAction>("SetCurrentCornerAction");
  registry.AddAction<PopToCurrentCornerAction>("PopToCurrentCornerAction");
  registry.AddAction<PopPositionToBodyAction>("PopPositionToBodyAction");
  registry.AddAction<CaveBossFanProjectileAction>("CaveBossFanProjectileAction");
  registry.AddAction<StalactiteFallAction>("StalactiteFallAction");
  registry.AddAction<SetDarknessAction>("SetDarknessAction");
  registry.AddAction<CheckCavesBossPhaseAction>("CheckCavesBossPhaseAction");
  registry.AddAction<IsCaveBossHealthHalvedAction>("IsCaveBossHealthHalvedAction");
  registry.AddAction<IncrementCaveBossAttackCountAction>("IncrementCaveBossAttackCountAction");
  registry.AddAction<IsCaveBoss3rdAttackAction>("IsCaveBoss3rdAttackAction");
  registry.AddAction<AreCaveBossMinionsDeadAction>("AreCaveBossMinionsDeadAction");
}

}  // namespace game
