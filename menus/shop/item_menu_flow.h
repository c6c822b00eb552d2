#pragma once

#include <string>
#include <string_view>

#include "menus/shop/shop_purchase.h"

namespace game {

class ISaveService;
class InventoryService;
class ItemDatabase;

/// What the item menu is doing, apart from its widgets: browsing the grids, asking for a confirmation
/// (No preselected), or showing a message (a refusal, the thanks, why an item cannot be used) until Ok
/// or Cancel. The presenter mirrors `line()` into the description line and `confirming()` into the bottom
/// panel, and plays the sounds `Outcome` names.
class ItemMenuFlow {
public:
  enum class State { Browsing, Confirming, Message, Closed };

  /// What an answer asks the presenter to do beyond showing the state.
  enum class Outcome {
    None,
    Purchased,     // play the purchase sound
    Used,          // play the use sound; the grids refresh and the first consumable is current again
    Closed,        // the go-back request and "BlacksmithMenuClose" were raised
  };

  ItemMenuFlow(ItemMenuForm form, bool wiiGamepad, InventoryService* inventory, ItemDatabase* items,
               ISaveService* save);

  /// The menu has opened: outside the second screen the game and the hero freeze while it is up.
  void Open();

  ItemMenuForm form() const { return m_form; }
  State state() const { return m_state; }
  bool confirming() const { return m_state == State::Confirming; }
  bool showingMessage() const { return m_state == State::Message; }
  /// The item last chosen; it stays chosen when a confirmation is cancelled.
  const std::string& selectedItem() const { return m_selected; }
  /// The text of the message shown, empty while browsing or confirming.
  const std::string& line() const { return m_line; }

  /// A goods (or, in the inventory, an owned upgrade) tile was chosen. An upgrade already owned is
  /// refused with a message and no confirmation.
  void ChooseRight(std::string_view itemId);
  /// A held consumable was chosen to be used.
  void ChooseLeft(std::string_view itemId);
  /// Yes: buys (shop forms) or uses (inventory) the chosen item.
  Outcome Confirm();
  /// No: back to browsing, the same item still chosen.
  void CancelConfirmation();
  /// The Cancel key: leaves the confirmation, dismisses a message, or closes the menu while browsing.
  /// Does nothing on the second screen, which has no keys.
  Outcome CancelPressed();
  /// The Ok key: dismisses a message.
  Outcome OkPressed();
  /// Leaves a message; the blacksmith closes by himself once nothing is left to sell.
  Outcome StopShowingMessage();
  /// Raises the go-back request for the menu's own template, then "BlacksmithMenuClose" (on every close,
  /// whatever the form, as the town's graphs wait for it).
  Outcome Close();

private:
  void ShowMessage(const std::string& text, std::string_view logged);

  ItemMenuForm m_form;
  bool m_wiiGamepad;
  InventoryService* m_inventory;
  ItemDatabase* m_items;
  ISaveService* m_save;
  State m_state = State::Browsing;
  std::string m_selected;
  std::string m_line;
};

}  // namespace game
