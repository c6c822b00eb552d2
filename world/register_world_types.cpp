/*
 * Fills the type registry it is given with the world's components, data assets, enums and script
 * actions, pairing each C++ type with a text name. The calls are grouped by subject and keep
 * nothing here: the results go into the registry passed in. Some entries carry more than a name:
 * enums list their values by name, some actions declare event names through Sends, and a few
 * components expose methods by name through RegisterOperation. Each type is registered once, under
 * a name spelled just like the type.
 */
#include "world/register_world_types.h"

#include "engine/core/reflect/named_operations.h"
#include "engine/core/reflect/type_registry.h"
#include "world/game_data_service.h"
#include "world/game_data_service_registration.h"
#include "world/gameplay_manager.h"
#include "world/gameplay_scene_presenter.h"
#include "world/gameplay_scene_view.h"
#include "world/backgrounds/background_presenter.h"
#include "world/backgrounds/background_view.h"
#include "world/backgrounds/gameplay_backgrounds.h"
#include "world/camera/quib_camera.h"
#include "world/level/level_database.h"
#include "world/level/villager_database.h"
#include "world/level/world_type.h"
#include "world/progress/key_action_data.h"
#include "world/progress/level_record_logger.h"
#include "world/progress/level_statistics.h"
#include "world/progress/set_key_action.h"
#include "world/rooms/pixel_room.h"
#include "world/rooms/universe.h"
#include "world/rooms/world.h"
#include "world/rooms/zone.h"
#include "world/scene/animated_uvs.h"
#include "world/scene/auto_rotate.h"
#include "world/scene/auto_scale_utility.h"
#include "world/scene/autoplay_bone_animation.h"
#include "world/scene/bill_board.h"
#include "world/scene/blink.h"
#include "world/scene/combat_text.h"
#include "world/scene/empty_components.h"
#include "world/scene/force_z_rendering.h"
#include "world/scene/kill_editor_only.h"
#include "world/scene/ov_shake.h"
#include "world/scene/pan.h"
#include "world/scene/particle_groups.h"
#include "world/scene/particle_target.h"
#include "world/scene/remove_collider_action.h"
#include "world/scene/reparent.h"
#include "world/scene/rotate_with_velocity.h"
#include "world/scene/self_removing_switches.h"
#include "world/scene/set_scene_object_collision_within_camera_view.h"
#include "world/scene/sorting_layer.h"
#include "world/scene/swap_animation_material.h"
#include "world/scene/sword_loot.h"
#include "world/scene/translate_object.h"
#include "world/scene/two_scale_flipper.h"
#include "world/scene/update_holes_position.h"
#include "world/scene/widescreen_viewport.h"
#include "world/story/dialogue_action.h"
#include "world/story/ghost_actions.h"
#include "world/story/dialogue_box.h"
#include "world/story/dialogue_database.h"
#include "world/story/facing_actions.h"
#include "world/story/friend.h"
#include "world/story/dialogue_manager.h"
#include "world/story/portrait_selector.h"
#include "world/story/typewriter_sprite_text.h"
#include "world/story/anim_actions.h"
#include "world/story/camera_tweens.h"
#include "world/story/cinematic_quib_walk.h"
#include "world/story/level_requirement_action.h"
#include "world/story/quib_go_to_ground.h"
#include "world/story/raise_quib_max_level.h"
#include "world/story/scripting_templates.h"
#include "world/story/quib_anim_action.h"
#include "world/story/quib_control.h"
#include "world/story/story_changes.h"
#include "world/story/story_checks.h"
#include "world/story/story_flow_actions.h"
#include "world/story/story_waits.h"
#include "world/story/tally_actions.h"
#include "world/story/tally_coins.h"
#include "world/story/tally_identify_loot_action.h"
#include "world/story/tally_manager.h"
#include "world/story/tally_villagers_presenter.h"
#include "world/story/yes_no_action.h"
#include "world/water/bruiser_quib_water.h"
#include "world/water/liquid.h"
#include "world/water/room_water.h"

