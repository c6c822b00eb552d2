/*
 * Lists the villager row's fields for the field sink; the names are plain strings, so renaming a
 * member does not change them.
 */
#include "world/level/villager_data.h"

#include "engine/core/reflect/asset_field_kind.h"
#include "engine/core/reflect/field_sink.h"

namespace game {

void VillagerData::Fields(engine::FieldSink& f) {
  f.Add("m_id", m_id);
  f.Add("m_world", m_world);
  f.Add("m_level", m_level);
  f.Add("m_animationTemplate", m_animationTemplate);
  f.Add("m_isUnique", m_isUnique);
  f.Add("m_dialogueText", m_dialogueText);
  f.Add("m_portraitId", m_portraitId);
}

}  // namespace game
