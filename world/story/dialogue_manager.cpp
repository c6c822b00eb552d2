/*
 * Runs dialogue plays on a single box. A request either waits in m_queue or goes to Start, which
 * records its id and callback, blocks the hero and shows the box. The box's completion event, or
 * Start itself when there is nothing to show, leads to OnConversationEnded, whose routine does the
 * rest at the end of the frame: hero input, IdEvent, callback, next request. m_onFinished and
 * m_dialogId belong to the latest play started, so the ending play's values are handed to the
 * routine before another can replace them.
 */
#include "world/story/dialogue_manager.h"

#include "engine/core/data/instantiate.h"
#include "engine/core/log/format.h"
#include "engine/core/log/log.h"
#include "engine/core/reflect/asset_field_kind.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/time/time.h"
#include "framework/events/event_bus.h"
#include "framework/events/id_event.h"
#include "hero/quib.h"
#include "hero/quib_movement_controller.h"
#include "world/story/dialogue_box.h"
#include "world/story/dialogue_database.h"

namespace game {
namespace {

std::string EngineTimeStamp() { return "[" + engine::FormatFloat(engine::Time::time()) + "]"; }
std::string RealTimeStamp() { return "{" + engine::FormatFloat(engine::Time::realTime()) + "}"; }

}  // namespace

void DialogueManager::Fields(engine::FieldSink& f) { f.Add("m_dialogueBoxTemplate", m_dialogueBoxTemplate); }

void DialogueManager::Awake() {
  m_dialogueDatabase = engine::Ref<DialogueDatabase>(GetComponent<DialogueDatabase>());
  const engine::Transform& self = GetTransform();
  engine::SceneObject* made =
      m_dialogueBoxTemplate ? engine::Instantiate(m_dialogueBoxTemplate, self.Position(), self.Rotation(), &Object()) : nullptr;
  DialogueBox* box = made != nullptr ? made->GetComponent<DialogueBox>() : nullptr;
  if (box == nullptr) {
    engine::Log::Warning(RealTimeStamp() + " Dialogue Box template is not set properly.", &Object());
    // m_dialogueBox stays empty, and the manager still answers requests: Start ends each play at
    // once.
    return;
  }
  made->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
  made->SetActive(true);
  m_dialogueBox = engine::Ref<DialogueBox>(*box);
}

bool DialogueManager::isConversationPlaying() const {
  const DialogueBox* box = m_dialogueBox.Get();
  return box != nullptr && box->activeConversation();
}

bool DialogueManager::inputActive() const {
  const DialogueBox* box = m_dialogueBox.Get();
  return box != nullptr && box->inputActive();
}

void DialogueManager::SetInputActive(bool active) {
  if (DialogueBox* box = m_dialogueBox.Get()) box->SetInputActive(active);
}

std::string DialogueManager::IdText(const std::optional<std::string>& id) { return id ? *id : std::string("(no id)"); }

bool DialogueManager::QueueWhenBusy(Request& request, const std::string& warning) {
  // The queue counts too: with B waiting and A's box just closed, a request C made before the end
  // of the frame goes behind B. On false the request is left unmoved, so the caller can still pass
  // it to Start.
  if (!isConversationPlaying() && m_queue.empty()) return false;
  engine::Log::Warning(warning, &Object());
  engine::Log::Info("Dialogue queued: " +
                    IdText(request.kind == Kind::Conversation ? std::optional<std::string>(request.text) : std::nullopt));
  m_queue.push_back(std::move(request));
  return true;
}

void DialogueManager::ShowText(const std::string& textToShow, const std::string& portraitId, Callback onFinished) {
  Request request{Kind::Text, textToShow, portraitId, {}, std::move(onFinished)};
  if (QueueWhenBusy(request,
                    EngineTimeStamp() + " Received a request to play dialogue but a dialogue is already playing."))
    return;
  Start(std::move(request));
}

void DialogueManager::PlayConversation(const std::string& id, Callback onFinished) {
  Request request{Kind::Conversation, id, {}, {}, std::move(onFinished)};
  if (QueueWhenBusy(request, EngineTimeStamp() + " Received a request to play dialogue " + id +
                                 " but a dialogue is already playing."))
    return;
  Start(std::move(request));
}

void DialogueManager::PlayConversation(const std::vector<std::string>& linesToSay, const std::string& portraitId,
                                       Callback onFinished) {
  // Start replaces m_onFinished and m_dialogId, so with a play already up its id and callback
  // would be lost; hence the check asked of the caller.
  Start(Request{Kind::Lines, {}, portraitId, linesToSay, std::move(onFinished)});
}

void DialogueManager::Start(Request request) {
  // The id, the callback and the block are all in place before the early ends below, because
  // OnConversationEnded reads the first two and its routine lifts the block.
  m_onFinished = std::move(request.onFinished);
  m_dialogId = request.kind == Kind::Conversation ? std::optional<std::string>(request.text) : std::nullopt;
  BlockHeroInput(true);
  engine::Log::Info("Dialogue started: " + IdText(m_dialogId));

  DialogueBox* box = m_dialogueBox.Get();
  if (box == nullptr) {
    engine::Log::Warning(RealTimeStamp() + " There is no dialogue box to play dialogue " + IdText(m_dialogId) +
                             " in; it ends at once.",
                         &Object());
    OnConversationEnded();
    return;
  }
  // Lines of the table and of a story action may be empty; such a play ends at once, box unshown.
  DialogueConversationData conversation;
  if (request.kind == Kind::Conversation) {
    if (DialogueDatabase* database = m_dialogueDatabase.Get()) {
      conversation = database->GetConversation(request.text);
    } else {
      // The same answer the database gives for an unknown id, so the play still has a line to
      // show.
      conversation.id = request.text;
      conversation.characterLines.emplace_back(request.text, "Ghost");
    }
  } else if (request.kind == Kind::Lines) {
    conversation = DialogueConversationData(request.lines, request.portraitId);
  }
  // A text never fills `conversation`, so it is left out of the emptiness test.
  if (request.kind != Kind::Text && conversation.characterLines.empty()) {
    OnConversationEnded();
    return;
  }
  // Registered only for plays that reach the box; the early ends above call the handler directly.
  box->DialogueCompleteEvent.AddUnique(*this, &DialogueManager::OnConversationEnded);
  if (request.kind == Kind::Text) {
    box->ShowText(request.text, request.portraitId);
  } else {
    box->Conversate(std::move(conversation));
  }
}

void DialogueManager::CloseDialogue() {
  if (!isConversationPlaying()) engine::Log::Warning(RealTimeStamp() + " No active dialogue box to close.", &Object());
  if (DialogueBox* box = m_dialogueBox.Get()) box->Close();
}

void DialogueManager::OnConversationEnded() {
  if (DialogueBox* box = m_dialogueBox.Get()) box->DialogueCompleteEvent.Remove(*this, &DialogueManager::OnConversationEnded);
  // The ending play's id and callback are taken now: a play started later in this frame keeps its own.
  Callback onFinished = std::move(m_onFinished);
  // A moved-from std::function has an unspecified value, so it is emptied explicitly.
  m_onFinished = {};
  StartRoutine(EndAtEndOfFrame(m_dialogId, std::move(onFinished)), "EndDialogue");
}

// Both parameters are taken by value because they must outlive the wait, while the members may
// already belong to a newer play.
engine::Routine DialogueManager::EndAtEndOfFrame(std::optional<std::string> id, Callback onFinished) {
  co_await engine::EndOfFrame();
  // A play started since the box began to slide out keeps the hero still.
  if (!isConversationPlaying()) BlockHeroInput(false);
  engine::Log::Info("Dialogue ended: " + IdText(id));
  if (id && !id->empty()) EventBus::instance().Raise(IdEvent(*id));
  if (onFinished) onFinished();
  // The callback may have started a play of its own, and the queue then waits for that one's end.
  // Only one request starts here; if it ends at once, its own end routine takes the next.
  if (!m_queue.empty() && !isConversationPlaying()) {
    Request next = std::move(m_queue.front());
    m_queue.pop_front();
    Start(std::move(next));
  }
}

void DialogueManager::BlockHeroInput(bool block) {
  Quib* quib = Quib::instance();
  QuibMovementController* movement = quib != nullptr ? quib->quibMovementController() : nullptr;
  if (movement != nullptr) movement->InputActive(STOP_INPUT_KEY, !block);
}

}  // namespace game
