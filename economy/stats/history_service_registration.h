#pragma once

#include "core/base/i_history_service.h"
#include "framework/services/generic_mb_service_registration.h"

namespace game {

/// Offers the HistoryService component on its object under IHistoryService, with the group set in the scene.
class HistoryServiceRegistration final : public GenericMBServiceRegistration<IHistoryService> {};

}  // namespace game
