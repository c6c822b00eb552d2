/*
 * Fills the type registry with level-object types: components, actions and enums, each filed under
 * a string name. The template argument fixes the C++ type at compile time, which is why the
 * headers of the concrete classes are included here. The string is a separate literal: for
 * components and actions it repeats the class name, and it does not follow when a class is
 * renamed. The function is one straight run of calls on the registry it is given, with no branch
 * and no state of its own, so a type is registered here only if it has its own line.
 */
#include "objects/register_objects_types.h"

#include "engine/core/reflect/type_registry.h"
#include "objects/blocks/crumbling_platform.h"
#include "objects/blocks/flip_platform.h"
#include "objects/blocks/flip_platform_parameter.h"
#include "objects/blocks/jump_pad.h"
#include "objects/breakables/bush.h"
#include "objects/breakables/smash_block.h"
#include "objects/breakables/vines.h"
#include "objects/hazards/death_doodad.h"
#include "objects/hazards/devolution_doodad.h"
#include "objects/hazards/falling_meteor.h"
#include "objects/hazards/falling_spike.h"
#include "objects/hazards/mud.h"
#include "objects/hazards/spikes.h"
#include "objects/hazards/spikes_timed.h"
#include "objects/hazards/spikes_timed_parameters.h"
#include "objects/logic/anim_on_event_doodad.h"
#include "objects/logic/boss_door.h"
#include "objects/logic/event_trigger.h"
#include "objects/logic/fsm_doodad.h"
#include "objects/logic/fsm_trigger_doodad.h"
#include "objects/logic/pressure_plate.h"
#include "objects/logic/require_on_events_doodad.h"
#include "objects/logic/timed_on_off_parameter.h"
#include "objects/logic/toggle_plate.h"
#include "objects/liquids/lava.h"
#include "objects/liquids/lava_pillar.h"
#include "objects/liquids/water_ball.h"
#include "objects/placement/doodad_placement.h"
#include "objects/placement/doodad_placement_manager.h"
#include "objects/placement/on_event_trigger_template_placement.h"
#include "objects/placement/snap_to_grid.h"
#include "objects/placement/static_doodad.h"
#include "objects/placement/template_placement.h"
#include "objects/paths/movable_block.h"
#include "objects/paths/movable_block_sfx.h"
#include "objects/paths/waypoint_manager.h"
#include "objects/paths/waypoint_parameter.h"
#include "objects/pickups/cheat_doodad.h"
#include "objects/pickups/checkpoint.h"
#include "objects/pickups/heart_piece.h"
#include "objects/pickups/sign_post.h"
#include "objects/pickups/teleporter.h"
#include "objects/pickups/transform_parameter.h"
#include "objects/pickups/treasure_chest.h"
#include "objects/pickups/warp_point.h"
#include "objects/platforms/doodad_move_action.h"
#include "objects/platforms/moving_platform.h"
#include "objects/platforms/moving_platform_actions.h"
#include "objects/platforms/moving_platform_mover.h"
#include "objects/platforms/moving_platform_parameters.h"
#include "objects/platforms/moving_platform_self_runner.h"
#include "objects/platforms/push_block.h"
#include "objects/tiles/dark_remover.h"
#include "objects/tiles/darkness_manager.h"
#include "objects/tiles/disappearing_tile_map.h"
#include "objects/tiles/hide_tile_layer_on_event.h"
#include "objects/tiles/jump_through_tile.h"
#include "objects/tiles/weighted_tilemap.h"
#include "objects/pickups/talk_activate_doodad.h"
#include "objects/pickups/talk_trigger_doodad.h"
#include "objects/villagers/found_villager.h"
#include "objects/villagers/gate_guard.h"
#include "objects/villagers/ghost.h"
#include "objects/villagers/interactive_animation_doodad.h"
#include "objects/villagers/lost_villager.h"
#include "objects/villagers/repairable_building.h"
#include "objects/villagers/repairable_building_parameter.h"
#include "objects/villagers/villager_parameters.h"
#include "objects/spawners/npc_shooter.h"
#include "objects/spawners/npc_template_parameter.h"
#include "objects/spawners/scene_object_spawner_doodad.h"
#include "objects/spawners/spawner_doodad.h"
#include "objects/spawners/straight_shooter.h"
#include "objects/vents/horizontal_steam_vent.h"
#include "objects/vents/rotatable_steam.h"
#include "objects/vents/steam_vent.h"
#include "objects/vents/underwater_bubble_vent.h"
#include "objects/vents/underwater_bubbles.h"
#include "objects/vents/vertical_steam.h"
#include "objects/vents/vertical_steam_vent.h"

