#include "world/level/villager_database.h"

#include "engine/core/log/log.h"
#include "engine/core/reflect/field_sink.h"

namespace game {

void VillagerDatabase::Fields(engine::FieldSink& f) { f.Add("m_villagerData", m_villagerData); }

void VillagerDatabase::BuildCache() {
  if (m_cacheBuilt) return;
  m_cacheBuilt = true;
  BuildUniqueRowIndex(m_villagerData, m_villagerDataCache, &VillagerData::m_id, SourceName(), "m_villagerData", "id");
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
