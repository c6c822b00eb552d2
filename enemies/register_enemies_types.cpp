#include "enemies/register_enemies_types.h"

#include "enemies/actions/blink_actions.h"
#include "enemies/actions/movement/move_in_figure8_action.h"
#include "enemies/actions/movement/move_right_actions.h"
#include "enemies/actions/movement/npc_go_to_actions.h"
#include "enemies/actions/movement/npc_velocity_actions.h"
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
#include "enemies/actions/sensing/npc_facing_actions.h"
#include "enemies/actions/sensing/quib_raycast_actions.h"
#include "enemies/actions/sensing/quib_side_actions.h"
#include "enemies/actions/shooting/projectile_burst_actions.h"
#include "enemies/actions/shooting/shoot_projectile_actions.h"
#include "enemies/actions/spawning/npc_spawn_action.h"
#include "enemies/actions/spawning/spawn_object_actions.h"
#include "enemies/bosses/cave/cave_boss_actions.h"
#include "enemies/bosses/cave/cave_boss_npc.h"
#include "enemies/bosses/cave/cave_boss_stalactite.h"
#include "enemies/bosses/cave/collider_follow_transform.h"
#include "enemies/bosses/forest/forest_boss_actions.h"
#include "enemies/bosses/forest/forest_boss_npc.h"
#include "enemies/bosses/frawg/frawg_actions.h"
#include "enemies/bosses/lava/lava_boss_actions.h"
#include "enemies/bosses/queen/register_queen_boss_types.h"
#include "enemies/bosses/slime/slime_boss_actions.h"
#include "enemies/bosses/slime/slime_boss_attack_detector.h"
#include "enemies/bosses/slime/slime_boss_spore_actions.h"
#include "enemies/bosses/swamp/swamp_boss_actions.h"
#include "enemies/bosses/swamp/swamp_boss_later_actions.h"
#include "enemies/bosses/swamp/swamp_boss_npcs.h"
#include "enemies/bosses/swamp/swamp_boss_path_actions.h"
#include "enemies/core/fsm_object_variables_parameter.h"
#include "enemies/core/npc.h"
#include "enemies/core/npc_character_controller_movement_controller.h"
#include "enemies/core/npc_markers.h"
#include "enemies/core/npc_parameters.h"
#include "enemies/core/npc_rigidbody_movement_controller.h"
#include "enemies/core/npc_stat_service.h"
#include "enemies/core/npc_with_parameters.h"
#include "enemies/core/roller_bug_npc.h"
#include "enemies/crawlers/new_wall_crawler_walk_action.h"
#include "enemies/crawlers/wall_crawler_walk_action.h"
#include "enemies/flyers/flower_pisky_actions.h"
#include "enemies/flyers/flower_pisky_with_waypoints.h"
#include "enemies/flyers/musty_bat_actions.h"
#include "enemies/flyers/nox_bubble.h"
#include "enemies/goboom/goboom_actions.h"
#include "enemies/homing/homey_movement_action.h"
#include "enemies/jumpers/fireball_npc.h"
#include "enemies/jumpers/jumping_npc.h"
#include "enemies/jumpers/slime_blobble_actions.h"
#include "enemies/jumpers/small_frawg_actions.h"
#include "enemies/olmuck/olmuck_actions.h"
#include "enemies/shooters/air_vent_enemy_blow_action.h"
#include "enemies/shooters/bombee_actions.h"
#include "enemies/shooters/fire_pillar_attack.h"
#include "enemies/shooters/muckshroom_attack_action.h"
#include "enemies/shooters/skel_guard_actions.h"
#include "enemies/stekelon/shield_stekelon_attack_detector.h"
#include "enemies/stekelon/stekelon_actions.h"
#include "enemies/walkers/beetle_actions.h"
#include "enemies/walkers/truffle_pig_actions.h"
#include "engine/core/reflect/type_registry.h"
#include "engine/fsm/action_types.h"

