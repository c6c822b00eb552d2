#pragma once

#include "core/base/i_inventory_service.h"
#include "framework/services/generic_mb_service_registration.h"

namespace game {

/// Offers the InventoryService component on its object under IInventoryService, always in group 5000
/// (whatever the scene set), so it is initialised after the services it looks up.
class InventoryServiceRegistration final : public GenericMBServiceRegistration<IInventoryService> {
public:
  static constexpr int REGISTRATION_GROUP = 5000;

  void Awake() override { SetRegistrationGroup(REGISTRATION_GROUP); }
};

}  // namespace game
