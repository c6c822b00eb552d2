#include "hero/register_hero_types.h"

#include "engine/core/reflect/type_registry.h"
#include "hero/quib_stats.h"

#include "engine/fsm/action_types.h"
#include "hero/actions/agile_quib_water_actions.h"
#include "hero/actions/air_attack_action.h"
#include "hero/actions/bit_stream_action.h"
#include "hero/actions/block_quib_water_actions.h"
#include "hero/actions/bruiser_quib_land_effect_action.h"
#include "hero/actions/death_action.h"
#include "hero/actions/devo_attack_charge_action.h"
#include "hero/actions/face_quib_actions.h"
#include "hero/actions/force_quib_to_walk.h"
#include "hero/actions/get_hit_action.h"
#include "hero/actions/grab_block_action.h"
#include "hero/actions/ground_pound_action.h"
#include "hero/actions/idle_action.h"
#include "hero/actions/jump_up_action.h"
#include "hero/actions/ledge_grab_action.h"
#include "hero/actions/ledge_pull_up_action.h"
#include "hero/actions/move_quib_actions.h"
#include "hero/actions/pause_quib_velocity.h"
#include "hero/actions/pull_block_action.h"
#include "hero/actions/push_block_action.h"
#include "hero/actions/quib_detect_villager_action.h"
#include "hero/actions/quib_effect_action.h"
#include "hero/actions/set_quib_gravity_modifier.h"
#include "hero/actions/standing_attack_action.h"
#include "hero/actions/standing_strong_attack_action.h"
#include "hero/actions/uncontrolled_quib_movement.h"
#include "hero/actions/wall_jump_up_action.h"
#include "hero/actions/walk_to_warp_action.h"
#include "hero/actions/wall_slide_action.h"
#include "hero/health_sound.h"
#include "hero/quib.h"
#include "hero/quib_animation_controller.h"
#include "hero/quib_character_controller_resizer.h"
#include "hero/quib_combat_controller.h"
#include "hero/quib_movement_controller.h"
#include "hero/quib_vfx.h"

