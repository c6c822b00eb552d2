#include "world/register_world_types.h"

#include "engine/core/reflect/type_registry.h"
#include "world/game_data_service.h"
#include "world/game_data_service_registration.h"
#include "world/gameplay_manager.h"
#include "world/gameplay_scene_presenter.h"
#include "world/gameplay_scene_view.h"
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
#include "world/scene/auto_rotate.h"
#include "world/scene/widescreen_viewport.h"
#include "world/story/dialogue_action.h"
#include "world/story/ghost_actions.h"
#include "world/story/dialogue_box.h"
#include "world/story/dialogue_database.h"
#include "world/story/facing_actions.h"
#include "world/story/dialogue_manager.h"
#include "world/story/portrait_selector.h"
#include "world/story/typewriter_sprite_text.h"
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

void RegisterWorldTypes(engine::TypeRegistry& registry) {
  registry.AddComponent<GameDataService>("GameDataService");
  registry.AddComponent<GameDataServiceRegistration>("GameDataServiceRegistration");
  registry.AddComponent<GameplayManager>("GameplayManager");
  registry.AddComponent<GameplayScenePresenter>("GameplayScenePresenter");
  registry.AddComponent<GameplaySceneView>("GameplaySceneView");

  // Level and villager tables
  registry.AddComponent<GameDataServiceContractRegistration>("GameDataServiceContractRegistration");
  registry.AddDataAsset<LevelDatabase>("LevelDatabase");
  registry.AddDataAsset<VillagerDatabase>("VillagerDatabase");
  registry.AddEnum<WorldType>("WorldType", {{"debug", WorldType::debug}, {"village", WorldType::village},
                                            {"forest", WorldType::forest}, {"swamp", WorldType::swamp},
                                            {"cave", WorldType::cave}, {"ice", WorldType::ice},
                                            {"lava", WorldType::lava}, {"castle", WorldType::castle}});

  // Level structure and rooms
  registry.AddComponent<PixelRoom>("PixelRoom");
  registry.AddComponent<Section>("Section");
  registry.AddComponent<Universe>("Universe");
  registry.AddComponent<World>("World");
  registry.AddComponent<Zone>("Zone");

  // Level progress, level records and key flags
  registry.AddComponent<LevelStatistics>("LevelStatistics");
  registry.AddComponent<LevelRecordLogger>("LevelRecordLogger");
  registry.AddEnum<KeyActionLengths>("KeyActionLengths", {{"Room", KeyActionLengths::Room},
                                                          {"Level", KeyActionLengths::Level},
                                                          {"Forever", KeyActionLengths::Forever}});
  registry.AddAction<SetKeyAction>("SetKeyAction");
  registry.AddAction<CheckKeyAction>("CheckKeyAction").Sends({"yes", "no"});

  // Follow camera and scene components
  registry.AddComponent<AutoRotate>("AutoRotate");
  registry.AddComponent<WidescreenViewport>("WidescreenViewport");
  registry.AddComponent<QuibCamera>("QuibCamera");

  // Dialogue
  registry.AddComponent<DialogueBox>("DialogueBox");
  registry.AddComponent<DialogueDatabase>("DialogueDatabase");
  registry.AddComponent<DialogueManager>("DialogueManager");
  registry.AddComponent<PortraitSelector>("PortraitSelector");
  registry.AddComponent<TypewriterSpriteText>("TypewriterSpriteText");

  // Templates the level scripts spawn
  registry.AddComponent<ScriptingTemplates>("ScriptingTemplates");

  // Room water, its surface strip and the Bruiser's shallow-water zone
  registry.AddComponent<BruiserQuibWater>("BruiserQuibWater");
  registry.AddComponent<Liquid>("Liquid");
  registry.AddComponent<RoomWater>("RoomWater");

  // Story actions of the level scripts
  registry.AddAction<CinematicQuibWalk>("CinematicQuibWalk");
  registry.AddAction<LevelRequirementAction>("LevelRequirementAction").Sends({"fail"});
  registry.AddAction<QuibGoToGround>("QuibGoToGround");
  registry.AddAction<RaiseQuibMaxLevel>("RaiseQuibMaxLevel");
  registry.AddAction<QuibControl>("QuibControl");
  registry.AddAction<QuibAnimAction>("QuibAnimAction");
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
  registry.AddAction<CinematicAction>("CinematicAction");
  registry.AddAction<GoToEndingCinematicAction>("GoToEndingCinematicAction");
  registry.AddAction<PauseAction>("PauseAction");
  registry.AddAction<MusicControlAction>("MusicControlAction");
  registry.AddAction<GuiAction>("GuiAction");
  registry.AddAction<FreezeQuibPosition>("FreezeQuibPosition");
  registry.AddAction<ItemQuantityCheck>("ItemQuantityCheck").Sends({"fail"});
  registry.AddAction<RepairedCheck>("RepairedCheck").Sends({"yes", "no"});
  registry.AddAction<RequireAllOnAction>("RequireAllOnAction").Sends({"yes", "no"});
  registry.AddAction<VillagerRescuedCheck>("VillagerRescuedCheck").Sends({"yes", "no"});
  registry.AddAction<HasAllUpgradesCheck>("HasAllUpgradesCheck").Sends({"yes", "no"});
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
  registry.AddAction<LevelQuib>("LevelQuib");
  registry.AddAction<UnlockAbilityAction>("UnlockAbilityAction");
  registry.AddAction<RepairBuildingAction>("RepairBuildingAction");
  registry.AddAction<YesNoAction>("YesNoAction").Sends({"yes", "no"});

  // The level-end tally
  registry.AddComponent<TallyManager>("TallyManager");
  registry.AddComponent<TallyCoins>("TallyCoins");
  registry.AddComponent<TallyVillagersPresenter>("TallyVillagersPresenter");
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
