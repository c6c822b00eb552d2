/*
 * Drives the item menu's state machine directly, with no widgets or menu manager. A choice leads
 * from Browsing to Confirming, or straight to Message when it is refused at once; Confirm then
 * buys, uses or refuses, and Ok or Cancel leads back or closes. Each step is judged by the
 * returned Outcome, the state and the events in the fixture's log, which Take empties, so every
 * Take covers only what happened since the one before.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "economy/items/perma_upgrade.h"
#include "engine/ui/strings.h"
#include "menus/shop/item_menu_flow.h"
#include "tests/menus/shop/shop_fixture.h"
#include "tests/support/log_capture.h"

namespace game {
namespace {

using engine::LogLevel;
using State = ItemMenuFlow::State;
using Outcome = ItemMenuFlow::Outcome;
using Lines = std::vector<std::string>;

class ItemMenuFlowTest : public test::ShopTest {
protected:
  // The flow comes back already open, so on the normal screen its pause event is logged before the
  // caller can act. A test that only wants later events has to empty the log first.
  ItemMenuFlow Menu(ItemMenuForm form, bool wiiGamepad = false) {
    ItemMenuFlow flow(form, wiiGamepad, m_inventory, m_items, m_save);
    flow.Open();
    return flow;
  }
};

TEST_F(ItemMenuFlowTest, KeysWalkBetweenBrowsingConfirmingAndMessagesAndCancelWhileBrowsingCloses) {
  // Ten coins are fewer than a Sponge costs, so Confirm below ends in the not-enough message
  // instead of a sale.
  HoldExactly(ItemIds::COIN, 10);
  ItemMenuFlow shop = Menu(ItemMenuForm::ItemShop);
  EXPECT_EQ(m_events->Take(), Lines({"Pause 1 1"}));

  shop.ChooseRight("Sponge");
  EXPECT_EQ(shop.state(), State::Confirming);
  shop.CancelPressed();
  EXPECT_EQ(shop.state(), State::Browsing) << "Cancel on the confirmation only leaves it";
  EXPECT_EQ(shop.selectedItem(), "Sponge") << "the same item stays chosen";
  shop.ChooseRight("Sponge");
  shop.CancelConfirmation();
  EXPECT_EQ(shop.state(), State::Browsing) << "No does the same";

  // Both keys must dismiss a message alike. Each pass ends in Browsing, which is where the next
  // one, and the checks after the loop, have to start.
  for (const bool ok : {true, false}) {
    SCOPED_TRACE(ok ? "Ok" : "Cancel");
    shop.ChooseRight("Sponge");
    EXPECT_EQ(shop.Confirm(), Outcome::None);
    EXPECT_EQ(shop.state(), State::Message);
    EXPECT_EQ(shop.line(), engine::ui::Strings::Get("ItemShopNotEnoughPixels"));
    EXPECT_EQ(ok ? shop.OkPressed() : shop.CancelPressed(), Outcome::None);
    EXPECT_EQ(shop.state(), State::Browsing) << "a message is only dismissed";
    EXPECT_TRUE(shop.line().empty());
  }
  EXPECT_EQ(shop.OkPressed(), Outcome::None) << "Ok while browsing chooses through the grid, not here";
  EXPECT_TRUE(m_events->Take().empty());

  EXPECT_EQ(shop.CancelPressed(), Outcome::Closed);
  EXPECT_EQ(m_events->Take(), Lines({"GOBACK ItemShopMenu scrim", "Id BlacksmithMenuClose"}));
  EXPECT_EQ(shop.CancelPressed(), Outcome::None) << "closed once";
  EXPECT_TRUE(m_events->Take().empty());
}

TEST_F(ItemMenuFlowTest, TheBlacksmithRefusesWhatIsOwnedAndClosesHimselfOnceAllIsSold) {
  const std::vector<std::string> upgrades = PermaUpgrade::GetAllUpgradeIds();
  ASSERT_GE(upgrades.size(), 2u);
  // Starting at 1 leaves upgrades[0] as the only one for sale. The coins match its price exactly,
  // so the purchase both completes the set and brings the purse to 0.
  for (size_t i = 1; i < upgrades.size(); ++i) HoldExactly(upgrades[i], 1);
  HoldExactly(ItemIds::COIN, m_items->GetPrice(upgrades[0]));
  ItemMenuFlow smith = Menu(ItemMenuForm::Blacksmith);
  m_events->Take();
  engine::test::LogCapture log;

  smith.ChooseRight(upgrades[1]);
  EXPECT_EQ(smith.state(), State::Message) << "no confirmation for an owned upgrade";
  EXPECT_EQ(smith.line(), engine::ui::Strings::Get("ItemShopAlreadyPurchased"));
  EXPECT_TRUE(log.Has(LogLevel::Info, "Shop message: ItemShopAlreadyPurchased"));
  EXPECT_EQ(smith.OkPressed(), Outcome::None) << "something is still for sale";

  smith.ChooseRight(upgrades[0]);
  ASSERT_EQ(smith.state(), State::Confirming);
  EXPECT_EQ(smith.Confirm(), Outcome::Purchased);
  EXPECT_EQ(smith.line(), engine::ui::Strings::Get("UILabelShopThankYouText"));
  EXPECT_EQ(Coins(), 0);
  EXPECT_TRUE(m_events->Take().empty()) << "the thanks wait for Ok";
  // The same key that returned None above now closes the menu, because the purchase left nothing
  // to sell.
  EXPECT_EQ(smith.OkPressed(), Outcome::Closed);
  EXPECT_EQ(m_events->Take(), Lines({"GOBACK BlackSmithShopMenu scrim", "Id BlacksmithMenuClose"}));
}

TEST_F(ItemMenuFlowTest, TheInventoryUsesAHeldConsumableAndExplainsARefusal) {
  // The hero is hurt, 1 of 3, so that the potion has something to heal and is not refused.
  StartLevelWithHero(1, 3);
  HoldExactly("healthPotion", 1);
  ItemMenuFlow inventory = Menu(ItemMenuForm::Inventory);
  engine::test::LogCapture log;

  inventory.ChooseRight("MagnetBracelet");
  EXPECT_EQ(inventory.state(), State::Browsing) << "the owned upgrades are only shown";

  inventory.ChooseLeft("healthPotion");
  ASSERT_EQ(inventory.state(), State::Confirming);
  EXPECT_EQ(inventory.Confirm(), Outcome::Used);
  EXPECT_EQ(inventory.state(), State::Browsing);
  EXPECT_EQ(m_inventory->GetQuantity("healthPotion"), 0);
  EXPECT_TRUE(log.Has(LogLevel::Info, "Item used: healthPotion"));

  // A second choice of the slot the grid has not yet refilled must not heal again for nothing.
  inventory.ChooseLeft("healthPotion");
  // The count is already 0, so the refusal comes from checking the inventory again at Confirm.
  EXPECT_EQ(inventory.Confirm(), Outcome::None);
  EXPECT_EQ(inventory.state(), State::Message);
  EXPECT_EQ(inventory.line(), engine::ui::Strings::Get("ItemShopItemNotHeld"));
  EXPECT_TRUE(log.Has(LogLevel::Info, "Shop message: use error"));

  // The first Cancel only dismisses the message; the second one closes the menu.
  EXPECT_EQ(inventory.CancelPressed(), Outcome::None);
  EXPECT_EQ(inventory.CancelPressed(), Outcome::Closed);
  // The log has not been emptied since opening, so the pause comes first. The flow itself raises
  // no unpause on closing.
  EXPECT_EQ(m_events->Take(), Lines({"Pause 1 1", "GOBACK InventoryMenuTemplate scrim", "Id BlacksmithMenuClose"}));
}

TEST_F(ItemMenuFlowTest, OnTheSecondScreenNothingPausesAndTheKeysDoNothing) {
  // The true is wiiGamepad. The log is first read at the end, so its being empty covers the
  // opening as well as Cancel.
  ItemMenuFlow inventory = Menu(ItemMenuForm::Inventory, true);
  inventory.ChooseLeft("Sponge");
  EXPECT_EQ(inventory.state(), State::Browsing) << "no question on the second screen";
  EXPECT_EQ(inventory.CancelPressed(), Outcome::None);
  EXPECT_EQ(inventory.state(), State::Browsing) << "Cancel does not close it";
  EXPECT_TRUE(m_events->Take().empty());
}

}  // namespace
}  // namespace game
