/*
 * Finds level rows by title through an index map, or by world and number through a scan of the
 * list. The lookups, the copy and the sort first call BuildCache, which drops repeated titles on
 * first use. The map holds positions in the list, so a change to the list's order needs IndexRows
 * again.
 */
#include "world/level/level_database.h"

#include <algorithm>

#include "engine/core/reflect/field_sink.h"

namespace game {

void LevelDatabase::Fields(engine::FieldSink& f) { f.Add("m_levelData", m_levelData); }

void LevelDatabase::BuildCache() {
  if (m_cacheBuilt) return;
  m_cacheBuilt = true;
  IndexRows();
}

void LevelDatabase::IndexRows() {
  BuildUniqueRowIndex(m_levelData, m_levelDataCache, &LevelData::m_title, SourceName(), "m_levelData", "title");
}

const LevelData* LevelDatabase::GetLevelData(std::string_view title) {
  BuildCache();
  if (title.empty()) return nullptr;
  const auto it = m_levelDataCache.find(title);
  // The pointer leads into m_levelData, so it should not be kept across a Sort.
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
  IndexRows();   // the titles are unique by now: only the indices move
}

}  // namespace game
