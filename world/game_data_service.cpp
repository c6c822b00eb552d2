#include "world/game_data_service.h"

namespace game {

void GameDataService::InitService(ServiceLocator& /*serviceLocator*/) {}

}  // namespace game
