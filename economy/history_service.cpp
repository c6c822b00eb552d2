#include "economy/history_service.h"

#include "framework/events/event_bus.h"

namespace game {

void HistoryService::InitService(ServiceLocator& /*serviceLocator*/) {
  // The bus keeps duplicates, and a reload initialises again.
  if (m_listening) return;
  EventBus::instance().AddListener<QuibDeathEvent>(*this, &HistoryService::OnQuibDeath);
  m_listening = true;
}

void HistoryService::OnDestroy() {
  if (!m_listening) return;
  EventBus::instance().RemoveListener<QuibDeathEvent>(*this, &HistoryService::OnQuibDeath);
  m_listening = false;
}

void HistoryService::OnQuibDeath(const QuibDeathEvent& /*e*/) {}

}  // namespace game
