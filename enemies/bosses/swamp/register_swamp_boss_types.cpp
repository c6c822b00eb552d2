/*
 * Enters the swamp boss's components, graph actions and one enum in the type registry under text
 * names. The strings given for components and actions repeat the class names letter for letter, so
 * renaming a class here does not rename its entry.
 */
#include "enemies/register_enemy_families.h"

#include "enemies/bosses/swamp/swamp_boss_actions.h"
#include "enemies/bosses/swamp/swamp_boss_later_actions.h"
#include "enemies/bosses/swamp/swamp_boss_npcs.h"
#include "enemies/bosses/swamp/swamp_boss_path_actions.h"
#include "engine/core/reflect/type_registry.h"
#include "engine/fsm/action_types.h"

namespace game {

void RegisterSwampBossTypes(engine::TypeRegistry& registry) {
  registry.AddComponent<SwampBossPhase1Npc>("SwampBossPhase1Npc");
  registry.AddComponent<SwampBossPhase2ANpc>("SwampBossPhase2ANpc");
  registry.AddComponent<SwampBossPhase3Npc>("SwampBossPhase3Npc");
  registry.AddComponent<SwampBossNpcKiller>("SwampBossNpcKiller");
  registry.AddAction<SwampBossPhase1SpinClockwiseAction>("SwampBossPhase1SpinClockwiseAction");
  registry.AddAction<SwampBossPhase1SpinCounterClockwiseAction>("SwampBossPhase1SpinCounterClockwiseAction");
  registry.AddAction<SwampBossNormalModeMoveLeft>("SwampBossNormalModeMoveLeft");
  registry.AddAction<SwampBossNormalModeMoveRight>("SwampBossNormalModeMoveRight");
  registry.AddAction<SwampBossBeastModeMoveRight>("SwampBossBeastModeMoveRight");
  // The key carries the class's own spelling, "Spawm" included; data that uses this name has to
  // spell it the same way.
  registry.AddAction<SpawmBossPhase1DidSpinClockwiseAction>("SpawmBossPhase1DidSpinClockwiseAction");
  registry.AddAction<DidSwampBossHitQuibAction>("DidSwampBossHitQuibAction");
  registry.AddAction<ResetSwampBossHitQuibAction>("ResetSwampBossHitQuibAction");
  registry.AddAction<SwampBossEyeTakeDamageAction>("SwampBossEyeTakeDamageAction");
  registry.AddAction<SwampBossIsEyeHealthCompareAction>("SwampBossIsEyeHealthCompareAction");
  registry.AddAction<SwampBossGetHitAction>("SwampBossGetHitAction");
  registry.AddAction<SwampBossStunnedAction>("SwampBossStunnedAction");
  registry.AddAction<SwampBossSetLocalYPositionAction>("SwampBossSetLocalYPositionAction");
  registry.AddAction<SwampBossGrowAction>("SwampBossGrowAction");
  // The two leaf classes are registered, not their shared base, which takes its side as a
  // constructor argument and cannot be built without one.
  registry.AddAction<SwampBossMoveLeft>("SwampBossMoveLeft");
  registry.AddAction<SwampBossMoveRight>("SwampBossMoveRight");
  registry.AddAction<SetSwampBossHitboxesAction>("SetSwampBossHitboxesAction");
  using Direction2B = SwampBossPhase2BMoveAction::Direction;
  // The key puts the owning class before a dot. Values are paired with their texts one by one, so
  // reordering the enum leaves the texts right, while a new value needs its own pair here.
  registry.AddEnum<Direction2B>("SwampBossPhase2BMoveAction.Direction",
                                {{"up", Direction2B::up}, {"down", Direction2B::down}, {"left", Direction2B::left},
                                 {"right", Direction2B::right}, {"none", Direction2B::none}});
  registry.AddAction<SwampBossPhase2BMoveAction>("SwampBossPhase2BMoveAction");
  registry.AddAction<IsLastSwampBossPhase3Action>("IsLastSwampBossPhase3Action");
}

}  // namespace game
