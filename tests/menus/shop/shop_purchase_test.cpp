/*
 * Buys items through BuyItem against the fixture's inventory, item tables and save slot 0, then
 * looks at what each purchase left behind: the returned message key, the coins, the quantity held,
 * the slot file and the log. The list tests ask RightGridItemIds which goods a menu form offers
 * and how ownership changes that list. Tests set their starting state with Hold and HoldExactly
 * before they buy or list anything, since the result depends on the coins and items held at that
 * moment.
 */
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/base/item_ids.h"
#include "economy/items/inventory_service.h"
#include "engine/core/log/log.h"
#include "menus/shop/shop_purchase.h"
#include "tests/menus/shop/shop_fixture.h"
#include "tests/support/log_capture.h"

namespace game {
namespace {

using engine::LogLevel;

using ShopPurchaseTest = test::ShopTest;

TEST_F(ShopPurchaseTest, APurchaseChecksThePriceTheCoinsAndTheSlotsInThatOrder) {
  struct Case {
    const char* name;
    int coins;
    std::vector<std::pair<const char*, int>> held;
    const char* buying;
    bool bought;
    const char* message;
    int coinsAfter;
    int quantityAfter;
  };
  // The fourth case fixes the order of the checks: with 10 coins and three Sponges both the price
  // and the space fail, and the message must name the coins. The third has coins enough, so the
  // space is what stops it.
  const Case cases[] = {
      {"the exact price leaves no coins", 30, {}, "Sponge", true, "UILabelShopThankYouText", 0, 1},
      {"one coin short", 29, {}, "Sponge", false, "ItemShopNotEnoughPixels", 29, 0},
      {"three consumables held", 500, {{"Sponge", 2}, {"FireOrbs", 1}}, "healthPotion", false,
       "ItemShopNotEnoughSpace", 500, 0},
      {"short of both coins and space: the coins are named", 10, {{"Sponge", 3}}, "healthPotion", false,
       "ItemShopNotEnoughPixels", 10, 0},
      {"a lasting upgrade takes no slot", 400, {{"Sponge", 3}}, "Midas", true, "UILabelShopThankYouText", 0, 1},
      {"an id in no table has no price", 500, {}, "NoSuchItem", false, "ItemShopItemUnavailable", 500, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one inventory, so the goods go back to zero first. Otherwise the Sponge
    // bought in the first case would still fill a slot in the third.
    for (const char* id : {"Sponge", "FireOrbs", "healthPotion", "Midas"}) HoldExactly(id, 0);
    HoldExactly(ItemIds::COIN, c.coins);
    for (const auto& [id, n] : c.held) Hold(id, n);
    const int before = m_inventory->GetQuantity(c.buying);
    // With the file gone beforehand, finding it after BuyItem proves that this purchase saved, not
    // an earlier case.
    std::filesystem::remove(SlotFile(0));

    engine::test::LogCapture log;
    const PurchaseResult result = BuyItem(*m_inventory, *m_items, m_save, c.buying);

    EXPECT_EQ(result.bought, c.bought);
    EXPECT_EQ(result.messageKey, c.message);
    EXPECT_EQ(Coins(), c.coinsAfter);
    EXPECT_EQ(m_inventory->GetQuantity(c.buying), before + c.quantityAfter);
    EXPECT_EQ(std::filesystem::exists(SlotFile(0)), c.bought) << "saved only when bought";
    EXPECT_EQ(log.HasContaining(LogLevel::Info, "Saving to"), c.bought);
    // The price in the line is the coins spent: the first case goes from 30 to 0 and must log
    // "Shop purchase: Sponge for 30".
    EXPECT_EQ(log.Has(LogLevel::Info, std::string("Shop purchase: ") + c.buying + " for " +
                                          std::to_string(c.coins - c.coinsAfter)),
              c.bought);
  }
}

TEST_F(ShopPurchaseTest, AHeartContainerIsBoughtWithEverySlotFullAndMakesWayForTheNext) {
  Hold(ItemIds::COIN, 100);
  Hold("Sponge", 3);
  // Builds the list afresh at each call, so the checks after the purchase see the changed
  // inventory.
  const auto shopGoods = [this] { return RightGridItemIds(ItemMenuForm::ItemShop, *m_inventory); };
  const auto offers = [](const std::vector<std::string>& ids, std::string_view id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
  };
  ASSERT_TRUE(offers(shopGoods(), "FirstHeartContainer"));
  EXPECT_FALSE(offers(shopGoods(), "SecondHeartContainer"));

  const PurchaseResult result = BuyItem(*m_inventory, *m_items, m_save, "FirstHeartContainer");

  EXPECT_TRUE(result.bought);
  EXPECT_EQ(Coins(), 0);
  // The container is counted under HEART_PIECE, not looked up under the id that was bought.
  EXPECT_EQ(m_inventory->GetQuantity(ItemIds::HEART_PIECE), 1);
  EXPECT_FALSE(offers(shopGoods(), "FirstHeartContainer"));
  EXPECT_TRUE(offers(shopGoods(), "SecondHeartContainer"));
}

TEST_F(ShopPurchaseTest, TheRightGridListsPerForm) {
  Hold("Cerberus", 1);
  const std::vector<std::string> owned = m_inventory->GetUpgrades();
  EXPECT_EQ(RightGridItemIds(ItemMenuForm::Inventory, *m_inventory), owned);
  // Without this the equality above would also pass with two empty lists.
  EXPECT_NE(std::find(owned.begin(), owned.end(), "Cerberus"), owned.end());
  const std::vector<std::string> blacksmith = RightGridItemIds(ItemMenuForm::Blacksmith, *m_inventory);
  EXPECT_EQ(blacksmith.size(), m_items->permaUpgradeDatabase().Keys().size()) << "owned ones too, shown sold";
  EXPECT_TRUE(IsOwnedUpgrade(*m_inventory, "Cerberus"));
  EXPECT_FALSE(IsOwnedUpgrade(*m_inventory, "Midas"));
  Hold("Sponge", 1);
  EXPECT_FALSE(IsOwnedUpgrade(*m_inventory, "Sponge")) << "a held consumable is no owned upgrade";
}

// The second flag matters only when the first is true: without a shop template both models give
// the inventory form.
TEST(ItemMenuFormTest, TheTemplateAndTheModelChooseTheFormAndItsOwnName) {
  EXPECT_STREQ(ItemMenuTemplateName(ItemMenuFormOf(false, false)), "InventoryMenuTemplate");
  EXPECT_STREQ(ItemMenuTemplateName(ItemMenuFormOf(false, true)), "InventoryMenuTemplate");
  EXPECT_STREQ(ItemMenuTemplateName(ItemMenuFormOf(true, false)), "ItemShopMenu");
  EXPECT_STREQ(ItemMenuTemplateName(ItemMenuFormOf(true, true)), "BlackSmithShopMenu");
}

}  // namespace
}  // namespace game
