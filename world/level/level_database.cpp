#include "world/level/level_database.h"

#include <algorithm>

#include "engine/core/log/log.h"
#include "engine/core/reflect/field_sink.h"

namespace game {

void LevelDatabase::Fields(engine::FieldSink& f) { f.Add("m_levelData", m_levelData); }

void LevelDatabase::BuildCache() {
  if (m_cacheBuilt) return;
  m_cacheBuilt = true;
  std::vector<LevelData> kept;
  kept.reserve(m_levelData.size());
  for (LevelData& row : m_levelData) {
    if (m_levelDataCache.contains(row.m_title)) {
      engine::Log::Error(SourceName() + ": m_levelData repeats the title '" + row.m_title +
                         "'; the later row is refused and the first kept");
      continue;
    }
    m_levelDataCache.emplace(row.m_title, kept.size());
    kept.push_back(std::move(row));
  }
  m_levelData = std::move(kept);
}

const LevelData* LevelDatabase::GetLevelData(std::string_view title) {
  BuildCache();
  if (title.empty()) return nullptr;
  const auto it = m_levelDataCache.find(title);
  return it == m_levelDataCache.end() ? nullptr : &m_levelData[it->second];
}

const LevelData* LevelDatabase::GetLevelData(WorldType world, int level) {
  BuildCache();
  for (const LevelData& row : m_levelData)
    if (row.m_world == world && row.m_level == level) return &row;
  return nullptr;
}

std::vector<LevelData> LevelDatabase::GetAllLevelData() {
  BuildCache();
  return m_levelData;
}

void LevelDatabase::Sort() {
  BuildCache();
  std::stable_sort(m_levelData.begin(), m_levelData.end(),
                   [](const LevelData& a, const LevelData& b) { return a.CompareTo(&b) < 0; });
  m_levelDataCache.clear();
  for (std::size_t i = 0; i < m_levelData.size(); ++i) m_levelDataCache.emplace(m_levelData[i].m_title, i);
}

}  // namespace game
