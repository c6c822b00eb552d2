#pragma once

#include "engine/core/resources/asset_ref.h"
#include "engine/core/scene/component.h"
#include "framework/services/auto_init_service.h"
#include "hero/i_game_data_service.h"
#include "world/level/level_database.h"
#include "world/level/villager_database.h"

namespace game {

/// The level and villager tables of the game, reached through the service locator under its own class
/// (and under IGameDataService by the hero). The tables are set in the boot scene, so initialisation has
/// nothing to do.
class GameDataService final : public engine::Component, public AutoInitService, public IGameDataService {
public:
  void Fields(engine::FieldSink& f);
  void InitService(ServiceLocator& serviceLocator) override;

  /// Null when the scene sets no table.
  LevelDatabase* levelDatabase() const { return m_levelDatabase.Get(); }
  VillagerDatabase* villagerDatabase() const { return m_villagerDatabase.Get(); }

  std::optional<engine::Vec2> StartPositionOfLevel(std::string_view levelTitle) const override;
  std::optional<bool> StartFacingLeftOfLevel(std::string_view levelTitle) const override;

  engine::AssetRef<LevelDatabase> m_levelDatabase;
  engine::AssetRef<VillagerDatabase> m_villagerDatabase;
};

}  // namespace game
