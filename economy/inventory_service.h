#pragma once

#include <map>
#include <string>
#include <string_view>

#include "core/base/i_inventory_service.h"
#include "core/base/i_save_service.h"
#include "economy/item_database.h"
#include "engine/core/scene/component.h"
#include "framework/services/auto_init_service.h"
#include "framework/services/service_ref.h"

namespace game {

/// The player's items by id, reached through the service locator as IInventoryService. Initialised last
/// (group 5000), when it looks up the save service and the item database and keeps them. For now the
/// quantities live in memory only; they reach the save file with the save slots, and the item tables'
/// kinds of item (heart containers, shop upgrades) come with the items.
class InventoryService final : public engine::Component, public IInventoryService, public AutoInitService {
public:
  /// The potion that heals the hero to full.
  static constexpr std::string_view AUTO_POTION = "AutoPotion";

  /// Looks up ISaveService and ItemDatabase through `serviceLocator`; a missing one is logged as a warning.
  void InitService(ServiceLocator& serviceLocator) override;

  int GetQuantity(std::string_view itemId) const override;
  void AddItem(std::string_view itemId) override { AddItem(itemId, 1, false); }
  /// An empty id or a quantity below 1 is logged and changes nothing.
  void AddItem(std::string_view itemId, int quantity, bool purchased) override;
  bool RemoveItem(std::string_view itemId, int quantity) override;
  /// "AutoPotion" heals the hero to his maximum and removes one; it is refused, and kept, when none is
  /// held, without a hero and at full health. Other ids are not consumables yet.
  std::string UseItem(std::string_view itemId) override;

  const ServiceRef<ISaveService>& saveService() const { return m_saveService; }
  const ServiceRef<ItemDatabase>& itemDatabase() const { return m_itemDatabase; }

private:
  /// Stores the new count and raises InventoryEvent.
  void SetQuantity(std::string_view itemId, int quantity, bool purchased);
  std::string UseAutoPotion();

  ServiceRef<ISaveService> m_saveService;
  ServiceRef<ItemDatabase> m_itemDatabase;
  std::map<std::string, int, std::less<>> m_quantities;   // item id -> count held; absent ids hold 0
};

}  // namespace game
