#pragma once

#include <string>

#include "engine/fsm/value.h"
#include "world/story/scripted_action.h"

namespace game {

/// Takes the hero's controls away from a script, or gives them back, under the key `m_id`, and finishes.
/// `m_playerHasControl` false blocks his input under the key; true removes that key's block. The key is
/// the id's text, the empty text when the variable is missing. Without the bool variable the state is
/// not set up and the action logs an error instead.
///
/// Editor notes: "If you take away control with the id below, you must remove it before Quib can get his
/// controls back." and "Quib will *never* have control if even a single id is still active. So be sure to
/// clear your ids!".
class QuibControl final : public ScriptedAction {
public:
  void Fields(engine::FieldSink& f) {
    f.Add("m_playerHasControl", m_playerHasControl);
    f.Add("m_id", m_id);
  }
  void OnEnter() override;

private:
  engine::fsm::FsmBool m_playerHasControl;
  engine::fsm::FsmString m_id;
  std::string m_inputKeyUsed;  // the key of the last entry, the one a later "true" must name
};

}  // namespace game