namespace game {

// A new type needs its header above and a line in the fitting group: AddComponent for a component,
// AddAction for an action, AddEnum with its name and value pairs for an enum. The group headings
// are for readers only and do not reach the registry.
void RegisterObjectsTypes(engine::TypeRegistry& registry) {
  // Level-object placement
  registry.AddComponent<DoodadPlacement>("DoodadPlacement");
  registry.AddComponent<DoodadPlacementManager>("DoodadPlacementManager");
  // InvisibleWall and LineGizmo have no include named after them; their declarations arrive
  // through another header in the list, so removing an include that looks unused can break these
  // lines.
  registry.AddComponent<InvisibleWall>("InvisibleWall");
  registry.AddComponent<LineGizmo>("LineGizmo");
  registry.AddComponent<OnEventTriggerTemplatePlacement>("OnEventTriggerTemplatePlacement");
  registry.AddComponent<SnapToGrid>("SnapToGrid");
  registry.AddComponent<StaticDoodad>("StaticDoodad");
  registry.AddComponent<TemplatePlacement>("TemplatePlacement");

  // Hazards
  registry.AddComponent<Spikes>("Spikes");
  registry.AddComponent<SpikesTimed>("SpikesTimed");
  // Parameter classes are components in their own right, so they need an entry beside the object
  // they configure.
  registry.AddComponent<SpikesTimedParameters>("SpikesTimedParameters");
  registry.AddComponent<DeathDoodad>("DeathDoodad");
  registry.AddComponent<DevolutionDoodad>("DevolutionDoodad");
  registry.AddComponent<Mud>("Mud");
  registry.AddComponent<FallingMeteor>("FallingMeteor");
  registry.AddComponent<FallingSpike>("FallingSpike");

  // What the hero breaks with his hits and his blast
  registry.AddComponent<SmashBlock>("SmashBlock");
  // DevoBlock is another type whose declaration comes in through a header with a different name.
  registry.AddComponent<DevoBlock>("DevoBlock");
  registry.AddComponent<Bush>("Bush");
  // The two vine directions are separate types under separate names; there is no entry for a plain
  // "Vines".
  registry.AddComponent<HorizontalVines>("HorizontalVines");
  registry.AddComponent<VerticalVines>("VerticalVines");

  // Pickups and checkpoints
  registry.AddComponent<Checkpoint>("Checkpoint");
  registry.AddComponent<WarpPoint>("WarpPoint");
  registry.AddComponent<HeartPiece>("HeartPiece");
  registry.AddComponent<TreasureChest>("TreasureChest");
  // Registered as a component like its neighbours, although it carries parameters and is not
  // itself something to pick up.
  registry.AddComponent<TransformParameter>("TransformParameter");
  registry.AddComponent<Teleporter>("Teleporter");
  registry.AddComponent<SignPost>("SignPost");
  registry.AddComponent<CheatDoodad>("CheatDoodad");

  // Blocks the hero moves
  registry.AddComponent<PushBlock>("PushBlock");
  registry.AddComponent<CrumblingPlatform>("CrumblingPlatform");
  registry.AddComponent<FlipPlatform>("FlipPlatform");
  // The platform's parameter has its own header and its own entry; registering FlipPlatform does
  // not name it.
  registry.AddComponent<FlipPlatformParameter>("FlipPlatformParameter");
  registry.AddComponent<JumpPad>("JumpPad");

  // Tiles that sink, let the hero through, hide secrets or open; the dark and its lights
  registry.AddComponent<WeightedTilemap>("WeightedTilemap");
  registry.AddComponent<JumpThroughTile>("JumpThroughTile");
  // The capital M in "TileMap" differs from "WeightedTilemap" above; each string follows the
  // spelling of its class, so keep the difference.
  registry.AddComponent<DisappearingTileMap>("DisappearingTileMap");
  registry.AddComponent<HideTileLayerOnEvent>("HideTileLayerOnEvent");
  registry.AddComponent<DarknessManager>("DarknessManager");
  registry.AddComponent<DarkRemover>("DarkRemover");

  // Platforms that carry the hero, and what reports their moves
  registry.AddComponent<MovingPlatform>("MovingPlatform");
  registry.AddComponent<MovingPlatformMover>("MovingPlatformMover");
  // This component removes itself when its object has no MovingPlatform, so the two are used as a
  // pair and both need an entry.
  registry.AddComponent<MovingPlatformSelfRunner>("MovingPlatformSelfRunner");
  registry.AddComponent<MovingPlatformParameters>("MovingPlatformParameters");
  // Actions go through AddAction and not AddComponent, so the registry takes them as another kind
  // of type. The call has to match the class when a line is added or moved.
  registry.AddAction<MovingPlatformInitAction>("MovingPlatformInitAction");
  registry.AddAction<MovingPlatformMoveAction>("MovingPlatformMoveAction");
  registry.AddAction<MovingPlatformPauseAction>("MovingPlatformPauseAction");
  // This class also owns the Direction enum, which is registered separately further down.
  registry.AddAction<DoodadMoveAction>("DoodadMoveAction");

  // Paths
  registry.AddComponent<WaypointManager>("WaypointManager");
  registry.AddComponent<WaypointParameter>("WaypointParameter");
  registry.AddComponent<MovableBlockSfx>("MovableBlockSfx");
  registry.AddComponent<MovableBlock>("MovableBlock");
  // This variant and MovableBlockManager have no include of their own name either and depend on
  // the other headers.
  registry.AddComponent<MovableBlockNoTilemapCollider>("MovableBlockNoTilemapCollider");
  registry.AddComponent<MovableBlockManager>("MovableBlockManager");
  // Each pair ties a text to an enumerator, so "pingPong" gives WaypointWrapMode::pingPong
  // whatever number that has. Reordering the enum is therefore harmless to this table, but a new
  // enumerator needs a new pair, and the compiler will not ask for it.
  registry.AddEnum<WaypointWrapMode>("WaypointWrapMode", {{"once", WaypointWrapMode::once},
                                                          {"pingPong", WaypointWrapMode::pingPong},
                                                          {"loop", WaypointWrapMode::loop},
                                                          {"instaWarp", WaypointWrapMode::instaWarp}});
  // The enum is nested, so its registered name joins owner and enum with a dot where C++ writes
  // two colons. The plain name "Direction" would not tell whose enum it is.
  registry.AddEnum<DoodadMoveAction::Direction>("DoodadMoveAction.Direction", {{"left", DoodadMoveAction::Direction::left},
                                                                                 {"right", DoodadMoveAction::Direction::right}});

  // Level logic: switches, gates, triggers and receivers of ids
  registry.AddComponent<AnimOnEventDoodad>("AnimOnEventDoodad");
  registry.AddComponent<BossDoor>("BossDoor");
  registry.AddComponent<EventTrigger>("EventTrigger");
  registry.AddComponent<FsmDoodad>("FsmDoodad");
  registry.AddComponent<FsmTriggerDoodad>("FsmTriggerDoodad");
  registry.AddComponent<PressurePlate>("PressurePlate");
  registry.AddComponent<RequireOnEventsDoodad>("RequireOnEventsDoodad");
  // The parameter is registered apart from the object it belongs to, and its declaration has no
  // include of its own name.
  registry.AddComponent<RequireOnEventsDoodadParameter>("RequireOnEventsDoodadParameter");
  registry.AddComponent<TimedOnOffParameter>("TimedOnOffParameter");
  registry.AddComponent<TogglePlate>("TogglePlate");
  // These texts start with capitals because they copy the enumerators, unlike the wrap modes and
  // directions above. Both plate positions and the shared "Down" need a pair.
  registry.AddEnum<TogglePlate::State>("TogglePlate.State", {{"AUp", TogglePlate::State::AUp},
                                                             {"BUp", TogglePlate::State::BUp},
                                                             {"Down", TogglePlate::State::Down}});

  // Shooters and spawners
  registry.AddComponent<NpcEvolvesQuibParameter>("NpcEvolvesQuibParameter");
  // A shooter hands its own placement components to the enemy it fires, so the parameter types of
  // such enemies have to be registered as well as the shooter.
  registry.AddComponent<NpcShooter>("NpcShooter");
  // This class and NpcEvolvesQuibParameter are declared in the same header, yet each is filed
  // under its own name.
  registry.AddComponent<NpcTemplateParameter>("NpcTemplateParameter");
  registry.AddComponent<SceneObjectSpawnerDoodad>("SceneObjectSpawnerDoodad");
  registry.AddComponent<SpawnerDoodad>("SpawnerDoodad");
  registry.AddComponent<StraightShooter>("StraightShooter");

  // Talking characters
  registry.AddComponent<TalkActivateDoodad>("TalkActivateDoodad");
  // Both talk types are included from the pickups folder; the groups here follow the role in the
  // game, not the folder.
  registry.AddComponent<TalkTriggerDoodad>("TalkTriggerDoodad");

  // Villagers, the town and the story's ghost
  registry.AddComponent<TextParameter>("TextParameter");
  // LostVillagerParameter and TextParameter have no include of their own name; LostVillager itself
  // has one.
  registry.AddComponent<LostVillagerParameter>("LostVillagerParameter");
  registry.AddComponent<LostVillager>("LostVillager");
  registry.AddComponent<FoundVillager>("FoundVillager");
  registry.AddComponent<InteractiveAnimationDoodad>("InteractiveAnimationDoodad");
  registry.AddComponent<GateGuard>("GateGuard");
  registry.AddComponent<Ghost>("Ghost");
  registry.AddComponent<RepairableBuilding>("RepairableBuilding");
  // Like the other parameter components, this one is listed next to its user but registered
  // independently.
  registry.AddComponent<RepairableBuildingParameter>("RepairableBuildingParameter");
  // Lava and what hardens it
  registry.AddComponent<Lava>("Lava");
  registry.AddComponent<LavaPillar>("LavaPillar");
  registry.AddComponent<WaterBall>("WaterBall");

  // Steam and bubble columns, and the vents that blow them
  registry.AddComponent<RotatableSteam>("RotatableSteam");
  // "UnderwaterBubbles" and "UnderwaterBubbleVent" differ by a few letters but name two types, the
  // column and its vent, so take care when copying either string.
  registry.AddComponent<UnderwaterBubbles>("UnderwaterBubbles");
  registry.AddComponent<VerticalSteam>("VerticalSteam");
  registry.AddComponent<HorizontalSteamVent>("HorizontalSteamVent");
  registry.AddComponent<UnderwaterBubbleVent>("UnderwaterBubbleVent");
  registry.AddComponent<VerticalSteamVent>("VerticalSteamVent");
  // SteamVent has its own entry beside the horizontal and vertical vents; its name is a full name
  // here and not a prefix that covers them.
  registry.AddComponent<SteamVent>("SteamVent");
}

}  // namespace game
