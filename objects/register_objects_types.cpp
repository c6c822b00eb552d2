#include "objects/register_objects_types.h"

#include "engine/core/reflect/type_registry.h"
#include "objects/hazards/spikes.h"
#include "objects/logic/fsm_doodad.h"
#include "objects/logic/fsm_trigger_doodad.h"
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
#include "objects/pickups/checkpoint.h"
#include "objects/pickups/warp_point.h"
#include "objects/platforms/doodad_move_action.h"
#include "objects/platforms/moving_platform.h"
#include "objects/platforms/moving_platform_actions.h"
#include "objects/platforms/moving_platform_mover.h"
#include "objects/platforms/moving_platform_parameters.h"
#include "objects/platforms/moving_platform_self_runner.h"
#include "objects/platforms/push_block.h"
#include "objects/pickups/talk_activate_doodad.h"
#include "objects/pickups/talk_trigger_doodad.h"

namespace game {

void RegisterObjectsTypes(engine::TypeRegistry& registry) {
  // Level-object placement
  registry.AddComponent<DoodadPlacement>("DoodadPlacement");
  registry.AddComponent<DoodadPlacementManager>("DoodadPlacementManager");
  registry.AddComponent<InvisibleWall>("InvisibleWall");
  registry.AddComponent<LineGizmo>("LineGizmo");
  registry.AddComponent<OnEventTriggerTemplatePlacement>("OnEventTriggerTemplatePlacement");
  registry.AddComponent<SnapToGrid>("SnapToGrid");
  registry.AddComponent<StaticDoodad>("StaticDoodad");
  registry.AddComponent<TemplatePlacement>("TemplatePlacement");

  // Hazards
  registry.AddComponent<Spikes>("Spikes");

  // Pickups and checkpoints
  registry.AddComponent<Checkpoint>("Checkpoint");
  registry.AddComponent<WarpPoint>("WarpPoint");

  // Blocks the hero moves
  registry.AddComponent<PushBlock>("PushBlock");

  // Platforms that carry the hero, and what reports their moves
  registry.AddComponent<MovingPlatform>("MovingPlatform");
  registry.AddComponent<MovingPlatformMover>("MovingPlatformMover");
  registry.AddComponent<MovingPlatformSelfRunner>("MovingPlatformSelfRunner");
  registry.AddComponent<MovingPlatformParameters>("MovingPlatformParameters");
  registry.AddAction<MovingPlatformInitAction>("MovingPlatformInitAction");
  registry.AddAction<MovingPlatformMoveAction>("MovingPlatformMoveAction");
  registry.AddAction<MovingPlatformPauseAction>("MovingPlatformPauseAction");
  registry.AddAction<DoodadMoveAction>("DoodadMoveAction");

  // Paths
  registry.AddComponent<WaypointManager>("WaypointManager");
  registry.AddComponent<WaypointParameter>("WaypointParameter");
  registry.AddComponent<MovableBlockSfx>("MovableBlockSfx");
  registry.AddComponent<MovableBlock>("MovableBlock");
  registry.AddComponent<MovableBlockNoTilemapCollider>("MovableBlockNoTilemapCollider");
  registry.AddComponent<MovableBlockManager>("MovableBlockManager");
  registry.AddEnum<WaypointWrapMode>("WaypointWrapMode", {{"once", WaypointWrapMode::once},
                                                          {"pingPong", WaypointWrapMode::pingPong},
                                                          {"loop", WaypointWrapMode::loop},
                                                          {"instaWarp", WaypointWrapMode::instaWarp}});
  registry.AddEnum<DoodadMoveAction::Direction>("DoodadMoveAction.Direction", {{"left", DoodadMoveAction::Direction::left},
                                                                                 {"right", DoodadMoveAction::Direction::right}});

  // Level logic: switches, gates, triggers and receivers of ids
  registry.AddComponent<FsmDoodad>("FsmDoodad");
  registry.AddComponent<FsmTriggerDoodad>("FsmTriggerDoodad");

  // Talking characters
  registry.AddComponent<TalkActivateDoodad>("TalkActivateDoodad");
  registry.AddComponent<TalkTriggerDoodad>("TalkTriggerDoodad");
}

}  // namespace game
