#pragma once

#include "engine/core/scene/component.h"
#include "framework/services/auto_init_service.h"

namespace game {

/// The level and villager data of the game, reached through the service locator under its own class. Its
/// tables are set in the scene, so initialisation has nothing to do; the tables come with the level flow.
class GameDataService final : public engine::Component, public AutoInitService {
public:
  void InitService(ServiceLocator& serviceLocator) override;
};

}  // namespace game
