#pragma once

#include "engine/core/scene/ref.h"
#include "engine/fsm/action.h"
#include "engine/fsm/value.h"
#include "framework/events/delegate.h"
#include "input/buttons/button_code.h"

namespace game {

class OvUIBtn;

/// Announces the level end, as the warp point does, so a script can end a level: the tally manager
/// takes it from there. Never finishes by itself.
class StartTally final : public engine::fsm::Action {
public:
  void Fields(engine::FieldSink&) {}
  void OnEnter() override;
};

/// Darkens the screen through the gameplay scene's menu manager and finishes once it is dark; finishes
/// at once in a scene without one.
class TallyDarkenScreen final : public engine::fsm::Action, public Trackable {
public:
  void Fields(engine::FieldSink&) {}
  void OnEnter() override;
};

/// The camera's flash at the level end, then finishes.
class TallyScreenFlash final : public engine::fsm::Action {
public:
  void Fields(engine::FieldSink&) {}
  void OnEnter() override;
};

/// Closes every menu and refuses later ones for the rest of the tally, then finishes.
class DisableGuiAction final : public engine::fsm::Action {
public:
  void Fields(engine::FieldSink&) {}
  void OnEnter() override;
};

/// Shows the villager part of the tally display (the object in `m_tallyVillagersObject`), then finishes.
class TallyRescuedVillagers final : public engine::fsm::Action {
public:
  void Fields(engine::FieldSink& f) { f.Add("m_tallyVillagersObject", m_tallyVillagersObject); }
  void OnEnter() override;

private:
  engine::fsm::FsmObject m_tallyVillagersObject;
};

/// If the player rescued all the villagers, send the event. otherwise, send FINISH. "All" is exactly
/// `m_numVillagersRequiredForPerfect`: more found than required is not perfect.
class CheckForPerfectAction final : public engine::fsm::Action {
public:
  void Fields(engine::FieldSink& f) {
    f.Add("m_eventToFire", m_eventToFire);
    f.Add("m_numVillagersRequiredForPerfect", m_numVillagersRequiredForPerfect);
  }
  void OnEnter() override;

private:
  engine::fsm::FsmEvent m_eventToFire;
  int m_numVillagersRequiredForPerfect = 3;
};

/// Tells the SaveService to mark villagers recently rescued to get written to file next time the game is
/// saved: the level's record takes the found villagers and is marked completed. Then finishes.
class LockInRescuedVillagersAction final : public engine::fsm::Action {
public:
  void Fields(engine::FieldSink&) {}
  void OnEnter() override;
};

/// When this button is pressed, the action will either fire an event or FINISH. If m_eventToFire is not
/// set, this action will FINISH instead.
class WaitForButtonInputAction final : public engine::fsm::Action {
public:
  void Fields(engine::FieldSink& f) {
    f.Add("m_waitForThisButton", m_waitForThisButton);
    f.Add("m_eventToFire", m_eventToFire);
  }
  void OnUpdate() override;

private:
  ButtonCode m_waitForThisButton = ButtonCode::None;
  engine::fsm::FsmEvent m_eventToFire;
};

/// Finishes when the button on the object in `m_buttonObject` is clicked. An object without a button
/// warns and the action waits for ever.
class WaitForButtonPressAction final : public engine::fsm::Action, public Trackable {
public:
  void Fields(engine::FieldSink& f) { f.Add("m_buttonObject", m_buttonObject); }
  void OnEnter() override;
  void OnExit() override;

private:
  void HandleClicked();
  void Unsubscribe();

  engine::fsm::FsmObject m_buttonObject;
  engine::Ref<OvUIBtn> m_button;
};

}  // namespace game
