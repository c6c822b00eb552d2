/*
 * Plays a conversation as one step of a state machine. OnEnter hands its lines to the manager and
 * then blocks the hero; the manager's callback reaches OnConversationFinished, which lifts the
 * block and ends the step. Each refusal also calls Finish, so the machine does not wait for a
 * conversation that never started.
 */
#include "world/story/dialogue_action.h"

#include "engine/core/log/format.h"
#include "engine/core/log/log.h"
#include "engine/core/time/time.h"
#include "hero/quib.h"
#include "hero/quib_movement_controller.h"
#include "world/gameplay_manager.h"
#include "world/story/dialogue_manager.h"

namespace game {

namespace {

std::string RealTimeStamp() { return "{" + engine::FormatFloat(engine::Time::realTime()) + "}"; }

void SetHeroInput(bool active) {
  Quib* quib = Quib::instance();
  if (QuibMovementController* movement = quib != nullptr ? quib->quibMovementController() : nullptr)
    movement->InputActive(DialogueAction::INPUT_KEY, active);
}

}  // namespace

void DialogueAction::OnEnter() {
  GameplayManager* manager = GameplayManager::instance();
  DialogueManager* dialogue = manager != nullptr ? manager->dialogueManager() : nullptr;
  if (dialogue == nullptr || dialogue->isConversationPlaying()) {
    engine::Log::Warning(RealTimeStamp() + " Not playing conversation because there was a problem with the DialogueManager.");
    Finish();
    return;
  }
  const std::vector<std::string> lines = m_linesOfDialogue.IsNone() ? std::vector<std::string>() : m_linesOfDialogue.Get();
  const std::string portrait = m_portraitId.IsNone() ? std::string() : m_portraitId.Get();
  // Only the number of lines is checked: {"", ""} passes, and the manager then drops both lines
  // and still calls back.
  if (lines.empty() || portrait.empty()) {
    engine::Log::Warning(RealTimeStamp() + " DialogueAction not set up properly.");
    Finish();
    return;
  }
  // The completion can come after the machine is gone (the scene unloading mid-conversation).
  dialogue->PlayConversation(lines, portrait, [this, life = LifeToken()] {
    if (!life.expired()) OnConversationFinished();
  });
  // Blocking after the call is early enough even for a play that ends at once: the manager runs
  // the callback at the end of the frame, so the unblock comes later.
  SetHeroInput(false);
}

void DialogueAction::OnConversationFinished() {
  SetHeroInput(true);
  Finish();
}

}  // namespace game
