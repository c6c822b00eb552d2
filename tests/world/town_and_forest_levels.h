#pragma once

// The game-data service with the two levels the town rules are tested on: "Town" (a village) and the
// forest level.

#include <memory>
#include <utility>

#include "engine/core/resources/asset_ref.h"
#include "engine/core/scene/scene_object.h"
#include "framework/services/service_locator.h"
#include "world/game_data_service.h"
#include "world/game_data_service_registration.h"
#include "world/level/level_data.h"
#include "world/level/level_database.h"

namespace game::test {

/// A GameDataService on a new object named `name`, its table holding "Town" and "Forest 1-1", registered
/// with `locator`.
inline GameDataService& AddTownAndForestLevels(ServiceLocator& locator, const char* name = "GameDataService") {
  engine::SceneObject& data = engine::SceneObject::Create(name);
  GameDataService& service = data.AddComponent<GameDataService>();
  auto table = std::make_shared<LevelDatabase>();
  for (const auto& [title, world] : {std::pair{"Town", WorldType::village}, std::pair{"Forest 1-1", WorldType::forest}}) {
    LevelData row;
    row.m_title = title;
    row.m_world = world;
    table->m_levelData.push_back(row);
  }
  service.m_levelDatabase = engine::AssetRef<LevelDatabase>(table);
  locator.RegisterService<GameDataService>(data.AddComponent<GameDataServiceRegistration>());
  return service;
}

}  // namespace game::test
