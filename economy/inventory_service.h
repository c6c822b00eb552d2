#pragma once

#include <map>
#include <string>
#include <string_view>

#include "core/base/i_inventory_service.h"
#include "core/base/i_save_service.h"
#include "economy/items/item_database.h"
#include "engine/core/scene/component.h"
#include "framework/services/auto_init_service.h"
#include "framework/services/service_ref.h"

namespace game {

/// The player's items by id, reached through the service locator as IInventoryService. Initialised last
/// (group 5000), when it looks up the save service and the item database and keeps them. For now the
/// quantities live in memory only; they reach the save file with the save slots, and the item tables'
/// other kinds of item (shop upgrades, the other consumables) come with the items.
class InventoryService final : public engine::Component, public IInventoryService, public AutoInitService {
public:
  /// Looks up ISaveService and ItemDatabase through `serviceLocator`; a missing one is logged as a warning.
  void InitService(ServiceLocator& serviceLocator) override;

  int GetQuantity(std::string_view itemId) const override;
  void AddItem(std::string_view itemId) override { AddItem(itemId, 1, false); }
  /// An empty id or a quantity below 1 is logged and changes nothing. A heart container, whatever the
  /// quantity, is never held: it adds one "heartPiece" (the hero, listening, raises his maximum health)
  /// and then heals the hero to full.
  void AddItem(std::string_view itemId, int quantity, bool purchased) override;
  bool RemoveItem(std::string_view itemId, int quantity) override;
  /// "AutoPotion" heals the hero to his maximum and removes one; it is refused, and kept, when none is
  /// held, in a town level (the localised "ItemShopUnusableInTown"), without a hero and at full health
  /// (the localised "ItemShopFullHealth"). Other ids are not consumables yet.
  std::string UseItem(std::string_view itemId) override;

  /// The level being played is a town, as the item rules judge it (Consumable::InTown).
  bool InTown() const;

  const ServiceRef<ISaveService>& saveService() const { return m_saveService; }
  const ServiceRef<ItemDatabase>& itemDatabase() const { return m_itemDatabase; }

private:
  /// Stores the new count and raises InventoryEvent.
  void SetQuantity(std::string_view itemId, int quantity, bool purchased);
  std::string UseAutoPotion();
  void AddHeartContainer();

  ServiceRef<ISaveService> m_saveService;
  ServiceRef<ItemDatabase> m_itemDatabase;
  std::map<std::string, int, std::less<>> m_quantities;   // item id -> count held; absent ids hold 0
};

}  // namespace game
