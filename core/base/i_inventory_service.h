#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace game {

/// The inventory service as lower subsystems reach it through the service locator (under this type). The
/// economy's InventoryService implements it. Every change raises InventoryEvent on the event bus with the
/// old and the new quantity.
class IInventoryService {
public:
  virtual ~IInventoryService() = default;

  /// How many of `itemId` are held; 0 for an empty or unknown id.
  virtual int GetQuantity(std::string_view itemId) const = 0;
  /// Adds one of `itemId` (a collected coin, a heart piece).
  virtual void AddItem(std::string_view itemId) = 0;
  /// Adds `quantity` of `itemId`; `purchased` tells listeners it came from a shop.
  virtual void AddItem(std::string_view itemId, int quantity, bool purchased) = 0;
  /// Takes `quantity` away when at least that many are held; false (and nothing changed) otherwise.
  virtual bool RemoveItem(std::string_view itemId, int quantity) = 0;
  /// Uses one of a consumable: empty on success, else a text saying why it was refused (the item kept).
  virtual std::string UseItem(std::string_view itemId) = 0;
  /// The ids of the permanent upgrades the shops still offer; empty once every one has been bought, and
  /// always empty while the inventory knows no item table.
  virtual std::vector<std::string> GetUnpurchasedUpgrades() const { return {}; }
};

}  // namespace game
