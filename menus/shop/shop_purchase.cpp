/*
 * Decides which form the item menu takes, what its right grid lists, and whether a purchase goes
 * through. BuyItem makes all its checks before it changes anything, so a refusal leaves the
 * inventory and the save as they were. Its result carries a text key, not the text itself.
 */
#include "menus/shop/shop_purchase.h"

#include "core/base/i_save_service.h"
#include "core/base/item_ids.h"
#include "economy/items/consumable.h"
#include "economy/items/inventory_service.h"
#include "economy/items/item_database.h"
#include "economy/items/perma_upgrade.h"
#include "engine/core/log/log.h"

namespace game {

ItemMenuForm ItemMenuFormOf(bool shopNotInventory, bool sellingPermaUpgrades) {
  // The model's flag counts only in a shop; an inventory stays one even if the model sells
  // upgrades.
  if (!shopNotInventory) return ItemMenuForm::Inventory;
  return sellingPermaUpgrades ? ItemMenuForm::Blacksmith : ItemMenuForm::ItemShop;
}

const char* ItemMenuTemplateName(ItemMenuForm form) {
  switch (form) {
    case ItemMenuForm::ItemShop: return "ItemShopMenu";
    case ItemMenuForm::Blacksmith: return "BlackSmithShopMenu";
    case ItemMenuForm::Inventory: break;
  }
  return "InventoryMenuTemplate";
}

namespace {

PurchaseResult Refused(const char* key) { return {false, 0, key}; }

}  // namespace

PurchaseResult BuyItem(InventoryService& inventory, ItemDatabase& items, ISaveService* save, std::string_view itemId) {
  const std::int32_t price = items.GetPrice(itemId);
  if (price < 0) return Refused(ShopMessages::ITEM_UNAVAILABLE);
  // Having exactly the price is enough: 30 coins buy an item at 30 and leave 0.
  if (inventory.GetQuantity(ItemIds::COIN) < price) return Refused(ShopMessages::NOT_ENOUGH_PIXELS);
  if (Consumable::IsNonHeartContainterConsumable(itemId) && inventory.availableConsumableSlots() <= 0)
    return Refused(ShopMessages::NOT_ENOUGH_SPACE);
  inventory.AddItem(itemId, 1, true);
  // A free item takes nothing: the inventory refuses a removal of no coins.
  if (price > 0) inventory.RemoveItem(ItemIds::COIN, price);
  // Saved after both changes, so the slot never holds the item with its coins unspent.
  if (save != nullptr) save->Save();
  engine::Log::Info("Shop purchase: " + std::string(itemId) + " for " + std::to_string(price));
  return {true, price, ShopMessages::THANK_YOU};
}

// False for a consumable, however many are held.
bool IsOwnedUpgrade(const InventoryService& inventory, std::string_view itemId) {
  return PermaUpgrade::IsPermaUpgrade(itemId) && inventory.GetQuantity(itemId) > 0;
}

std::vector<std::string> RightGridItemIds(ItemMenuForm form, const InventoryService& inventory) {
  switch (form) {
    case ItemMenuForm::Blacksmith: return PermaUpgrade::GetAllUpgradeIds();
    case ItemMenuForm::ItemShop: return Consumable::AvailableConsumableIds();
    case ItemMenuForm::Inventory: break;
  }
  return inventory.GetUpgrades();
}

}  // namespace game