namespace game {

void RegisterHeroTypes(engine::TypeRegistry& registry) {
  // Stats and the level table.
  registry.AddComponent<QuibStats>("QuibStats");

  // The hero, his forms, movement, combat and effects.
  registry.AddComponent<HealthSound>("HealthSound");
  registry.AddComponent<Quib>("Quib");
  registry.AddComponent<QuibAnimationController>("QuibAnimationController");
  registry.AddComponent<QuibCharacterControllerResizer>("QuibCharacterControllerResizer");
  registry.AddComponent<QuibCombatController>("QuibCombatController");
  registry.AddComponent<QuibMovementController>("QuibMovementController");
  registry.AddComponent<QuibVfx>("QuibVfx");

  // The hero's state-machine actions, with the events each can send ("devoAttack" from every hero action).
  registry.AddAction<AirAttackAction>("AirAttackAction").Sends({"slam", "dashAttack", "airAttack", "devoAttack"});
  registry.AddAction<BruiserQuibLandEffectAction>("BruiserQuibLandEffectAction").Sends({"devoAttack"});
  registry.AddAction<CharEffectAction>("CharEffectAction");
  registry.AddAction<DeathAction>("DeathAction").Sends({"devoAttack"});
  registry.AddAction<DevoAttackBlastAction>("DevoAttackBlastAction").Sends({"devoAttack"});
  registry.AddAction<DevoAttackChargeAction>("DevoAttackChargeAction").Sends({"cancel", "devoAttack"});
  registry.AddAction<EvolveBlastAction>("EvolveBlastAction").Sends({"devoAttack"});
  registry.AddAction<FallAction>("FallAction")
      .Sends({"slam", "airAttack", "wallJump", "jumpInput", "ledgeGrab", "wallSlide", "devoAttack"});
  registry.AddAction<GetHitAction>("GetHitAction").Sends({"devoAttack"});
  registry.AddAction<GoToGroundAction>("GoToGroundAction");
  registry.AddAction<GroundGroundPoundAction>("GroundGroundPoundAction").Sends({"falling", "devoAttack"});
  registry.AddAction<GroundPoundAction>("GroundPoundAction").Sends({"devoAttack"});
  registry.AddAction<IdleAction>("IdleAction")
      .Sends({"grab", "comboAttack", "slam", "attack", "jumpInput", "walk", "falling", "devoAttack"});
  registry.AddAction<JumpUpAction>("JumpUpAction").Sends({"slam", "airAttack", "wallJump", "devoAttack"});
  registry.AddAction<PlayEntireQuibAnimation>("PlayEntireQuibAnimation");
  registry.AddAction<QuibEffectAction>("QuibEffectAction").Sends({"devoAttack"});
  registry.AddAction<StandingAttackAction>("StandingAttackAction")
      .Sends({"grab", "slam", "comboAttack", "attack", "jumpInput", "walk", "falling", "devoAttack"});
  registry.AddAction<StandingStrongAttackAction>("StandingStrongAttackAction")
      .Sends({"slam", "attack", "jumpInput", "walk", "falling", "devoAttack"});
  registry.AddAction<UpdateMovementSpeedAction>("UpdateMovementSpeedAction").Sends({"devoAttack"});
  // In the water ("level" swaps the two forms' water states; "waterExit" leaves the water).
  registry.AddAction<AgileQuibWaterGetHitAction>("AgileQuibWaterGetHitAction").Sends({"level", "waterExit", "devoAttack"});
  registry.AddAction<AgileQuibWaterIdle>("AgileQuibWaterIdle").Sends({"level", "waterExit", "attack", "devoAttack"});
  registry.AddAction<AgileQuibWaterPunch>("AgileQuibWaterPunch").Sends({"level", "waterExit", "attack", "devoAttack"});
  registry.AddAction<AgileQuibWaterSwim>("AgileQuibWaterSwim").Sends({"level", "waterExit", "attack", "devoAttack"});
  registry.AddAction<QuibWaterBobAction>("QuibWaterBobAction").Sends({"level", "waterExit", "devoAttack"});
  registry.AddAction<QuibWaterIdleAction>("QuibWaterIdleAction").Sends({"level", "waterExit", "walk", "devoAttack"});
  registry.AddAction<QuibWaterWalkAction>("QuibWaterWalkAction").Sends({"level", "waterExit", "devoAttack"});
  registry.AddAction<WalkAction>("WalkAction")
      .Sends({"grab", "dashAttack", "slam", "comboAttack", "attack", "jumpInput", "falling", "devoAttack"});

  // On walls and ledges.
  registry.AddAction<LedgeGrabAction>("LedgeGrabAction")
      .Sends({"airAttack", "wallJump", "jumpInput", "pull", "wallSlide", "falling", "landed", "devoAttack"});
  registry.AddAction<LedgePullUpAction>("LedgePullUpAction").Sends({"devoAttack"});
  registry.AddAction<WallJumpUpAction>("WallJumpUpAction")
      .Sends({"slam", "airAttack", "ledgeGrab", "wallJump", "wallSlide", "devoAttack"});
  registry.AddAction<WallSlideAction>("WallSlideAction")
      .Sends({"slam", "airAttack", "wallJump", "landed", "devoAttack"});

  // Holding, pushing and pulling push blocks.
  registry.AddAction<GrabBlockAction>("GrabBlockAction").Sends({"push", "pull", "devoAttack"});
  registry.AddAction<PullBlockAction>("PullBlockAction").Sends({"devoAttack"});
  registry.AddAction<PushBlockAction>("PushBlockAction").Sends({"devoAttack"});

  // The hero in the story's hands: forced walks, the exit, turns, holds, moves and gravity. The ones that
  // finish in their entry never reach the frame hook that could send "devoAttack".
  registry.AddAction<BitStreamAction>("BitStreamAction")
      .Description("Removes control from player and depixelizes them.");
  registry.AddAction<FaceQuibLeftOrRightAction>("FaceQuibLeftOrRightAction");
  registry.AddAction<FaceQuibRoomCenterAction>("FaceQuibRoomCenterAction");
  registry.AddAction<FaceQuibTargetTransformAction>("FaceQuibTargetTransformAction");
  registry.AddAction<ForceQuibToWalk>("ForceQuibToWalk").Sends({"falling", "devoAttack"});
  registry.AddAction<LevelStartFacingAction>("LevelStartFacingAction")
      .Description("Quib normally starts right, but there is an option in LevelDatabase to start facing left "
                   "instead. This action checks the LevelDatabase and makes Quib face the correct direction.");
  registry.AddAction<MoveQuibAction>("MoveQuibAction");
  registry.AddAction<MoveQuibRelativeToRoom>("MoveQuibRelativeToRoom");
  registry.AddAction<PauseQuibVelocity>("PauseQuibVelocity");
  registry.AddAction<QuibDetectVillagerAction>("QuibDetectVillagerAction").Sends({"devoAttack"});
  registry.AddAction<SetQuibGravityModifier>("SetQuibGravityModifier")
      .Description("If you adjust gravity with this key, you MUST set it back using this key or else gravity "
                   "will be permamently wack. 0 is standard gravity. -1 removes 100% of gravity. -2 (minus "
                   "200%) makes gravity reverse. 1 adds 100% (doubles) gravity. 5 adds 500% gravity.");
  registry.AddAction<UncontrolledQuibMovement>("UncontrolledQuibMovement");
  registry.AddAction<WalkToWarpAction>("WalkToWarpAction").Sends({"devoAttack"});
}

}  // namespace game
