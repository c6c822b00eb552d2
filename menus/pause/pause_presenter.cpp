#include "menus/pause/pause_presenter.h"

#include "engine/core/log/log.h"
#include "engine/core/time/time.h"
#include "framework/events/event_bus.h"
#include "framework/events/gui_event.h"
#include "framework/events/pause_event.h"
#include "input/buttons/button_code.h"
#include "input/buttons/button_input.h"
#include "presentation/ui/loading_display.h"
#include "world/gameplay_manager.h"
#include "world/story/dialogue_manager.h"

namespace game {
namespace {

/// While the menu is up the dialogue box types nothing and reads no presses: the menu's own presses
/// must not move a conversation on, and a line must not run on unseen behind the menu.
void SetDialogueInput(bool active) {
  GameplayManager* manager = GameplayManager::instance();
  if (DialogueManager* dialogue = manager != nullptr ? manager->dialogueManager() : nullptr) dialogue->SetInputActive(active);
}

}  // namespace

void PausePresenter::Fields(engine::FieldSink&) {}

void PausePresenter::GoWith(Model*) { ResetBindGo(); }

void PausePresenter::Go() {
  SetEnabled(true);
  m_openedFrame = engine::Time::frameCount();
  engine::Log::Info("Pause menu: the game is paused");
  EventBus::instance().Raise(PauseEvent(true, true));
  SetDialogueInput(false);
}

void PausePresenter::Update() {
  if (!isBound()) return;
  if (const LoadingDisplay* loading = LoadingDisplay::instance(); loading != nullptr && loading->IsCurrentlyLoading())
    return;
  // A menu opened during this frame's physics step would otherwise see the very press that opened it.
  if (engine::Time::frameCount() == m_openedFrame) return;
  // Escape is both Start and Cancel: one press closes once.
  if (ButtonInput::GetButtonDown(ButtonCode::Start) || ButtonInput::GetButtonDown(ButtonCode::Cancel)) CloseMenu();
}

void PausePresenter::OnDisable() { SetDialogueInput(true); }

void PausePresenter::CloseMenu() {
  engine::Log::Info("Pause menu: the game resumes");
  EventBus::instance().Raise(PauseEvent(false, true));
  SetDialogueInput(true);
  StartRoutine(RequestCloseLater(), "RequestClose");
  // No input is read twice while the close request waits.
  SetEnabled(false);
}

engine::Routine PausePresenter::RequestCloseLater() {
  co_await engine::Seconds(CLOSE_DELAY);
  EventBus::instance().Raise(GuiEvent(GuiEvent::Names::PauseMenu, GuiEvent::Command::CLOSE, true));
}

}  // namespace game
