/*
 * Script steps for the tally at the end of a level. Those that act once on entry go through a
 * shared object, such as the menu presenter, the camera or the level statistics, and finish even
 * when it is missing, so the graph is not held up. Others wait for a callback, for a button polled
 * on update or for a click on a button object. StartTally raises its event and does not finish.
 */
#include "world/story/tally_actions.h"

#include "core/base/find_in_scenes.h"
#include "engine/core/log/format.h"
#include "engine/core/log/log.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/time/time.h"
#include "framework/events/event_bus.h"
#include "framework/events/game_events.h"
#include "input/buttons/button_input.h"
#include "presentation/ui/ov_ui_btn.h"
#include "world/camera/quib_camera.h"
#include "world/contracts/i_gui_presenter.h"
#include "world/progress/level_statistics.h"

namespace game {

namespace {

IGuiPresenter* ScenesGui() { return FindInScenes<IGuiPresenter>(); }

}  // namespace

void StartTally::OnEnter() { EventBus::instance().Raise(LevelEndReachedEvent()); }

void TallyDarkenScreen::OnEnter() {
  IGuiPresenter* gui = ScenesGui();
  if (gui == nullptr) {
    Finish();
    return;
  }
  // The callback can come after this visit ended (Finish is then dropped) or after the machine is gone.
  gui->StartRoomTransition([this, life = LifeToken()] {
    if (!life.expired()) Finish();
  });
}

void TallyScreenFlash::OnEnter() {
  if (QuibCamera* camera = QuibCamera::instance()) camera->EndGameFlash();
  Finish();
}

void DisableGuiAction::OnEnter() {
  if (IGuiPresenter* gui = ScenesGui()) gui->DisableGui();
  Finish();
}

void TallyRescuedVillagers::OnEnter() {
  // An unset variable and an empty object reference both end up as null; nothing is shown then,
  // but the action still finishes.
  if (engine::SceneObject* villagers = m_tallyVillagersObject.IsNone() ? nullptr : m_tallyVillagersObject.Get().object.Get())
    villagers->SetActive(true);
  Finish();
}

void CheckForPerfectAction::OnEnter() {
  LevelStatistics* statistics = LevelStatistics::instance();
  // A perfect count needs an event to send: with an unset or empty one the action falls through to
  // Finish, as it does without statistics.
  if (statistics != nullptr && statistics->foundVillagerQuantity() == m_numVillagersRequiredForPerfect &&
      !m_eventToFire.IsNone() && !m_eventToFire.Get().IsEmpty()) {
    SendEvent(m_eventToFire);
    return;
  }
  Finish();
}

void LockInRescuedVillagersAction::OnEnter() {
  if (LevelStatistics* statistics = LevelStatistics::instance()) statistics->LockInVillagers();
  Finish();
}

void WaitForButtonInputAction::OnUpdate() {
  if (!ButtonInput::GetButtonDown(m_waitForThisButton)) return;
  // An empty event counts as unset, so a press still moves the graph on through Finish.
  if (!m_eventToFire.IsNone() && !m_eventToFire.Get().IsEmpty()) SendEvent(m_eventToFire);
  else Finish();
}

void WaitForButtonPressAction::OnEnter() {
  // Drops a subscription left from an earlier entry, so m_button and the click handler belong to
  // one button at a time, even if the variable now names another object.
  Unsubscribe();
  engine::SceneObject* object = m_buttonObject.IsNone() ? nullptr : m_buttonObject.Get().object.Get();
  OvUIBtn* button = object != nullptr ? object->GetComponent<OvUIBtn>() : nullptr;
  if (button == nullptr) {
    engine::Log::Warning("[" + engine::FormatFloat(engine::Time::time()) + "] WaitForButtonPressAction in state '" +
                         StateName() + "' of '" + Owner().Name() + "': there is no button to wait for");
    return;
  }
  m_button = engine::Ref<OvUIBtn>(button);
  button->Clicked().Add(*this, &WaitForButtonPressAction::HandleClicked);
}

void WaitForButtonPressAction::OnExit() { Unsubscribe(); }

void WaitForButtonPressAction::HandleClicked() {
  // Detaches first, so a further click cannot finish the action again; the call from OnExit then
  // finds m_button null and does nothing.
  Unsubscribe();
  Finish();
}

void WaitForButtonPressAction::Unsubscribe() {
  if (OvUIBtn* button = m_button.Get()) button->Clicked().Remove(*this, &WaitForButtonPressAction::HandleClicked);
  m_button = nullptr;
}

}  // namespace game