namespace game {

void RegisterEnemiesTypes(engine::TypeRegistry& registry) {
  // The enemy character and its subclasses.
  registry.AddComponent<Npc>("Npc");
  registry.AddComponent<NpcWithLeftRightParameter>("NpcWithLeftRightParameter");
  registry.AddComponent<NpcWithWaypoints>("NpcWithWaypoints");
  registry.AddComponent<RollerBugNpc>("RollerBugNpc");
  registry.AddComponent<LeftRightBoolParameter>("LeftRightBoolParameter");
  registry.AddComponent<DiagonalDirectionParameter>("DiagonalDirectionParameter");
  registry.AddEnum<DiagonalDirection>("NoxBubbleAction.Direction", {{"topRight", DiagonalDirection::topRight},
                                                                    {"topLeft", DiagonalDirection::topLeft},
                                                                    {"bottomRight", DiagonalDirection::bottomRight},
                                                                    {"bottomLeft", DiagonalDirection::bottomLeft},
                                                                    {"none", DiagonalDirection::none}});
  registry.AddComponent<NpcEvolvesQuib>("NpcEvolvesQuib");
  registry.AddComponent<NoBounce>("NoBounce");
  registry.AddComponent<NpcShowBoneInEditor>("NpcShowBoneInEditor");
  registry.AddComponent<NpcIdleAction>("NpcIdleAction");
  registry.AddComponent<QuibDetectTreasureAction>("QuibDetectTreasureAction");

  // The stat table.
  registry.AddComponent<NpcStatService>("NpcStatService");
  registry.AddComponent<NpcStatServiceRegistration>("NpcStatServiceRegistration");

  // The movement controllers.
  registry.AddComponent<NpcCharacterControllerMovementController>("NpcCharacterControllerMovementController");
  registry.AddComponent<NPCRigidbodyMovementController>("NPCRigidbodyMovementController");

  // The enemy actions of the state-machine library.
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
  registry.AddAction<GetHurtByQuibOnBoneTrigger>("GetHurtByQuibOnBoneTrigger").Sends({"getHit"});
  registry.AddAction<HurtQuibOnBoneTrigger>("HurtQuibOnBoneTrigger");
  registry.AddAction<NpcWaitAction>("NpcWaitAction");
  registry.AddAction<RandomAction>("RandomAction");
  registry.AddAction<IncrementIntValue>("IncrementIntValue");
  registry.AddAction<DecrementIntValue>("DecrementIntValue");
  registry.AddAction<WaitForParentInitAction>("WaitForParentInitAction");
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

  // Movement.
  registry.AddAction<MoveInFigure8Action>("MoveInFigure8Action");
  registry.AddAction<MoveRightAction>("MoveRightAction");
  registry.AddAction<NewMoveRightAction>("NewMoveRightAction");
  registry.AddAction<MoveRightWithSpeed>("MoveRightWithSpeed");
  registry.AddAction<MoveRightSineWaveAction>("MoveRightSineWaveAction");
  registry.AddAction<MoveByAction>("MoveByAction");
  registry.AddAction<NpcGoToFirstWaypointAction>("NpcGoToFirstWaypointAction");
  registry.AddAction<NpcGoToPositionAction>("NpcGoToPositionAction");
  registry.AddAction<NpcGoToTransformAction>("NpcGoToTransformAction");
  registry.AddAction<NpcGoToWorldPosition>("NpcGoToWorldPosition");
  registry.AddAction<NpcMoveTowardsQuib>("NpcMoveTowardsQuib");
  registry.AddAction<NpcSetVelocity>("NpcSetVelocity");
  registry.AddAction<NpcDecelerateAction>("NpcDecelerateAction");
  registry.AddAction<NpcGravityFallAction>("NpcGravityFallAction");
  registry.AddAction<ApplyNormalGravityAction>("ApplyNormalGravityAction");
  registry.AddAction<NpcTurnOnCollideAction>("NpcTurnOnCollideAction");

  // Facing and sensing. The ray actions share one direction type.
  registry.AddEnum<RayDirection>("QuibRaycastWithHeightAction.Direction", {{"up", RayDirection::up},
                                                                           {"down", RayDirection::down},
                                                                           {"left", RayDirection::left},
                                                                           {"right", RayDirection::right}});
  registry.AddEnum<RadiusCastDirection>("NpcQuibRadiusCastAction.Direction", {{"up", RadiusCastDirection::up},
                                                                              {"down", RadiusCastDirection::down},
                                                                              {"left", RadiusCastDirection::left},
                                                                              {"right", RadiusCastDirection::right},
                                                                              {"none", RadiusCastDirection::none}});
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

  // Shooting.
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
  registry.AddAction<ProjectileCrossAttackAction>("ProjectileCrossAttackAction");
  registry.AddAction<ProjectileXAttackAction>("ProjectileXAttackAction");

  // Spawning.
  registry.AddAction<NpcSpawnAction>("NpcSpawnAction");
  registry.AddAction<NpcRepeatingSpawnSceneObjectAction>("NpcRepeatingSpawnSceneObjectAction");
  registry.AddAction<NpcSpawnDoodadAction>("NpcSpawnDoodadAction");
  registry.AddAction<NpcSpawnSceneObjectAction>("NpcSpawnSceneObjectAction");
  registry.AddAction<SpawnDoodadAction>("SpawnDoodadAction");
  registry.AddAction<AttachTemplateAction>("AttachTemplateAction");

  // Walkers.
  registry.AddAction<BeetleBrowAction>("BeetleBrowAction");
  registry.AddAction<BeetleBrowMoveAction>("BeetleBrowMoveAction");
  registry.AddAction<NewBeetleBrowMoveAction>("NewBeetleBrowMoveAction");
  registry.AddAction<TrufflePigIdleAction>("TrufflePigIdleAction").Sends({"aggro"});
  registry.AddAction<TrufflePigWalkAction>("TrufflePigWalkAction")
      .Sends({"aggro", "nearQuib", "quibOtherDirection", "attackWall"});
  registry.AddAction<TrufflePigTurnAction>("TrufflePigTurnAction");
  registry.AddAction<TrufflePigAttackAction>("TrufflePigAttackAction");
  registry.AddAction<TrufflePigGetHitAction>("TrufflePigGetHitAction").Sends({"turnToQuib"});
  // Jumpers.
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
  registry.AddAction<SmallFrawgIdleAction>("SmallFrawgIdleAction").Sends({"falling"});
  registry.AddAction<SmallFrawgJumpAnticipationAction>("SmallFrawgJumpAnticipationAction");
  registry.AddAction<SmallFrawgJumpAction>("SmallFrawgJumpAction");
  registry.AddAction<SmallFrawgJumpApexAction>("SmallFrawgJumpApexAction");
  registry.AddAction<SmallFrawgFallAction>("SmallFrawgFallAction");
  registry.AddAction<SmallFrawgLandAction>("SmallFrawgLandAction").Sends({"falling"});
  registry.AddAction<SmallFrawgDeathAction>("SmallFrawgDeathAction");

  // The Olmuck.
  registry.AddAction<OlmuckWalkAction>("OlmuckWalkAction").Sends({"quibOn"});
  registry.AddAction<CheckForQuibOnPlatformAction>("CheckForQuibOnPlatformAction").Sends({"quibOn", "quibOff"});
  registry.AddAction<CheckForPixelQuibOnPlatformAction>("CheckForPixelQuibOnPlatformAction")
      .Sends({"pixelQuibOn", "pixelQuibOff"});
  registry.AddAction<OnOlmuckPushedAction>("OnOlmuckPushedAction");

  // Shooters and blowers.
  registry.AddAction<BombeeAttackAction>("BombeeAttackAction");
  registry.AddAction<BombeeIdleAction>("BombeeIdleAction");
  registry.AddAction<MuckshroomAttackAction>("MuckshroomAttackAction");
  registry.AddComponent<FirePillarAttack>("FirePillarAttack");
  registry.AddAction<SkelGuardCanSpawnFirePillarAction>("SkelGuardCanSpawnFirePillarAction");
  registry.AddAction<SkelGuardAttackAction>("SkelGuardAttackAction");
  registry.AddAction<AirVentEnemyBlowAction>("AirVentEnemyBlowAction");

  // Homing flyers.
  registry.AddAction<HomeyMovementAction>("HomeyMovementAction");
  registry.AddAction<GoboomWaitForPlayerAction>("GoboomWaitForPlayerAction");
  registry.AddAction<GoboomMovementAction>("GoboomMovementAction").Sends({"explode"});
  registry.AddAction<GoboomGetHitAction>("GoboomGetHitAction").Sends({"launch", "drop"});
  registry.AddAction<GoboomLaunchAction>("GoboomLaunchAction");
  registry.AddAction<GoboomExplodeAction>("GoboomExplodeAction");

  // The Stekelon.
  registry.AddComponent<ShieldStekelonAttackDetector>("ShieldStekelonAttackDetector");
  registry.AddAction<StekelonInitAction>("StekelonInitAction");
  registry.AddAction<StekelonWalkAction>("StekelonWalkAction");
  registry.AddAction<StekelonAttackAction>("StekelonAttackAction");

  // Wall crawlers.
  registry.AddAction<WallCrawlerWalkAction>("WallCrawlerWalkAction");
  registry.AddAction<NewWallCrawlerWalkAction>("NewWallCrawlerWalkAction");

  // Flyers.
  registry.AddComponent<FlowerPiskyWithWaypointsParameters>("FlowerPiskyWithWaypointsParameters");
  registry.AddComponent<FlowerPiskyWithWaypoints>("FlowerPiskyWithWaypoints");
  registry.AddComponent<NoxBubbleNpc>("NoxBubbleNpc");
  registry.AddAction<FlowerPiskyMovementAction>("FlowerPiskyMovementAction");
  registry.AddAction<FlowerPiskyGetHitAction>("FlowerPiskyGetHitAction");
  registry.AddAction<FlowerPiskyWithWaypointsInitAction>("FlowerPiskyWithWaypointsInitAction");
  registry.AddAction<FlowerPiskyUpdateWaypointAction>("FlowerPiskyUpdateWaypointAction");
  registry.AddAction<MustyBatInitAction>("MustyBatInitAction");
  registry.AddAction<MustyBatMovementAction>("MustyBatMovementAction");
  registry.AddAction<MustyBatDeathAction>("MustyBatDeathAction");
  registry.AddAction<NoxBubbleAction>("NoxBubbleAction");

  // The Frawg boss.
  registry.AddAction<FrawgIdleAction>("FrawgIdleAction");
  registry.AddAction<FrawgJumpAnticipationAction>("FrawgJumpAnticipationAction");
  registry.AddAction<FrawgJumpUpAction>("FrawgJumpUpAction");
  registry.AddAction<FrawgFallAction>("FrawgFallAction");
  registry.AddAction<FrawgLandAction>("FrawgLandAction").Sends({"doneJumping"});
  registry.AddAction<FrawgAttackAction>("FrawgAttackAction").Sends({"attackSuccess"});
  registry.AddAction<FrawgAttackSuccessAction>("FrawgAttackSuccessAction");
  registry.AddAction<FrawgAttackFailAction>("FrawgAttackFailAction");
  registry.AddAction<FrawgTongueAction>("FrawgTongueAction");
  registry.AddAction<FrawgStunAction>("FrawgStunAction");
  registry.AddAction<FrawgGetHitAction>("FrawgGetHitAction");
  registry.AddAction<FrawgDeathAction>("FrawgDeathAction");
  // The lava jumper.
  registry.AddComponent<FireballNpc>("FireballNpc");
  // The swamp boss, its three phases and the area that clears its way.
  registry.AddComponent<SwampBossPhase1Npc>("SwampBossPhase1Npc");
  registry.AddComponent<SwampBossPhase2ANpc>("SwampBossPhase2ANpc");
  registry.AddComponent<SwampBossPhase3Npc>("SwampBossPhase3Npc");
  registry.AddComponent<SwampBossNpcKiller>("SwampBossNpcKiller");
  registry.AddAction<SwampBossPhase1SpinClockwiseAction>("SwampBossPhase1SpinClockwiseAction");
  registry.AddAction<SwampBossPhase1SpinCounterClockwiseAction>("SwampBossPhase1SpinCounterClockwiseAction");
  registry.AddAction<SwampBossNormalModeMoveLeft>("SwampBossNormalModeMoveLeft");
  registry.AddAction<SwampBossNormalModeMoveRight>("SwampBossNormalModeMoveRight");
  registry.AddAction<SwampBossBeastModeMoveRight>("SwampBossBeastModeMoveRight");
  registry.AddAction<SpawmBossPhase1DidSpinClockwiseAction>("SpawmBossPhase1DidSpinClockwiseAction");
  registry.AddAction<DidSwampBossHitQuibAction>("DidSwampBossHitQuibAction");
  registry.AddAction<ResetSwampBossHitQuibAction>("ResetSwampBossHitQuibAction");
  registry.AddAction<SwampBossEyeTakeDamageAction>("SwampBossEyeTakeDamageAction");
  registry.AddAction<SwampBossIsEyeHealthCompareAction>("SwampBossIsEyeHealthCompareAction");
  registry.AddAction<SwampBossGetHitAction>("SwampBossGetHitAction");
  registry.AddAction<SwampBossStunnedAction>("SwampBossStunnedAction");
  registry.AddAction<SwampBossSetLocalYPositionAction>("SwampBossSetLocalYPositionAction");
  registry.AddAction<SwampBossGrowAction>("SwampBossGrowAction");
  registry.AddAction<SwampBossMoveLeft>("SwampBossMoveLeft");
  registry.AddAction<SwampBossMoveRight>("SwampBossMoveRight");
  registry.AddAction<SetSwampBossHitboxesAction>("SetSwampBossHitboxesAction");
  using Direction2B = SwampBossPhase2BMoveAction::Direction;
  registry.AddEnum<Direction2B>("SwampBossPhase2BMoveAction.Direction",
                                {{"up", Direction2B::up}, {"down", Direction2B::down}, {"left", Direction2B::left},
                                 {"right", Direction2B::right}, {"none", Direction2B::none}});
  registry.AddAction<SwampBossPhase2BMoveAction>("SwampBossPhase2BMoveAction");
  registry.AddAction<IsLastSwampBossPhase3Action>("IsLastSwampBossPhase3Action");
  // Room objects handed to a placed enemy's machine.
  registry.AddComponent<FsmObjectVariablesParameter>("FsmObjectVariablesParameter");
  // The cave boss.
  registry.AddEnum<CaveBossNpc::Corner>("CaveBossNpc.Corner", {{"topLeft", CaveBossNpc::Corner::topLeft},
                                                               {"topRight", CaveBossNpc::Corner::topRight},
                                                               {"bottomLeft", CaveBossNpc::Corner::bottomLeft},
                                                               {"bottomRight", CaveBossNpc::Corner::bottomRight},
                                                               {"none", CaveBossNpc::Corner::none}});
  registry.AddComponent<CaveBossNpc>("CaveBossNpc");
  registry.AddComponent<CaveBossMinionNpc>("CaveBossMinionNpc");
  registry.AddComponent<CaveBossStalactite>("CaveBossStalactite");
  registry.AddComponent<ColliderFollowTransform>("ColliderFollowTransform");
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
  // The slime boss and its spores.
  registry.AddAction<SlimeBossInitAction>("SlimeBossInitAction");
  registry.AddAction<SlimeBossIdleAction>("SlimeBossIdleAction").Sends({"fireSpores"});
  registry.AddAction<SlimeBossFireSporesAction>("SlimeBossFireSporesAction");
  registry.AddAction<SlimeBossVomitAction>("SlimeBossVomitAction");
  registry.AddAction<SlimeBossGetHitAction>("SlimeBossGetHitAction");
  registry.AddAction<SlimeBossSporeMovementAction>("SlimeBossSporeMovementAction");
  registry.AddAction<SlimeBossSporeDeathAction>("SlimeBossSporeDeathAction");
  registry.AddComponent<SlimeBossAttackDetector>("SlimeBossAttackDetector");
  registry.AddComponent<SlimeBossShieldBreakAction>("SlimeBossShieldBreakAction");
  // The forest boss and its minions.
  registry.AddComponent<ForestBossNpc>("ForestBossNpc");
  registry.AddComponent<ForestBossMinionNpc>("ForestBossMinionNpc");
  registry.AddAction<ForestBossDespawnAllEnemiesAction>("ForestBossDespawnAllEnemiesAction");
  registry.AddAction<DespawnAllBitBeastsAction>("DespawnAllBitBeastsAction");
  // The lava boss.
  registry.AddAction<CheckLavaBossPhaseAction>("CheckLavaBossPhaseAction");
  registry.AddAction<LavaBossMeteorAttackAction>("LavaBossMeteorAttackAction");
  registry.AddAction<LavaBossSpawnPushBlockAction>("LavaBossSpawnPushBlockAction");
  RegisterQueenBossTypes(registry);
}

}  // namespace game
