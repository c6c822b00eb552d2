#pragma once

#include "economy/items/item_database.h"
#include "framework/services/generic_mb_service_registration.h"

namespace game {

/// Offers the ItemDatabase on its object under its own class, always in group -1 (whatever the scene set),
/// so it is initialised first.
class ItemDatabaseRegistration final : public GenericMBServiceRegistration<ItemDatabase> {
public:
  static constexpr int REGISTRATION_GROUP = -1;

  void Awake() override { SetRegistrationGroup(REGISTRATION_GROUP); }
};

}  // namespace game
