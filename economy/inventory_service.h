#pragma once

#include "core/base/i_inventory_service.h"
#include "core/base/i_save_service.h"
#include "economy/item_database.h"
#include "engine/core/scene/component.h"
#include "framework/services/auto_init_service.h"
#include "framework/services/service_ref.h"

namespace game {

/// The player's items by id, reached through the service locator as IInventoryService. Initialised last
/// (group 5000), when it looks up the save service and the item database and keeps them. Adding, removing
/// and counting items come with the inventory itself.
class InventoryService final : public engine::Component, public IInventoryService, public AutoInitService {
public:
  /// Looks up ISaveService and ItemDatabase through `serviceLocator`; a missing one is logged as a warning.
  void InitService(ServiceLocator& serviceLocator) override;

  const ServiceRef<ISaveService>& saveService() const { return m_saveService; }
  const ServiceRef<ItemDatabase>& itemDatabase() const { return m_itemDatabase; }

private:
  ServiceRef<ISaveService> m_saveService;
  ServiceRef<ItemDatabase> m_itemDatabase;
};

}  // namespace game
