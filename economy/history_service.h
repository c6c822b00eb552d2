#pragma once

#include "core/base/i_history_service.h"
#include "engine/core/scene/component.h"
#include "framework/events/game_events.h"
#include "framework/services/auto_init_service.h"

namespace game {

/// Play history and statistics, reached through the service locator as IHistoryService. When initialised
/// it listens to the hero's death, once however often it is initialised; what it records then comes with
/// the game statistics.
class HistoryService final : public engine::Component, public IHistoryService, public AutoInitService {
public:
  void InitService(ServiceLocator& serviceLocator) override;
  void OnDestroy() override;

private:
  void OnQuibDeath(const QuibDeathEvent& e);

  bool m_listening = false;
};

}  // namespace game
