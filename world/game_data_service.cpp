/*
 * Answers a level title with the hero's start position or facing by finding the title's row in the
 * level table. Both lookups give an empty optional when the scene set no table or the table has no
 * such row.
 */
#include "world/game_data_service.h"

#include "engine/core/reflect/asset_field_kind.h"
#include "engine/core/reflect/field_sink.h"

namespace game {

void GameDataService::Fields(engine::FieldSink& f) {
  f.Add("m_levelDatabase", m_levelDatabase);
  f.Add("m_villagerDatabase", m_villagerDatabase);
}

void GameDataService::InitService(ServiceLocator& /*serviceLocator*/) {}

std::optional<engine::Vec2> GameDataService::StartPositionOfLevel(std::string_view levelTitle) const {
  LevelDatabase* table = levelDatabase();
  if (table == nullptr) return std::nullopt;
  const LevelData* row = table->GetLevelData(levelTitle);
  if (row == nullptr) return std::nullopt;
  return row->startPosition();
}

std::optional<bool> GameDataService::StartFacingLeftOfLevel(std::string_view levelTitle) const {
  LevelDatabase* table = levelDatabase();
  if (table == nullptr) return std::nullopt;
  const LevelData* row = table->GetLevelData(levelTitle);
  if (row == nullptr) return std::nullopt;
  // A false returned here is a real answer, distinct from the empty optional of a missing row.
  return row->startFacingLeft;
}

}  // namespace game
