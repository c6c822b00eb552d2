#pragma once

#include <string>
#include <vector>

#include "engine/fsm/value.h"
#include "framework/events/delegate.h"
#include "world/story/scripted_action.h"

namespace game {

/// Says `m_linesOfDialogue` (localisation keys) in the portrait `m_portraitId` and finishes when the
/// conversation ends. The hero's input is blocked under "__dialogueInputKey" only once the conversation
/// has started, and given back before finishing. A busy or missing dialogue manager, or a state without
/// lines or portrait, warns and finishes without blocking anything.
class DialogueAction final : public ScriptedAction, public Trackable {
public:
  static constexpr const char* INPUT_KEY = "__dialogueInputKey";

  void Fields(engine::FieldSink& f) {
    f.Add("m_portraitId", m_portraitId);
    f.Add("m_linesOfDialogue", m_linesOfDialogue);
  }
  void OnEnter() override;

private:
  void OnConversationFinished();

  engine::fsm::FsmString m_portraitId;
  engine::fsm::FsmArray<std::string> m_linesOfDialogue;
};

}  // namespace game
