#include "world/register_world_types.h"

#include "engine/core/reflect/type_registry.h"
#include "world/game_data_service.h"
#include "world/game_data_service_registration.h"
#include "world/gameplay_manager.h"
#include "world/gameplay_scene_presenter.h"

namespace game {

void RegisterWorldTypes(engine::TypeRegistry& registry) {
  registry.AddComponent<GameDataService>("GameDataService");
  registry.AddComponent<GameDataServiceRegistration>("GameDataServiceRegistration");
  registry.AddComponent<GameplayManager>("GameplayManager");
  registry.AddComponent<GameplayScenePresenter>("GameplayScenePresenter");
}

}  // namespace game
