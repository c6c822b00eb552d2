#pragma once

// The game-data service with the two levels the town rules are tested on: "Town" (a village) and the
// forest level.

#include <initializer_list>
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

/// One row of a test level table.
struct LevelRow {
  const char* title;
  WorldType world;
  int level = 1;
};

/// A GameDataService on a new object named `name`, its table holding `rows`, registered with `locator`.
inline GameDataService& AddLevels(ServiceLocator& locator, std::initializer_list<LevelRow> rows,
                                  const char* name = "GameDataService") {
  engine::SceneObject& data = engine::SceneObject::Create(name);
  GameDataService& service = data.AddComponent<GameDataService>();
  auto table = std::make_shared<LevelDatabase>();
  for (const LevelRow& r : rows) {
    LevelData row;
    row.m_title = r.title;
    row.m_world = r.world;
    row.m_level = r.level;
    table->m_levelData.push_back(row);
  }
  service.m_levelDatabase = engine::AssetRef<LevelDatabase>(table);
  locator.RegisterService<GameDataService>(data.AddComponent<GameDataServiceRegistration>());
  return service;
}

/// A GameDataService on a new object named `name`, its table holding "Town" and "Forest 1-1", registered
/// with `locator`.
inline GameDataService& AddTownAndForestLevels(ServiceLocator& locator, const char* name = "GameDataService") {
  return AddLevels(locator, {{"Town", WorldType::village}, {"Forest 1-1", WorldType::forest}}, name);
}

}  // namespace game::test
