#pragma once

#include "framework/services/generic_mb_service_registration.h"
#include "hero/i_game_data_service.h"
#include "world/game_data_service.h"

namespace game {

/// Offers the GameDataService on its object under its own class, with the group set in the scene.
class GameDataServiceRegistration final : public GenericMBServiceRegistration<GameDataService> {};

/// Offers the same GameDataService under the hero's contract, so the hero finds level start positions.
class GameDataServiceContractRegistration final : public GenericMBServiceRegistration<IGameDataService> {};

}  // namespace game
