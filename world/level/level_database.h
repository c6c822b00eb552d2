#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/resources/data_asset.h"
#include "world/level/level_data.h"
#include "world/level/unique_row_index.h"

namespace game {

/// The level table, data/assets/levels.json: every level of the game in authored order. Titles are unique
/// keys: when the table is first used, a row repeating an earlier title is refused with an error naming
/// the file and the title, and the first row is kept, so the title lookup and the list searches agree.
class LevelDatabase final : public engine::DataAsset {
public:
  void Fields(engine::FieldSink& f);

  /// The row with this title; null for an empty or unknown title.
  const LevelData* GetLevelData(std::string_view title);
  /// The first row in list order of this world and number; null when there is none.
  const LevelData* GetLevelData(WorldType world, int level);
  /// A copy of every row in list order.
  std::vector<LevelData> GetAllLevelData();
  /// Puts the rows in the table's order (LevelData::CompareTo); stable for equal rows.
  void Sort();

  std::vector<LevelData> m_levelData;

private:
  void BuildCache();
  void IndexRows();

  RowIndex m_levelDataCache;   // title → index into m_levelData
  bool m_cacheBuilt = false;
};

}  // namespace game
