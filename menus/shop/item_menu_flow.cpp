/*
 * Runs the item menus as a state machine without any widgets: browsing, confirming, showing a
 * message, closed. Choosing an item leads to the question, Confirm uses or buys it, and Cancel
 * goes one step back at a time until the menu closes. The form decides which grid can be chosen
 * from, and m_wiiGamepad turns off the pause and the Ok and Cancel presses. The returned Outcome
 * tells the caller what happened.
 */
#include "menus/shop/item_menu_flow.h"

#include "economy/items/inventory_service.h"
#include "engine/core/log/log.h"
#include "engine/ui/strings.h"
#include "framework/events/event_bus.h"
#include "framework/events/gui_event.h"
#include "framework/events/id_event.h"
#include "framework/events/pause_event.h"

namespace game {

ItemMenuFlow::ItemMenuFlow(ItemMenuForm form, bool wiiGamepad, InventoryService* inventory, ItemDatabase* items,
                           ISaveService* save)
    : m_form(form), m_wiiGamepad(wiiGamepad), m_inventory(inventory), m_items(items), m_save(save) {}

// The log gets a key or a fixed tag, so its lines stay the same whatever text is shown.
void ItemMenuFlow::ShowMessage(const std::string& text, std::string_view logged) {
  m_state = State::Message;
  m_line = text;
  engine::Log::Info("Shop message: " + std::string(logged));
}

void ItemMenuFlow::Open() {
  // On the second screen the game plays on beside the menu.
  if (!m_wiiGamepad) EventBus::instance().Raise(PauseEvent(true, true));
}

void ItemMenuFlow::ChooseRight(std::string_view itemId) {
  // The inventory's upgrades are there to be looked at, not chosen.
  if (m_state == State::Closed || m_form == ItemMenuForm::Inventory) return;
  m_selected = itemId;
  // An owned upgrade goes to a message and never to Confirming, the one state in which Confirm
  // buys.
  if (m_inventory != nullptr && IsOwnedUpgrade(*m_inventory, itemId)) {
    ShowMessage(engine::ui::Strings::Get(ShopMessages::ALREADY_PURCHASED), ShopMessages::ALREADY_PURCHASED);
    return;
  }
  if (!itemId.empty()) m_state = State::Confirming;
}

void ItemMenuFlow::ChooseLeft(std::string_view itemId) {
  if (m_state == State::Closed || m_form != ItemMenuForm::Inventory) return;
  m_selected = itemId;
  // On the second screen a tap describes and a second tap uses, with no question between.
  if (!itemId.empty() && !m_wiiGamepad) m_state = State::Confirming;
}

ItemMenuFlow::Outcome ItemMenuFlow::Confirm() {
  if (m_state != State::Confirming || m_inventory == nullptr) return Outcome::None;
  if (m_form == ItemMenuForm::Inventory) {
    // UseItem returns the error text to show; an empty string means the item was used.
    const std::string error = m_inventory->UseItem(m_selected);
    if (!error.empty()) {
      ShowMessage(error, "use error");
      return Outcome::None;
    }
    engine::Log::Info("Item used: " + m_selected);
    m_state = State::Browsing;
    m_line.clear();
    return Outcome::Used;
  }
  if (m_items == nullptr) return Outcome::None;
  const PurchaseResult result = BuyItem(*m_inventory, *m_items, m_save, m_selected);
  // A sale and a refusal both end in a message, so Purchased is returned with the state at
  // Message, not Browsing.
  ShowMessage(engine::ui::Strings::Get(result.messageKey), result.messageKey);
  return result.bought ? Outcome::Purchased : Outcome::None;
}

void ItemMenuFlow::CancelConfirmation() {
  if (m_state == State::Confirming) m_state = State::Browsing;
}

ItemMenuFlow::Outcome ItemMenuFlow::CancelPressed() {
  if (m_wiiGamepad) return Outcome::None;
  switch (m_state) {
    case State::Confirming: CancelConfirmation(); return Outcome::None;
    case State::Message: return StopShowingMessage();
    case State::Browsing: return Close();
    case State::Closed: break;
  }
  return Outcome::None;
}

ItemMenuFlow::Outcome ItemMenuFlow::OkPressed() {
  if (m_wiiGamepad || m_state != State::Message) return Outcome::None;
  return StopShowingMessage();
}

ItemMenuFlow::Outcome ItemMenuFlow::StopShowingMessage() {
  if (m_state != State::Message) return Outcome::None;
  m_state = State::Browsing;
  m_line.clear();
  // Buying the last upgrade does not close the blacksmith at once: the player first dismisses the
  // purchase message, and that press then returns Closed.
  if (m_form == ItemMenuForm::Blacksmith && m_inventory != nullptr && m_inventory->GetUnpurchasedUpgrades().empty())
    return Close();
  return Outcome::None;
}

ItemMenuFlow::Outcome ItemMenuFlow::Close() {
  if (m_state == State::Closed) return Outcome::None;
  // Set before the events go out, so a handler that calls Close again gets None and nothing is
  // raised twice.
  m_state = State::Closed;
  EventBus::instance().Raise(GuiEvent(ItemMenuTemplateName(m_form), GuiEvent::Command::GOBACK, true));
  EventBus::instance().Raise(IdEvent("BlacksmithMenuClose"));
  return Outcome::Closed;
}

}  // namespace game
