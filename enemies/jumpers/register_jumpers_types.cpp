/*
 * Enters the jumping enemy component and the hop actions of the slime and the frawg in the type
 * registry. Each string spells its class name exactly, so renaming a class means deciding what
 * happens to its string as well.
 */
#include "enemies/register_enemy_families.h"

#include "enemies/jumpers/jumping_npc.h"
#include "enemies/jumpers/slime_blobble_actions.h"
#include "enemies/jumpers/small_frawg_actions.h"
#include "engine/core/reflect/type_registry.h"
#include "engine/fsm/action_types.h"

namespace game {

void RegisterJumpersTypes(engine::TypeRegistry& registry) {
  registry.AddComponent<JumpingNpc>("JumpingNpc");
  registry.AddAction<SlimeBlobbleInitAction>("SlimeBlobbleInitAction");
  registry.AddAction<JumpingNpcInitAction>("JumpingNpcInitAction");
  registry.AddAction<SlimeBlobbleIdleAction>("SlimeBlobbleIdleAction");
  registry.AddAction<SlimeBlobbleJumpAnticipationAction>("SlimeBlobbleJumpAnticipationAction");
  registry.AddAction<SlimeBlobbleJumpAction>("SlimeBlobbleJumpAction");
  registry.AddAction<SlimeBlobbleJumpApexAction>("SlimeBlobbleJumpApexAction");
  registry.AddAction<SlimeBlobbleFallAction>("SlimeBlobbleFallAction");
  registry.AddAction<SlimeBlobbleLandAction>("SlimeBlobbleLandAction");
  registry.AddAction<SlimeBlobbleDeathAction>("SlimeBlobbleDeathAction");
  // The frawg's idle and landing states are marked as senders of "falling" because their code
  // raises that event by a fixed name. The slime's idle takes its event from the m_transition
  // field instead, so it has no such mark.
  registry.AddAction<SmallFrawgIdleAction>("SmallFrawgIdleAction").Sends({"falling"});
  registry.AddAction<SmallFrawgJumpAnticipationAction>("SmallFrawgJumpAnticipationAction");
  registry.AddAction<SmallFrawgJumpAction>("SmallFrawgJumpAction");
  registry.AddAction<SmallFrawgJumpApexAction>("SmallFrawgJumpApexAction");
  registry.AddAction<SmallFrawgFallAction>("SmallFrawgFallAction");
  registry.AddAction<SmallFrawgLandAction>("SmallFrawgLandAction").Sends({"falling"});
  registry.AddAction<SmallFrawgDeathAction>("SmallFrawgDeathAction");
}

}  // namespace game
