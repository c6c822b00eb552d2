/*
 * Checks how the shop menus fill their grids: held quantities become one id per consumable slot,
 * and the goods of a form become tiles with an icon and a price. The tile test chains
 * RightGridItemIds into RightGridTiles and flattens each tile to a string, so that one comparison
 * covers id, icon and price.
 */
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "menus/shop/item_grid_fill.h"
#include "menus/shop/shop_purchase.h"
#include "tests/menus/shop/shop_fixture.h"

namespace game {
namespace {

using Ids = std::vector<std::string>;

TEST(ConsumableSlotsTest, EachUnitTakesASlotWhileSlotsRemain) {
  struct Case {
    const char* name;
    std::vector<std::pair<const char*, int>> held;
    int slots;
    Ids shown;
  };
  const Case cases[] = {
      {"two sponges and fire orbs", {{"Sponge", 2}, {"FireOrbs", 1}}, 3, {"Sponge", "Sponge", "FireOrbs"}},
      {"more units than slots", {{"Sponge", 2}, {"FireOrbs", 4}}, 3, {"Sponge", "Sponge", "FireOrbs"}},
      {"none held", {}, 3, {"", "", ""}},
      {"a spent entry takes no slot", {{"Sponge", 0}, {"FireOrbs", 1}}, 3, {"FireOrbs", "", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    InventoryData::Quantities held;
    for (const auto& [id, n] : c.held) held.Set(id, n);
    // The result has one entry per slot whatever is held: Sponge 2 and FireOrbs 4 over 3 slots
    // give Sponge, Sponge, FireOrbs and drop three orbs, while nothing held still gives three
    // empty ids.
    EXPECT_EQ(ConsumableSlotIds(held, c.slots), c.shown);
  }
}

class RightGridTilesTest : public test::ShopTest {
protected:
  /// "id/icon/price" per tile, "-" for no price.
  Ids Shown(ItemMenuForm form, int slots) {
    const bool prices = form != ItemMenuForm::Inventory;
    Ids out;
    for (const RightTile& t : RightGridTiles(RightGridItemIds(form, *m_inventory), slots, prices,
                                             [this](std::string_view id) { return m_items->GetPrice(id); },
                                             m_inventory))
      out.push_back(t.itemId + "/" + t.iconId + "/" + (t.withPrice ? t.price : "-"));
    return out;
  }
};

TEST_F(RightGridTilesTest, TheGoodsShowGroupedPricesAndOwnedUpgradesTheirSoldPicture) {
  HoldExactly("Cerberus", 1);
  const Ids smith = Shown(ItemMenuForm::Blacksmith, 9);
  EXPECT_EQ(smith[0], "Midas/Midas/400");
  EXPECT_EQ(smith[1], "Cerberus/CerberusSold/-");
  // An empty slot carries no price even though this form asks for prices.
  EXPECT_EQ(smith[8], "//-") << "past the list the slot is empty";

  EXPECT_EQ(Shown(ItemMenuForm::Inventory, 3), Ids({"MagnetBracelet/MagnetBracelet/-", "Cerberus/Cerberus/-", "//-"}))
      << "the inventory shows what is owned, plainly";

  const Ids shop = Shown(ItemMenuForm::ItemShop, 13);
  EXPECT_EQ(shop[0], "healthPotion/healthPotion/20");
  // The lambda replaces the price table with a number long enough to need two separators.
  const std::vector<RightTile> dear =
      RightGridTiles({"Midas"}, 1, true, [](std::string_view) { return 1234567; }, m_inventory);
  EXPECT_EQ(dear[0].price, "1,234,567") << "digit groups, no decimals";
}

}  // namespace
}  // namespace game
