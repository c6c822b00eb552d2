/*
 * Opens a yes/no menu when the state is entered, closes it when the state is left, and passes the
 * answer to the graph as an event. The menu reaches the action only through a Model, which Detach
 * cuts off.
 */
#include "world/story/yes_no_action.h"

#include "framework/events/event_bus.h"
#include "framework/events/gui_event.h"

namespace game {

/// Forwards to the asking action while its question is open; answers nothing and shows empty texts after.
class YesNoAction::Model final : public IYesNoModel {
public:
  explicit Model(YesNoAction& action) : m_action(&action) {}
  void SetResponse(bool yes) override {
    if (m_action != nullptr) m_action->SetResponse(yes);
  }
  std::string headerText() const override { return m_action != nullptr ? m_action->headerText() : std::string(); }
  std::string messageText() const override { return m_action != nullptr ? m_action->messageText() : std::string(); }
  void Detach() { m_action = nullptr; }

private:
  YesNoAction* m_action;
};

YesNoAction::~YesNoAction() { Detach(); }

void YesNoAction::OnEnter() {
  Detach();
  m_model = std::make_shared<Model>(*this);
  eventBus().Raise(GuiEvent(GuiEvent::Names::YesNoMenu, GuiEvent::Command::OPEN, m_model.get(), false));
}

void YesNoAction::OnExit() {
  // Cut before CLOSE is raised, so nothing done while handling it can reach the action through the
  // model.
  Detach();
  eventBus().Raise(GuiEvent(GuiEvent::Names::YesNoMenu, GuiEvent::Command::CLOSE, true));
}

void YesNoAction::SetResponse(bool yes) { SendEvent(engine::fsm::EventName(yes ? "yes" : "no")); }

void YesNoAction::Detach() {
  // Told before the pointer is dropped, since another owner may keep the model alive.
  if (m_model) m_model->Detach();
  m_model.reset();
}

}  // namespace game
