#pragma once

#include "engine/core/engine.h"
#include "framework/events/delegate.h"
#include "framework/events/gui_event.h"
#include "framework/mvp/model.h"

namespace game {

/// The menu manager's model: it hears every GuiEvent on the bus from the moment it is made and hands
/// each to the callback of its command. It leaves the bus when destroyed, so the bus never calls a model
/// its manager has dropped.
class GuiModel final : public Model, public Trackable {
public:
  GuiModel();
  ~GuiModel() override;
  GuiModel(const GuiModel&) = delete;
  GuiModel& operator=(const GuiModel&) = delete;

  Delegate<const GuiEvent&> OpenGuiRequested{"GuiModel.OpenGuiRequested"};
  Delegate<const GuiEvent&> CloseGuiRequested{"GuiModel.CloseGuiRequested"};
  Delegate<const GuiEvent&> GoBackToPreviousGuiRequested{"GuiModel.GoBackToPreviousGuiRequested"};

  void OnGuiEvent(const GuiEvent& e);

private:
  engine::Engine* m_engine;   // whose bus it listens on
};

}  // namespace game
