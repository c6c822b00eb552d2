#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class ISaveService;
class InventoryService;
class ItemDatabase;

/// The three faces of the item menu: the pause menu's inventory, the merchant's consumables and the
/// blacksmith's lasting upgrades. The template fixes whether it is a shop, the model whether it sells
/// upgrades.
enum class ItemMenuForm { Inventory, ItemShop, Blacksmith };

ItemMenuForm ItemMenuFormOf(bool shopNotInventory, bool sellingPermaUpgrades);
/// The name of the menu's own template, which its go-back request must carry: the manager goes back only
/// when the name is the active menu's.
const char* ItemMenuTemplateName(ItemMenuForm form);

/// The localisation keys of the shop's answers.
struct ShopMessages {
  static constexpr const char* NOT_ENOUGH_PIXELS = "ItemShopNotEnoughPixels";
  static constexpr const char* NOT_ENOUGH_SPACE = "ItemShopNotEnoughSpace";
  static constexpr const char* ALREADY_PURCHASED = "ItemShopAlreadyPurchased";
  static constexpr const char* ITEM_UNAVAILABLE = "ItemShopItemUnavailable";
  static constexpr const char* THANK_YOU = "UILabelShopThankYouText";
};

/// What came of one purchase: the key of the text to show (the thanks, or why it was refused) and, when
/// it went through, the price paid.
struct PurchaseResult {
  bool bought = false;
  std::int32_t price = 0;
  std::string messageKey;
};

/// Buys one of `itemId`. Coins are checked before the consumable slots, so a player short of both hears
/// about the coins; heart containers need no slot. An id with no price (none in the tables, or a negative
/// one) is not for sale: taking a negative price would hand out coins or, as the inventory refuses such a
/// removal, the item for free. A purchase adds the item, takes the coins, saves the slot (when there is a
/// save service) and logs "Shop purchase: ID for PRICE".
PurchaseResult BuyItem(InventoryService& inventory, ItemDatabase& items, ISaveService* save, std::string_view itemId);

/// A lasting upgrade the player already owns: the blacksmith shows it sold and will not sell it again.
bool IsOwnedUpgrade(const InventoryService& inventory, std::string_view itemId);

/// The ids the right-hand grid lists: every upgrade at the blacksmith, the goods on sale at the merchant
/// (one heart container at a time), the upgrades owned in the inventory.
std::vector<std::string> RightGridItemIds(ItemMenuForm form, const InventoryService& inventory);

}  // namespace game