namespace game {

// The types come from the headers above, so a new type needs its include as well as a line here.
// The name is a plain string that the compiler does not compare with the type: renaming a class
// leaves its string as it was, and a misspelt one still compiles.
void RegisterWorldTypes(engine::TypeRegistry& registry) {
  registry.AddComponent<GameDataService>("GameDataService");
  // Not to be confused with GameDataServiceContractRegistration, registered with the tables below.
  // The two are separate components, and neither line stands in for the other.
  registry.AddComponent<GameDataServiceRegistration>("GameDataServiceRegistration");
  registry.AddComponent<GameplayManager>("GameplayManager");
  registry.AddComponent<GameplayScenePresenter>("GameplayScenePresenter");
  registry.AddComponent<GameplaySceneView>("GameplaySceneView");

  // Level and villager tables
  registry.AddComponent<GameDataServiceContractRegistration>("GameDataServiceContractRegistration");
  // The level and villager tables go in as data assets, while DialogueDatabase further down is
  // registered as a component despite its similar name. Check what kind of class a new table is
  // before copying one of these lines.
  registry.AddDataAsset<LevelDatabase>("LevelDatabase");
  registry.AddDataAsset<VillagerDatabase>("VillagerDatabase");
  // Each pair carries its own enumerator, so the order of the pairs does not set the values. The
  // names are in lower case like the enumerators, whereas those of KeyActionLengths are
  // capitalised. The compiler does not ask for an entry when WorldType gains a value, so one has
  // to be added by hand.
  registry.AddEnum<WorldType>("WorldType", {{"debug", WorldType::debug}, {"village", WorldType::village},
                                            {"forest", WorldType::forest}, {"swamp", WorldType::swamp},
                                            {"cave", WorldType::cave}, {"ice", WorldType::ice},
                                            {"lava", WorldType::lava}, {"castle", WorldType::castle}});

  // Level structure and rooms
  registry.AddComponent<PixelRoom>("PixelRoom");
  // PixelRoom works out where it belongs from the object tree and not from these components: its
  // section name is the name of its parent object, its zone name that of the object two levels up,
  // and its universe name that of the object four levels up. An extra object put between these
  // levels shifts the names.
  registry.AddComponent<Section>("Section");
  registry.AddComponent<Universe>("Universe");
  registry.AddComponent<World>("World");
  registry.AddComponent<Zone>("Zone");

  // Level progress, level records and key flags
  registry.AddComponent<LevelStatistics>("LevelStatistics");
  registry.AddComponent<LevelRecordLogger>("LevelRecordLogger");
  // These are the three lifetimes that SetKeyAction::OnEnter switches on, and its m_length field
  // has this type, with Level as the default. The switch has no default branch, so a lifetime
  // added here without a case there would finish the action and store no flag.
  registry.AddEnum<KeyActionLengths>("KeyActionLengths", {{"Room", KeyActionLengths::Room},
                                                          {"Level", KeyActionLengths::Level},
                                                          {"Forever", KeyActionLengths::Forever}});
  // No events are declared because SetKeyAction::OnEnter sends none; it stores the flag and
  // finishes.
  registry.AddAction<SetKeyAction>("SetKeyAction");
  // These are the two names CheckKeyAction::OnEnter passes to SendEvent, one of them on each
  // entry. Keep this list in step with that call: an answer added there has to be declared here
  // too.
  registry.AddAction<CheckKeyAction>("CheckKeyAction").Sends({"yes", "no"});

  // Follow camera and scene components
  registry.AddComponent<AutoRotate>("AutoRotate");
  registry.AddComponent<WidescreenViewport>("WidescreenViewport");
  registry.AddComponent<Blink>("Blink");
  registry.AddComponent<SwapAnimationMaterial>("SwapAnimationMaterial");
  registry.AddComponent<QuibCamera>("QuibCamera");
  registry.AddComponent<CombatText>("CombatText");
  registry.AddComponent<SwordLoot>("SwordLoot");
  registry.AddComponent<TranslateObject>("TranslateObject");
  registry.AddComponent<AnimatedUVs>("AnimatedUVs");
  // The class itself is named in lower case, and the registered name keeps that spelling.
  registry.AddComponent<pan>("pan");
  registry.AddComponent<AutoScaleUtility>("AutoScaleUtility");
  registry.AddComponent<ParticleTarget>("ParticleTarget");
  registry.AddComponent<MultiEffect>("MultiEffect");
  registry.AddComponent<ParticleSystemSystem>("ParticleSystemSystem");
  registry.AddComponent<PauseParticleSystem>("PauseParticleSystem");
  registry.AddComponent<ParticleRandomize>("ParticleRandomize");
  registry.AddComponent<UpdateHolesPosition>("UpdateHolesPosition");
  registry.AddComponent<RotateWithVelocity>("RotateWithVelocity");
  registry.AddComponent<DisableCameraMouseEvents>("DisableCameraMouseEvents");
  registry.AddComponent<DoNotDestroyOnLoad>("DoNotDestroyOnLoad");
  registry.AddComponent<AutoplayBoneAnimation>("AutoplayBoneAnimation");
  registry.AddComponent<BillBoard>("BillBoard");
  registry.AddComponent<ForceZRendering>("ForceZRendering");
  registry.AddComponent<KillEditorOnly>("KillEditorOnly");
  registry.AddComponent<Reparent>("Reparent");
  registry.AddComponent<ReparentAndFollow>("ReparentAndFollow");
  registry.AddComponent<SetSceneObjectCollisionWithinCameraView>("SetSceneObjectCollisionWithinCameraView");
  registry.AddComponent<SortingLayer>("SortingLayer");
  registry.AddComponent<OvShakePosition>("OvShakePosition");
  registry.AddComponent<OvShakeRotation>("OvShakeRotation");
  registry.AddComponent<TwoScaleFlipper>("TwoScaleFlipper");
  registry.AddComponent<IncrementRenderQueue>("IncrementRenderQueue");
  registry.AddComponent<TrackMouseMovement>("TrackMouseMovement");
  registry.AddComponent<CameraShake>("CameraShake");
  registry.AddComponent<AnimTrigger>("AnimTrigger");
  // The string follows the spelling of the class exactly. Changing one means changing the other,
  // along with whatever looks the type up by this name.
  registry.AddComponent<MovableBlockMetaDatra>("MovableBlockMetaDatra");
  registry.AddComponent<DisappearingTileMapManager>("DisappearingTileMapManager");
  registry.AddAction<RemoveColliderAction>("RemoveColliderAction");
  // An operation ties a text name to a member function of one type. The type is part of the call,
  // so Play and Stop can be used again for ParticleSystemSystem below and still mean different
  // functions. The member pointers bind these lines to the classes: removing or renaming
  // MultiEffect::Play stops the build here, while the string stays as it is until changed by hand.
  engine::RegisterOperation<MultiEffect>(registry, "Play", &MultiEffect::Play);
  engine::RegisterOperation<MultiEffect>(registry, "Stop", &MultiEffect::Stop);
  engine::RegisterOperation<ParticleSystemSystem>(registry, "Play", &ParticleSystemSystem::Play);
  engine::RegisterOperation<ParticleSystemSystem>(registry, "Stop", &ParticleSystemSystem::Stop);
  engine::RegisterOperation<AnimatedUVs>(registry, "Pause", &AnimatedUVs::Pause);
  engine::RegisterOperation<AnimatedUVs>(registry, "UnPause", &AnimatedUVs::UnPause);
  engine::RegisterOperation<AutoScaleUtility>(registry, "Scale", &AutoScaleUtility::Scale);

  // Zone backdrops behind the rooms
  registry.AddComponent<BackgroundPresenter>("BackgroundPresenter");
  registry.AddComponent<BackgroundView>("BackgroundView");
  registry.AddComponent<GameplayBackgrounds>("GameplayBackgrounds");

  // Dialogue
  registry.AddComponent<DialogueBox>("DialogueBox");
  registry.AddComponent<DialogueDatabase>("DialogueDatabase");
  registry.AddComponent<DialogueManager>("DialogueManager");
  registry.AddComponent<PortraitSelector>("PortraitSelector");
  registry.AddComponent<TypewriterSpriteText>("TypewriterSpriteText");

  // Templates the level scripts spawn
  registry.AddComponent<ScriptingTemplates>("ScriptingTemplates");
  registry.AddComponent<Friend>("Friend");

  // Room water, its surface strip and the Bruiser's shallow-water zone
  registry.AddComponent<BruiserQuibWater>("BruiserQuibWater");
  registry.AddComponent<Liquid>("Liquid");
  registry.AddComponent<RoomWater>("RoomWater");

  // Story actions of the level scripts
  registry.AddAction<CinematicQuibWalk>("CinematicQuibWalk");
  // Only a fail event is declared, as for ItemQuantityCheck further down, unlike the checks that
  // declare a yes and no pair. A script step that listens for yes from this action would be
  // waiting for a name it does not declare.
  registry.AddAction<LevelRequirementAction>("LevelRequirementAction").Sends({"fail"});
  registry.AddAction<QuibGoToGround>("QuibGoToGround");
  registry.AddAction<RaiseQuibMaxLevel>("RaiseQuibMaxLevel");
  registry.AddAction<QuibControl>("QuibControl");
  registry.AddAction<AnimAction>("AnimAction");
  registry.AddAction<QuibAnimAction>("QuibAnimAction");
  registry.AddAction<QuibQueueAnimAction>("QuibQueueAnimAction");
  registry.AddAction<PlacementAnimAction>("PlacementAnimAction");
  registry.AddAction<PlacementAnimFaceQuibAction>("PlacementAnimFaceQuibAction");
  registry.AddAction<FaceLeftRightAction>("FaceLeftRightAction");
  registry.AddAction<FaceQuibAction>("FaceQuibAction");
  registry.AddAction<DialogueAction>("DialogueAction");
  registry.AddAction<CreateAndShowGhost>("CreateAndShowGhost");
  registry.AddAction<GhostAppearAction>("GhostAppearAction");
  registry.AddAction<GhostDisappearAction>("GhostDisappearAction");
  registry.AddAction<CameraClamp>("CameraClamp");
  registry.AddAction<CameraFollow>("CameraFollow");
  registry.AddAction<ShakeCamera>("ShakeCamera");
  registry.AddAction<SetRoomShakeAction>("SetRoomShakeAction");
  registry.AddAction<CameraRelativeToPlayer>("CameraRelativeToPlayer");
  registry.AddAction<CameraRelativeTween>("CameraRelativeTween");
  registry.AddAction<CameraTweenToPlayer>("CameraTweenToPlayer");
  registry.AddAction<CameraPlayerViewportTween>("CameraPlayerViewportTween");
  registry.AddAction<CinematicAction>("CinematicAction");
  registry.AddAction<GoToEndingCinematicAction>("GoToEndingCinematicAction");
  registry.AddAction<PauseAction>("PauseAction");
  registry.AddAction<MusicControlAction>("MusicControlAction");
  registry.AddAction<GuiAction>("GuiAction");
  registry.AddAction<FreezeQuibPosition>("FreezeQuibPosition");
  registry.AddAction<ItemQuantityCheck>("ItemQuantityCheck").Sends({"fail"});
  // The same lower-case pair is declared by CheckKeyAction and YesNoAction, so one spelling serves
  // the two-way answers. A new check that can answer both ways should declare both words.
  registry.AddAction<RepairedCheck>("RepairedCheck").Sends({"yes", "no"});
  registry.AddAction<RequireAllOnAction>("RequireAllOnAction").Sends({"yes", "no"});
  registry.AddAction<VillagerRescuedCheck>("VillagerRescuedCheck").Sends({"yes", "no"});
  registry.AddAction<HasAllUpgradesCheck>("HasAllUpgradesCheck").Sends({"yes", "no"});
  // Declares no events here, unlike ItemQuantityCheck and RequireAllOnAction, whose names are
  // close to it.
  registry.AddAction<RequireItemAction>("RequireItemAction");
  registry.AddAction<GenericWaitAction>("GenericWaitAction");
  registry.AddAction<WaitForEnemyKills>("WaitForEnemyKills");
  registry.AddAction<WaitForEventAction>("WaitForEventAction");
  registry.AddAction<WaitForQuibDeath>("WaitForQuibDeath");
  registry.AddAction<WaitForQuibInit>("WaitForQuibInit");
  registry.AddAction<WaitForQuibLevel>("WaitForQuibLevel");
  registry.AddAction<WaitForRoomAction>("WaitForRoomAction");
  registry.AddAction<WaitToGetItem>("WaitToGetItem");
  registry.AddAction<EventIdAction>("EventIdAction");
  registry.AddAction<GiveItemAction>("GiveItemAction");
  registry.AddAction<InvisibleSaveAction>("InvisibleSaveAction");
  // The suffix Action is no guide to the kind of a type: LevelQuib, ShakeCamera and CameraFollow
  // are actions without it. The registering call decides, so CameraShake, added with AddComponent
  // above, is a component and ShakeCamera is not.
  registry.AddAction<LevelQuib>("LevelQuib");
  registry.AddAction<UnlockAbilityAction>("UnlockAbilityAction");
  registry.AddAction<RepairBuildingAction>("RepairBuildingAction");
  registry.AddAction<YesNoAction>("YesNoAction").Sends({"yes", "no"});

  // The level-end tally
  registry.AddComponent<TallyManager>("TallyManager");
  registry.AddComponent<TallyCoins>("TallyCoins");
  registry.AddComponent<TallyVillagersPresenter>("TallyVillagersPresenter");
  // The tally's actions follow its three components. DisableGuiAction is a type of its own beside
  // GuiAction in the story group, and so is WaitForButtonInputAction beside
  // WaitForButtonPressAction, so compare both halves of a line after copying one.
  registry.AddAction<StartTally>("StartTally");
  registry.AddAction<TallyDarkenScreen>("TallyDarkenScreen");
  registry.AddAction<TallyScreenFlash>("TallyScreenFlash");
  registry.AddAction<DisableGuiAction>("DisableGuiAction");
  registry.AddAction<TallyRescuedVillagers>("TallyRescuedVillagers");
  registry.AddAction<TallyIdentifyLootAction>("TallyIdentifyLootAction");
  registry.AddAction<CheckForPerfectAction>("CheckForPerfectAction");
  registry.AddAction<LockInRescuedVillagersAction>("LockInRescuedVillagersAction");
  registry.AddAction<WaitForButtonInputAction>("WaitForButtonInputAction");
  registry.AddAction<WaitForButtonPressAction>("WaitForButtonPressAction");
}

}  // namespace game
