/*
 * Lists a level row's fields for the field sink, picks the text key of its display name and gives
 * the ordering that LevelDatabase::Sort uses.
 */
#include "world/level/level_data.h"

#include "engine/core/reflect/asset_field_kind.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/ui/strings.h"

namespace game {

void LevelData::Fields(engine::FieldSink& f) {
  f.Add("m_title", m_title);
  f.Add("m_nameId", m_nameId);
  f.Add("m_world", m_world);
  f.Add("m_level", m_level);
  f.Add("m_startPosition", m_startPosition);
  f.Add("startFacingLeft", startFacingLeft);
  f.Add("m_preloadedSceneName", m_preloadedSceneName);
  f.Add("m_universeTemplate", m_universeTemplate);
}

std::string LevelData::name() const { return engine::ui::Strings::Get(m_nameId.empty() ? m_title : m_nameId); }

int LevelData::CompareTo(const LevelData* other) const {
  if (other == nullptr) return 1;
  const bool debugHere = m_world == WorldType::debug;
  const bool debugThere = other->m_world == WorldType::debug;
  // Settled before the enum values are compared, so the place of debug within WorldType has no
  // effect on the order.
  if (debugHere != debugThere) return debugHere ? 1 : -1;
  // The world outweighs the number: level 9 of a lower world comes before level 1 of a higher one.
  if (m_world != other->m_world) return static_cast<int>(m_world) < static_cast<int>(other->m_world) ? -1 : 1;
  if (m_level != other->m_level) return m_level < other->m_level ? -1 : 1;
  return 0;
}

}  // namespace game
