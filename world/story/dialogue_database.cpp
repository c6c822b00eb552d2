/*
 * Turns a JSON text asset into a lookup of conversations on the first request. Both public lookups
 * call Load, which fills the map once and does nothing after that. GetConversation hands out
 * copies, so a caller can change or move its result without touching the table.
 */
#include "world/story/dialogue_database.h"

#include "engine/core/log/format.h"
#include "engine/core/log/log.h"
#include "engine/core/reflect/asset_field_kind.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/reflect/json_field_reader.h"
#include "engine/core/time/time.h"

namespace game {

void DialogueDatabase::Fields(engine::FieldSink& f) { f.Add("m_dialogueJSON", m_dialogueJSON); }

void DialogueDatabase::Load() {
  if (m_loaded) return;
  // Set before the work, so a missing asset or a failed parse is not tried again on each lookup.
  m_loaded = true;
  if (!m_dialogueJSON) return;
  // Held by a local from here on, so this object's hold on the asset ends when Load returns.
  const engine::AssetRef<engine::TextAsset> asset = std::move(m_dialogueJSON);
  m_dialogueJSON.Reset();
  DialogueData data;
  // A parse error is logged with the file, line and column; the table then stays empty.
  if (!engine::ReadRecordJson(asset->Text(), data, asset->SourceName())) return;
  for (DialogueConversationData& conversation : data.conversations) {
    m_keyedConversations.try_emplace(conversation.id, std::move(conversation));   // the first of equal ids wins
  }
}

const std::map<std::string, DialogueConversationData, std::less<>>& DialogueDatabase::keyedConversations() {
  Load();
  return m_keyedConversations;
}

DialogueConversationData DialogueDatabase::GetConversation(const std::string& id) {
  Load();
  if (auto found = m_keyedConversations.find(id); found != m_keyedConversations.end()) return found->second;
  engine::Log::Warning("[" + engine::FormatFloat(engine::Time::time()) + "DialogueDatabase] Cannot find conversation id " + id,
                       &Object());
  DialogueConversationData ghost;
  ghost.id = id;
  ghost.characterLines.emplace_back(id, "Ghost");
  return ghost;
}

}  // namespace game
