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
#include "world/rooms/pixel_room.h"
#include "world/rooms/universe.h"
#include "world/rooms/world.h"
#include "world/rooms/zone.h"
#include "world/scene/auto_rotate.h"
#include "world/scene/widescreen_viewport.h"
#include "world/story/level_requirement_action.h"
#include "world/story/raise_quib_max_level.h"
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

  // Follow camera and scene components
  registry.AddComponent<AutoRotate>("AutoRotate");
  registry.AddComponent<WidescreenViewport>("WidescreenViewport");
  registry.AddComponent<QuibCamera>("QuibCamera");

  // Room water, its surface strip and the Bruiser's shallow-water zone
  registry.AddComponent<BruiserQuibWater>("BruiserQuibWater");
  registry.AddComponent<Liquid>("Liquid");
  registry.AddComponent<RoomWater>("RoomWater");

  // Story actions of the level scripts
  registry.AddAction<LevelRequirementAction>("LevelRequirementAction").Sends({"fail"});
  registry.AddAction<RaiseQuibMaxLevel>("RaiseQuibMaxLevel");
}

}  // namespace game
