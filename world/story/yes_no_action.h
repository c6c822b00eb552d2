#pragma once

#include <memory>
#include <string>

#include "engine/fsm/value.h"
#include "world/contracts/i_yes_no_model.h"
#include "world/story/scripted_action.h"

namespace game {

/// Ask the player yes or no. Fires either event 'yes' or 'no'. On entry it opens "YesNoMenu" with the two
/// texts; the action never finishes by itself, the graph leaves on the answer, and however the state is
/// left the menu is closed.
///
/// The menu is handed a small model of its own rather than the action: the menu manager keeps a plain
/// model only while a shared pointer owns it, and the model must stop answering once the question is
/// over (the state left, or the machine gone) even if the menu still holds it.
class YesNoAction final : public ScriptedAction {
public:
  ~YesNoAction() override;

  void Fields(engine::FieldSink& f) {
    f.Add("m_headerText", m_headerText);
    f.Add("m_messageText", m_messageText);
  }
  void OnEnter() override;
  void OnExit() override;

  /// Sends "yes" for true, "no" for false.
  void SetResponse(bool yes);
  std::string headerText() const { return m_headerText.IsNone() ? std::string() : m_headerText.Get(); }
  std::string messageText() const { return m_messageText.IsNone() ? std::string() : m_messageText.Get(); }

private:
  class Model;

  void Detach();

  engine::fsm::FsmString m_headerText;
  engine::fsm::FsmString m_messageText;
  std::shared_ptr<Model> m_model;
};

}  // namespace game
