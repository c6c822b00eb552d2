#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/resources/data_asset.h"
#include "world/level/unique_row_index.h"
#include "world/level/villager_data.h"

namespace game {

/// The villager table, data/assets/villagers.json. Ids are unique keys: when the table is first used, a
/// row repeating an earlier id is refused with an error naming the file and the id, the first kept.
class VillagerDatabase final : public engine::DataAsset {
public:
  void Fields(engine::FieldSink& f);

  /// The villager with this id through the id map (the name is the one the levels' villagers call);
  /// null with a warning for an empty or unknown id.
  const VillagerData* GetLevelData(std::string_view id);
  /// The same answer and warning as GetLevelData.
  const VillagerData* GetVillagerData(std::string_view id);
  /// A copy of every row in list order.
  std::vector<VillagerData> GetAllVillagerData();

  std::vector<VillagerData> m_villagerData;

  static constexpr std::string_view MISSING_WARNING =
      "The villager data you are looking for does not exist. Make sure you configured VillagerDatabase asset "
      "correctly.";

private:
  void BuildCache();

  RowIndex m_villagerDataCache;   // id → index into m_villagerData
  bool m_cacheBuilt = false;
};

}  // namespace game
