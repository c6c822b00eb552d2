/*
 * Fills a type registry with enemy state actions, pairing each concrete class with the string it
 * is registered under. The classes come from the action headers included here, and the one
 * function runs straight through without branching or keeping state. Two entries also chain a list
 * of event names onto their registration. In every entry the string repeats the class name, so a
 * class and its string have to be looked at together when either is renamed.
 */
#include "enemies/register_enemy_families.h"

#include "enemies/actions/blink_actions.h"
#include "enemies/actions/npc_bone_trigger_actions.h"
#include "enemies/actions/npc_death_action.h"
#include "enemies/actions/npc_flow_actions.h"
#include "enemies/actions/npc_life_actions.h"
#include "enemies/actions/npc_listen_to_animation_user_trigger.h"
#include "enemies/actions/npc_play_animation.h"
#include "enemies/actions/npc_play_sound_if_on_screen.h"
#include "enemies/actions/npc_toggle_actions.h"
#include "enemies/actions/npc_transform_actions.h"
#include "enemies/actions/npc_wait_action.h"
#include "enemies/actions/npc_waypoint_actions.h"
#include "enemies/actions/play_entire_character_animation.h"
#include "enemies/actions/scene_animation_actions.h"
#include "engine/core/reflect/type_registry.h"
#include "engine/fsm/action_types.h"

namespace game {

void RegisterEnemyActionsTypes(engine::TypeRegistry& registry) {
  // The template argument fixes the C++ type at compile time, while the string is ordinary data
  // the compiler does not compare with it. A mismatched pair would still build, so it has to be
  // checked by eye.
  registry.AddAction<NpcDeathAction>("NpcDeathAction");
  registry.AddAction<KillThisNpcAction>("KillThisNpcAction");
  registry.AddAction<NpcStartDeathAction>("NpcStartDeathAction");
  registry.AddAction<DestroyNpcAction>("DestroyNpcAction");
  registry.AddAction<DamageNpcAction>("DamageNpcAction");
  registry.AddAction<NpcGenerateLootAction>("NpcGenerateLootAction");
  registry.AddAction<NpcGetHitAction>("NpcGetHitAction");
  registry.AddAction<NpcDisableAttack>("NpcDisableAttack");
  registry.AddAction<NpcEnableAttackAction>("NpcEnableAttackAction");
  registry.AddAction<NpcEnableHitboxAction>("NpcEnableHitboxAction");
  registry.AddAction<NpcStunnedAction>("NpcStunnedAction");
  registry.AddAction<NpcBounceableAction>("NpcBounceableAction");
  registry.AddAction<NpcSetSpikey>("NpcSetSpikey");
  registry.AddAction<NpcAddAttackColliderAction>("NpcAddAttackColliderAction");
  // Sends works on what AddAction returns, so the event name belongs to this entry alone. The name
  // is a plain string and must be spelled exactly as the event is elsewhere.
  registry.AddAction<GetHurtByQuibOnBoneTrigger>("GetHurtByQuibOnBoneTrigger").Sends({"getHit"});
  registry.AddAction<HurtQuibOnBoneTrigger>("HurtQuibOnBoneTrigger");
  registry.AddAction<NpcWaitAction>("NpcWaitAction");
  registry.AddAction<RandomAction>("RandomAction");
  registry.AddAction<IncrementIntValue>("IncrementIntValue");
  registry.AddAction<DecrementIntValue>("DecrementIntValue");
  registry.AddAction<WaitForParentInitAction>("WaitForParentInitAction");
  // Two event names go into one list here, where the bone trigger entry above has a single one.
  registry.AddAction<WaitForIsGroundedAction>("WaitForIsGroundedAction").Sends({"grounded", "wait"});
  registry.AddAction<PlayEntireCharacterAnimation>("PlayEntireCharacterAnimation");
  registry.AddAction<NpcPlayAnimation>("NpcPlayAnimation");
  registry.AddAction<NpcWaitForAnimationEnd>("NpcWaitForAnimationEnd");
  registry.AddAction<BlinkAction>("BlinkAction");
  registry.AddAction<StopBlinkAction>("StopBlinkAction");
  registry.AddAction<SpikeyStunnablePushOn>("SpikeyStunnablePushOn");
  registry.AddAction<PlaySequencedAnimationAction>("PlaySequencedAnimationAction");
  registry.AddAction<NpcActivateCharacterAnimation>("NpcActivateCharacterAnimation");
  registry.AddAction<NpcListenToAnimationUserTrigger>("NpcListenToAnimationUserTrigger");
  // This entry and the next two work on scene objects named by their own fields instead of on the
  // enemy's art. Their classes build on plain action bases, so their code asks for no parent
  // enemy.
  registry.AddAction<PlayOvAnim>("PlayOvAnim");
  registry.AddAction<PlayAnimationAction>("PlayAnimationAction");
  registry.AddAction<PlayTemplateAnimationAction>("PlayTemplateAnimationAction");
  registry.AddAction<NpcPlaySoundIfOnScreen>("NpcPlaySoundIfOnScreen");
  registry.AddAction<NpcRotateArtAction>("NpcRotateArtAction");
  registry.AddAction<WaitForRoomInitializationAction>("WaitForRoomInitializationAction");
  registry.AddAction<NpcResetLocalTransform>("NpcResetLocalTransform");
  registry.AddAction<AdjustBoxColliderBoundsAction>("AdjustBoxColliderBoundsAction");
  registry.AddAction<NpcStartWaypointAction>("NpcStartWaypointAction");
  registry.AddAction<NpcStopWaypointAction>("NpcStopWaypointAction");
  registry.AddAction<PlayWaypointManagerAction>("PlayWaypointManagerAction");
  registry.AddAction<BoneAddMovingPlatformAction>("BoneAddMovingPlatformAction");
}

}  // namespace game
