/*
 * Turns the stat text asset into a table once, then answers lookups by enemy id from it.
 */
#include "enemies/core/npc_stat_service.h"

#include "core/base/kinematics/real_time_text.h"
#include "engine/core/log/log.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"

namespace game {

void NpcStatService::Fields(engine::FieldSink& f) { f.Add("m_defaultNpcStats", m_defaultNpcStats); }

void NpcStatService::LoadTable() {
  if (!m_defaultNpcStats) return;
  // Emptying the field first makes later calls return at once; the local reference keeps the text
  // alive through the parse and releases it on return.
  const engine::AssetRef<engine::TextAsset> asset = std::move(m_defaultNpcStats);
  m_defaultNpcStats.Reset();
  m_npcDictionary = ReadCharacterSheetTable(asset->Text(), asset->SourceName());
}

CharacterSheet* NpcStatService::GetCharacterSheet(const std::string& npcId) {
  LoadTable();
  auto it = m_npcDictionary.find(npcId);
  if (it != m_npcDictionary.end()) return &it->second;
  engine::Log::Error(RealTimeText() + " Unable to find a CharacterSheet for id " + npcId, &Object());
  return nullptr;
}

}  // namespace game
