#pragma once

#include <map>
#include <string>

#include "engine/core/resources/asset_ref.h"
#include "engine/core/resources/text_asset.h"
#include "engine/core/scene/component.h"
#include "world/story/dialogue_data.h"

namespace engine {
class FieldSink;
}

namespace game {

/// The dialogue table of the gameplay scene, one for every level: a JSON text asset read on first use
/// into conversations keyed by id. The first of equal ids wins; an unknown id is answered by the ghost
/// saying the id itself, so a missing entry shows up on screen instead of silencing a character.
class DialogueDatabase final : public engine::Component {
public:
  void Fields(engine::FieldSink& f);

  /// The conversation of `id`; never none. An unknown id logs a warning and gives a new, unstored
  /// conversation of that id with the one line {"Ghost", id}.
  DialogueConversationData GetConversation(const std::string& id);
  /// Every conversation of the table by id.
  const std::map<std::string, DialogueConversationData, std::less<>>& keyedConversations();

  /// The table's text; dropped once it has been read, so it is read once per scene. Invalid JSON logs
  /// an error naming the file, line and column, and leaves the table empty.
  engine::AssetRef<engine::TextAsset> m_dialogueJSON;

private:
  void Load();

  std::map<std::string, DialogueConversationData, std::less<>> m_keyedConversations;
  bool m_loaded = false;
};

}  // namespace game
