#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/i_inventory_service.h"
#include "core/base/i_save_service.h"
#include "economy/items/icon.h"
#include "economy/items/icon_database.h"
#include "economy/items/item_database.h"
#include "economy/save/inventory_data.h"
#include "engine/core/scene/component.h"
#include "engine/core/scene/ref.h"
#include "framework/services/auto_init_service.h"
#include "framework/services/service_ref.h"

namespace game {

/// The one place where the player's items are counted, reached through the service locator as
/// IInventoryService and initialised last (group 5000). It keeps no counts of its own: every access reads
/// the current slot's InventoryData through the save service, so a slot load or a roll-back is seen at once.
/// Every change raises InventoryEvent after the map changed, so a listener reading GetQuantity sees the new
/// count.
class InventoryService final : public engine::Component, public IInventoryService, public AutoInitService {
public:
  static constexpr int CONSUMABLE_SLOTS = 3;
  void Fields(engine::FieldSink& f);

  /// Looks up ISaveService and ItemDatabase through `serviceLocator`; a missing one is logged as a warning.
  void InitService(ServiceLocator& serviceLocator) override;

  /// 0 for an empty id, an id never held, or without a save service.
  int GetQuantity(std::string_view itemId) const override;
  void AddItem(std::string_view itemId) override { AddItem(itemId, 1, false); }
  /// An empty id or a quantity below 1 is logged and changes nothing; a count stops at INT32_MAX. A heart
  /// container, whatever the quantity, is never held: it adds one "heartPiece" (the hero, listening, raises
  /// his maximum health), marks the container as bought and heals the hero to full. `purchased` reaches no
  /// event: every event says false.
  void AddItem(std::string_view itemId, int quantity, bool purchased) override;
  bool RemoveItem(std::string_view itemId) { return RemoveItem(itemId, 1); }
  /// False, changing nothing, for an empty id, a quantity below 1 (both logged), an id not held or a count
  /// below `quantity`. An entry that reaches 0 stays in the map.
  bool RemoveItem(std::string_view itemId, int quantity) override;
  /// Sets the count of an id already in the map, raising no event.
  void SetQuantity(std::string_view itemId, std::int32_t quantity);
  /// Uses one held consumable: the potions heal the hero to full. An empty id, an upgrade (logged) or any
  /// other item that is no consumable gives the empty text and does nothing; a consumable not held gives
  /// the localised "ItemShopItemNotHeld"; a refused use gives its reason and keeps the item.
  std::string UseItem(std::string_view itemId) override;

  /// The held ids that are consumables with their counts, in inventory order.
  InventoryData::Quantities GetConsumableQuantities() const;
  /// How many more consumables the player may carry: 3 minus those held, below 0 when over-full.
  int availableConsumableSlots() const;
  /// The owned permanent upgrades, in inventory order.
  std::vector<std::string> GetUpgrades() const;
  /// The permanent upgrades not owned, in table order; empty without the item tables.
  std::vector<std::string> GetUnpurchasedUpgrades() const override;
  std::string GetDescription(std::string_view itemId) const;
  /// 0 for an empty id or without the item tables; -1 for an id in no table.
  std::int32_t GetPrice(std::string_view itemId) const;
  std::string GetName(std::string_view itemId) const;
  /// A new loader of the item's icon (the default icon for an id without one); null without an icon
  /// database, or when the database has no default icon either.
  IconLoaderPtr GetIcon(std::string_view itemId) const;
  /// The boot scene's icon list, or null.
  IconDatabase* iconDatabase() const { return m_iconDatabase.Get(); }

  /// The level being played is a town, as the item rules judge it (Consumable::InTown).
  bool InTown() const;

  const ServiceRef<ISaveService>& saveService() const { return m_saveService; }
  const ServiceRef<ItemDatabase>& itemDatabase() const { return m_itemDatabase; }

private:
  /// The current slot's counts; null (logged when `refusing` names the change) without a save service.
  InventoryData::Quantities* itemQuantities(const char* refusing = nullptr) const;
  void AddHeartContainer(std::string_view containerId);

  ServiceRef<ISaveService> m_saveService;
  ServiceRef<ItemDatabase> m_itemDatabase;

public:
  engine::Ref<IconDatabase> m_iconDatabase;   // set in the boot scene, on the service's own object
};

}  // namespace game
