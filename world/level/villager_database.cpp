#include "world/level/villager_database.h"

#include "engine/core/log/log.h"
#include "engine/core/reflect/field_sink.h"

namespace game {

void VillagerDatabase::Fields(engine::FieldSink& f) { f.Add("m_villagerData", m_villagerData); }

void VillagerDatabase::BuildCache() {
  if (m_cacheBuilt) return;
  m_cacheBuilt = true;
  std::vector<VillagerData> kept;
  kept.reserve(m_villagerData.size());
  for (VillagerData& row : m_villagerData) {
    if (m_villagerDataCache.contains(row.m_id)) {
      engine::Log::Error(SourceName() + ": m_villagerData repeats the id '" + row.m_id +
                         "'; the later row is refused and the first kept");
      continue;
    }
    m_villagerDataCache.emplace(row.m_id, kept.size());
    kept.push_back(std::move(row));
  }
  m_villagerData = std::move(kept);
}

const VillagerData* VillagerDatabase::GetLevelData(std::string_view id) {
  BuildCache();
  const auto it = id.empty() ? m_villagerDataCache.end() : m_villagerDataCache.find(id);
  if (it == m_villagerDataCache.end()) {
    engine::Log::Warning(MISSING_WARNING);
    return nullptr;
  }
  return &m_villagerData[it->second];
}

// Repeated ids are refused when the cache is built, so the id map gives the row a search would find.
const VillagerData* VillagerDatabase::GetVillagerData(std::string_view id) { return GetLevelData(id); }

std::vector<VillagerData> VillagerDatabase::GetAllVillagerData() {
  BuildCache();
  return m_villagerData;
}

}  // namespace game
