#pragma once

#include <string>
#include <vector>

namespace engine {
class FieldSink;
}

namespace game {

/// One line of a conversation: who says it (a portrait id, also the localisation key of the speaker's
/// name) and the localisation key of what is said.
struct DialogueLineData {
  DialogueLineData() = default;
  DialogueLineData(std::string line, std::string portraitId) : who(std::move(portraitId)), stringId(std::move(line)) {}
  void Fields(engine::FieldSink& f);

  std::string who;
  std::string stringId;
};

/// A conversation of the dialogue table, or lines handed over by a story action. An empty `id` means
/// none: such a conversation raises no IdEvent at its end.
struct DialogueConversationData {
  DialogueConversationData() = default;
  /// Every non-empty line, in order, said by `speaker`; no id.
  DialogueConversationData(const std::vector<std::string>& lines, const std::string& speaker);
  void Fields(engine::FieldSink& f);

  std::string id;
  std::vector<DialogueLineData> characterLines;
};

/// The dialogue table as written: {"conversations": [{"id", "characterLines": [{"who", "stringId"}]}]}.
struct DialogueData {
  void Fields(engine::FieldSink& f);

  std::vector<DialogueConversationData> conversations;
};

}  // namespace game
