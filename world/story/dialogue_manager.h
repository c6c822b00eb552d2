#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/data/template_asset.h"
#include "engine/core/resources/asset_ref.h"
#include "engine/core/routine/routine.h"
#include "engine/core/scene/component.h"
#include "engine/core/scene/ref.h"

namespace engine {
class FieldSink;
}

namespace game {

class DialogueBox;
class DialogueDatabase;

/// The gameplay scene's dialogue front, reached through GameplayManager::instance()->dialogueManager().
/// A play (a text, a conversation of the table by id, or lines) blocks the hero's input, shows the box,
/// and at the end of the frame in which the box starts to slide out gives the input back, raises an
/// IdEvent with the conversation's id (plays by id only) and runs the caller's callback, in that order.
///
/// A text or a conversation by id asked for while the box is up waits its turn and plays after the
/// current one with its own id and callback, so a caller waiting for its callback never hangs. So does a
/// play with no lines, or one made while there is no box: it ends at once through the same end.
class DialogueManager final : public engine::Component {
public:
  using Callback = std::function<void()>;
  static constexpr const char* STOP_INPUT_KEY = "dialogueManagerStopInput";

  void Fields(engine::FieldSink& f);
  void Awake() override;

  /// One text (a localisation key) said by one portrait: a play of its own, not the box's ShowText.
  void ShowText(const std::string& textToShow, const std::string& portraitId, Callback onFinished = {});
  /// The table's conversation of `id`.
  void PlayConversation(const std::string& id, Callback onFinished = {});
  /// `linesToSay` (localisation keys; empty ones skipped), all said by `portraitId`. Its caller checks
  /// isConversationPlaying first: this form is never queued.
  void PlayConversation(const std::vector<std::string>& linesToSay, const std::string& portraitId, Callback onFinished);
  /// Closes the box early; warns when nothing shows.
  void CloseDialogue();

  /// A box exists and is shown.
  bool isConversationPlaying() const;
  /// Whether the box reads its advance input (the pause menu turns it off while it is open).
  bool inputActive() const;
  void SetInputActive(bool active);

  DialogueBox* dialogueBox() const { return m_dialogueBox.Get(); }
  DialogueDatabase* dialogueDatabase() const { return m_dialogueDatabase.Get(); }
  /// Requests waiting for the box.
  std::size_t queuedCount() const { return m_queue.size(); }

  engine::AssetRef<engine::TemplateAsset> m_dialogueBoxTemplate;

private:
  enum class Kind { Text, Conversation, Lines };
  struct Request {
    Kind kind = Kind::Text;
    std::string text;                  // the text key, or the conversation id
    std::string portraitId;
    std::vector<std::string> lines;
    Callback onFinished;
  };

  /// Queues a text or conversation request while the box is up, or while others wait, so requests play in
  /// the order they came. True when it was queued.
  bool QueueWhenBusy(Request& request, const std::string& warning);
  void Start(Request request);
  void OnConversationEnded();
  engine::Routine EndAtEndOfFrame(std::optional<std::string> id, Callback onFinished);
  void BlockHeroInput(bool block);
  static std::string IdText(const std::optional<std::string>& id);

  engine::Ref<DialogueDatabase> m_dialogueDatabase;
  engine::Ref<DialogueBox> m_dialogueBox;
  Callback m_onFinished;
  std::optional<std::string> m_dialogId;   // none for texts and lines
  std::deque<Request> m_queue;
};

}  // namespace game
