#include "menus/gui/gui_model.h"

#include "engine/core/log/log.h"
#include "framework/events/event_bus.h"

namespace game {

GuiModel::GuiModel() : m_engine(engine::Engine::CurrentOrNull()) {
  if (m_engine != nullptr) EventBus::instance().AddListener<GuiEvent>(*this, &GuiModel::OnGuiEvent);
}

GuiModel::~GuiModel() {
  // Only the bus of the engine it joined, and only while that engine is still current.
  if (m_engine != nullptr && engine::Engine::CurrentOrNull() == m_engine)
    EventBus::instance().RemoveListener<GuiEvent>(*this, &GuiModel::OnGuiEvent);
}

void GuiModel::OnGuiEvent(const GuiEvent& e) {
  switch (e.command()) {
    case GuiEvent::Command::OPEN: OpenGuiRequested.Invoke(e); return;
    case GuiEvent::Command::CLOSE: CloseGuiRequested.Invoke(e); return;
    case GuiEvent::Command::GOBACK: GoBackToPreviousGuiRequested.Invoke(e); return;
  }
  engine::Log::Warning("GuiModel::OnGuiEvent - Unrecognized GuiEvent command!");
}

}  // namespace game
