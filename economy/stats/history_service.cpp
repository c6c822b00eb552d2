/*
 * Holds a map of chest times and empties it whenever the hero's death is heard on the event bus.
 * Initialisation subscribes and destruction unsubscribes, with one flag keeping the two paired.
 * Saving acts on the stored preference only when the map is empty.
 */
#include "economy/stats/history_service.h"

#include "core/base/kinematics/real_time_text.h"
#include "engine/core/engine.h"
#include "engine/core/log/log.h"
#include "engine/core/settings/preferences.h"
#include "framework/events/event_bus.h"

namespace game {

void HistoryService::InitService(ServiceLocator& /*serviceLocator*/) {
  // The bus keeps duplicates, and a reload initialises again.
  if (m_listening) return;
  EventBus::instance().AddListener<QuibDeathEvent>(*this, &HistoryService::OnQuibDeath);
  m_listening = true;
}

void HistoryService::OnDestroy() {
  // A component destroyed before it was initialised has no listener to remove.
  if (!m_listening) return;
  EventBus::instance().RemoveListener<QuibDeathEvent>(*this, &HistoryService::OnQuibDeath);
  m_listening = false;
}

void HistoryService::OnQuibDeath(const QuibDeathEvent& /*e*/) { LoadChestTimes(); }

void HistoryService::LoadChestTimes() { m_cachedTreasureChestTimes.clear(); }

void HistoryService::Save() {
  if (m_cachedTreasureChestTimes.empty()) {
    // With no engine running there are no preferences to reach, so the key is simply left alone.
    if (engine::Engine* current = engine::Engine::CurrentOrNull())
      current->Service<engine::Preferences>().DeleteKey(CHEST_TIMES_KEY);
    return;
  }
  engine::Log::Warning(RealTimeText() + " HistoryService saving is probably broken.", &Object());
}

nlohmann::json HistoryService::GetSaveData() const {
  engine::Log::Warning(RealTimeText() + " Saves for HistoryService is not implemented!", &Object());
  // Becomes a JSON null, not an empty object.
  return nullptr;
}

void HistoryService::LoadData(const nlohmann::json& given) const {
  engine::Log::Info(RealTimeText() + " Load not implemented for HistoryService data. We got object " +
                        std::string(given.type_name()),
                    &Object());
}

}  // namespace game
