/*
 * Lists the fields of the dialogue records by name for a field sink, and builds a conversation
 * from plain lines.
 */
#include "world/story/dialogue_data.h"

#include "engine/core/reflect/field_sink.h"

namespace game {

void DialogueLineData::Fields(engine::FieldSink& f) {
  f.Add("who", who);
  f.Add("stringId", stringId);
}

// {"a", "", "b"} gives two lines, "a" and "b"; input of empty strings alone gives a conversation
// without lines.
DialogueConversationData::DialogueConversationData(const std::vector<std::string>& lines, const std::string& speaker) {
  for (const std::string& line : lines) {
    if (!line.empty()) characterLines.emplace_back(line, speaker);
  }
}

void DialogueConversationData::Fields(engine::FieldSink& f) {
  f.Add("id", id);
  f.Add("characterLines", characterLines);
}

void DialogueData::Fields(engine::FieldSink& f) { f.Add("conversations", conversations); }

}  // namespace game
