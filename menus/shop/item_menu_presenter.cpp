/*
 * Runs an item menu by passing clicks and keys to an ItemMenuFlow and showing what the flow
 * answers. Go settles the model and the form, builds the flow, then fills the grids and links the
 * buttons, so the handlers do nothing before it. A chosen tile goes to the flow, which may ask a
 * question or give a message; HandleConfirm and HandleCancel answer the question, and Update reads
 * the keys. The message flag m_showingError, the remembered tile m_selectedItem and the two frame
 * numbers are shared by these paths. With the Wii gamepad, Update and the key links are off and a
 * tile only shows information.
 */
#include "menus/shop/item_menu_presenter.h"

#include <string>

#include "core/base/find_in_scenes.h"
#include "core/base/i_save_service.h"
#include "economy/items/inventory_service.h"
#include "economy/items/item.h"
#include "economy/items/item_database.h"
#include "engine/core/log/log.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/reflect/ref_field_kinds.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/time/time.h"
#include "engine/render/animator.h"
#include "engine/ui/strings.h"
#include "framework/services/service_locator.h"
#include "input/buttons/button_code.h"
#include "input/buttons/button_input.h"
#include "menus/hud/life_presenter.h"
#include "menus/items/display_consumables.h"
#include "menus/items/inventory_item_button.h"
#include "menus/items/item_menu_right_display.h"
#include "menus/shop/item_menu_links.h"
#include "presentation/audio/audio_manager.h"
#include "presentation/ui/ov_ui_btn.h"
#include "presentation/ui/ov_ui_button_keys.h"
#include "presentation/ui/ov_ui_txt.h"

namespace game {
namespace {

OvUIButtonKeys* KeysOf(engine::Component* c) {
  return c != nullptr ? c->Object().GetComponent<OvUIButtonKeys>() : nullptr;
}

void SetActive(engine::SceneObject* object, bool active) {
  if (object != nullptr) object->SetActive(active);
}

}  // namespace

void ItemMenuPresenter::Fields(engine::FieldSink& f) {
  Base::Fields(f);
  f.Add("m_consumables", m_consumables);
  f.Add("m_upgrades", m_upgrades);
  f.Add("m_itemDescription", m_itemDescription);
  f.Add("m_exitButton", m_exitButton);
  f.Add("m_shopNotInventory", m_shopNotInventory);
  f.Add("m_useItemSfx", m_useItemSfx);
  f.Add("m_purchaseSfx", m_purchaseSfx);
  f.Add("m_yesNoText", m_yesNoText);
  f.Add("m_enableLogging", m_enableLogging);
  f.Add("m_tappableBuyButton", m_tappableBuyButton);
  f.Add("m_clickToContinueThroughError", m_clickToContinueThroughError);
}

void ItemMenuPresenter::GoWith(Model* model) {
  // The cast gives null for a model of another kind, which also drops a scene model kept from an
  // earlier call.
  m_componentModel = engine::Ref<ItemMenuComponentModel>(dynamic_cast<ItemMenuComponentModel*>(model));
  Base::GoWith(model);
}

// The scene model wins over the one the base holds, and the plain one comes last. A plain model
// left from an earlier opening therefore never hides a real one.
const IItemMenuModel* ItemMenuPresenter::itemModel() const {
  if (const ItemMenuComponentModel* scene = m_componentModel.Get()) return scene;
  if (const IItemMenuModel* plain = GetModel()) return plain;
  return m_plainModel.get();
}

bool ItemMenuPresenter::wiiGamepad() const {
  const IItemMenuModel* model = itemModel();
  return model != nullptr && model->wiiGamepad();
}

bool ItemMenuPresenter::isPermaUpgradeShop() const {
  const IItemMenuModel* model = itemModel();
  return m_shopNotInventory && model != nullptr && model->sellingPermaUpgrades();
}

// The flow must exist before ShowStart and LinkButtons: the first cancels its question through
// ShowConfirm, the second asks it for the form.
void ItemMenuPresenter::Go() {
  if (itemModel() == nullptr) {
    // The merchant's story opens the shop without a model, by design: the plain one is made.
    engine::Log::Info(std::to_string(engine::Time::frameCount()) + " NULL ItemMenuModel error.");
    m_plainModel = std::make_shared<ItemMenuModel>();
  }
  const IItemMenuModel* model = itemModel();
  const ItemMenuForm form = ItemMenuFormOf(m_shopNotInventory, model->sellingPermaUpgrades());
  const bool wii = model->wiiGamepad();
  // Update ignores keys on this frame. A menu opened by a press on frame 120 first reads Cancel on
  // frame 121.
  m_openedFrame = engine::Time::frameCount();

  InventoryService* inventory = Item::inventory();
  ItemDatabase* items = inventory != nullptr ? inventory->itemDatabase().Get() : nullptr;
  ServiceLocator* locator = ServiceLocator::Get();
  ISaveService* save = locator != nullptr ? locator->GetService<ISaveService>().Get() : nullptr;
  if (save == nullptr) engine::Log::Warning("ItemMenuPresenter was unable to find the SaveService.", &Object());
  // Replaces the flow of an earlier opening, so the menu starts again in Browsing with no item
  // chosen.
  m_flow.emplace(form, wii, inventory, items, save);
  m_flow->Open();

  if (ItemMenuRightDisplay* right = m_upgrades.Get(); right != nullptr && inventory != nullptr) {
    // The callbacks hold a reference and test it on each call. When it is empty they answer with a
    // price of -1, which BuyItem also treats as not for sale, an empty text or an empty list.
    const engine::Ref<InventoryService> inv(inventory);
    right->Init(ItemMenuRightDisplay::Model(
        form != ItemMenuForm::Inventory,
        [inv](std::string_view id) { return inv ? inv->GetPrice(id) : -1; },
        [inv](std::string_view id) { return inv ? inv->GetDescription(id) : std::string(); },
        [inv, form]() { return inv ? RightGridItemIds(form, *inv) : std::vector<std::string>(); },
        form == ItemMenuForm::Inventory && wii));
  }
  ShowStart(true);
  LinkButtons();
  if (OvUITxt* question = m_yesNoText.Get())
    question->SetText(engine::ui::Strings::Get(m_shopNotInventory ? "UILabelBuyText" : "UILabelUseText"));
  SetShowingError(false);
  if (m_shopNotInventory) {
    // Whatever hides the hearts here must be undone on each way out: Close does it, and so do the
    // two places where dismissing a message closes the menu.
    if (!wii) HideHearts(true);
    ShowDescription();
  }
}

// What is listened to depends on m_shopNotInventory and the gamepad flag as they stand at binding.
// A change made later adds no listeners.
void ItemMenuPresenter::DoBind() {
  Base::DoBind();
  if (InventoryMenuView* view = GetView()) {
    if (OvUIBtn* b = view->cancelButton.Get()) b->GotClicked().Add(*this, &ItemMenuPresenter::HandleCancel);
    if (OvUIBtn* b = view->confirmButton.Get()) b->GotClicked().Add(*this, &ItemMenuPresenter::HandleConfirm);
  }
  ItemMenuRightDisplay* right = m_upgrades.Get();
  DisplayConsumables* left = m_consumables.Get();
  if (m_shopNotInventory) {
    if (right != nullptr) {
      right->ItemSelected.Add(*this, &ItemMenuPresenter::HandleRightSideSelection);
      right->ShowDescriptionRequested.Add(*this, &ItemMenuPresenter::HandleShowDescription);
    }
  } else {
    if (left != nullptr) left->ConsumableSelected.Add(*this, &ItemMenuPresenter::HandleLeftSideSelection);
    // Without the gamepad, the owned upgrades in the inventory do not answer a choice. With it,
    // the handler only marks the tile and never reaches the flow.
    if (right != nullptr && wiiGamepad()) right->ItemSelected.Add(*this, &ItemMenuPresenter::HandleRightSideSelection);
  }
  if (OvUIBtn* exit = m_exitButton.Get()) exit->GotClicked().Add(*this, &ItemMenuPresenter::HandleExitButton);
}

void ItemMenuPresenter::DoUnbind() {
  if (InventoryMenuView* view = m_view.Get()) {
    if (OvUIBtn* b = view->cancelButton.Get()) b->GotClicked().Remove(*this, &ItemMenuPresenter::HandleCancel);
    if (OvUIBtn* b = view->confirmButton.Get()) b->GotClicked().Remove(*this, &ItemMenuPresenter::HandleConfirm);
  }
  // Removing a listener never added is harmless, so every form removes all of them.
  if (ItemMenuRightDisplay* right = m_upgrades.Get()) {
    right->ItemSelected.Remove(*this, &ItemMenuPresenter::HandleRightSideSelection);
    right->ShowDescriptionRequested.Remove(*this, &ItemMenuPresenter::HandleShowDescription);
  }
  if (DisplayConsumables* left = m_consumables.Get())
    left->ConsumableSelected.Remove(*this, &ItemMenuPresenter::HandleLeftSideSelection);
  if (OvUIBtn* exit = m_exitButton.Get()) exit->GotClicked().Remove(*this, &ItemMenuPresenter::HandleExitButton);
  Base::DoUnbind();
}

// The animator's parameter is the only record of whether the panel is up. Without a view or an
// animator the answer is false.
bool ItemMenuPresenter::confirmPanelVisible() {
  InventoryMenuView* view = GetView();
  engine::Animator* animator = view != nullptr ? view->bottomPanelAnimator.Get() : nullptr;
  return animator != nullptr && animator->GetBool(_confirmParameterName);
}

void ItemMenuPresenter::SetConfirmPanelVisible(bool visible) {
#ifndef NDEBUG
  if (m_enableLogging) {
    engine::Log::Info(std::to_string(engine::Time::frameCount()) + " ItemMenuPresenter " + Object().Name() +
                      " is changing bottomPanel from " + (confirmPanelVisible() ? "True" : "False") + " to " +
                      (visible ? "True" : "False") + ".");
  }
#endif
  InventoryMenuView* view = GetView();
  if (engine::Animator* animator = view != nullptr ? view->bottomPanelAnimator.Get() : nullptr)
    animator->SetBool(_confirmParameterName, visible);
}

// Raising the flag also swaps the buy button for the click-to-continue object. Lowering it leaves
// both objects alone; ShowDescription swaps them back.
void ItemMenuPresenter::SetShowingError(bool showing) {
  m_showingError = showing;
  if (showing) {
    SetActive(m_tappableBuyButton.Get(), false);
    SetActive(m_clickToContinueThroughError.Get(), true);
  }
}

void ItemMenuPresenter::ShowLine(const std::string& text) {
  if (OvUITxt* line = m_itemDescription.Get()) line->SetText(text);
}

void ItemMenuPresenter::ShowFlowMessage() {
  SetShowingError(true);
  // Read the text before ShowConfirm(false), since that calls CancelConfirmation on the flow that
  // owns it.
  ShowLine(m_flow->line());
  ShowConfirm(false);
  // Nothing stays selected while the message shows: the grids describe their selected tile every frame
  // on the same line, which would hide the message at once. Dismissing it selects the chosen item again.
  OvUIButtonKeys::ClearSelection();
  // The Ok that confirmed a purchase can still count as pressed in this frame's Update and would
  // dismiss the thanks at once. A message raised on frame 500 takes keys from 501.
  m_messageFrame = engine::Time::frameCount();
}

void ItemMenuPresenter::PlaySelect() {
  if (InventoryMenuView* view = GetView(); view != nullptr && view->m_menuSelectedSfx)
    AudioManager::PlayOneShot(view->m_menuSelectedSfx);
}

void ItemMenuPresenter::PlayBack() {
  if (InventoryMenuView* view = GetView(); view != nullptr && view->m_menuBackSfx)
    AudioManager::PlayOneShot(view->m_menuBackSfx);
}

// Returns to browsing: blanks the line, takes back the question and refreshes the grids. True
// resets the consumable selection, as on opening or after using an item; false puts the selection
// back on the tile chosen before.
void ItemMenuPresenter::ShowStart(bool resetSlotSelection) {
  ShowLine("");
  const bool wii = wiiGamepad();
  // The gamepad has no key selection, so it never resets. Since that makes this false even when a
  // reset was asked for, the test at the end must check wii as well.
  const bool reset = resetSlotSelection && !wii;
  ShowConfirm(false);
  DisplayConsumables* left = m_consumables.Get();
  ItemMenuRightDisplay* right = m_upgrades.Get();
  if (m_shopNotInventory) {
    if (left != nullptr) left->Refresh(reset);
    if (right != nullptr) {
      right->Refresh();
      right->UpdateButtonKeysWithSelectedObject();
    }
    ShowDescription();
  } else {
    if (right != nullptr) right->Refresh();
    if (left != nullptr) {
      if (wii) left->RefreshSelectNothing();
      else left->Refresh(reset);
    }
  }
  // Back from a question or a message, the keys stand on the item chosen before.
  if (!reset && !wii) {
    if (OvUIButtonKeys* keys = KeysOf(m_selectedItem.Get())) OvUIButtonKeys::Select(keys);
  }
}

// Hiding the panel also cancels the flow's question, so the two stay in step. Showing it changes
// nothing in the flow, so callers first check that the flow is confirming.
void ItemMenuPresenter::ShowConfirm(bool tf) {
  if (!tf && m_flow) m_flow->CancelConfirmation();
  SetConfirmPanelVisible(tf);
  if (tf && !wiiGamepad()) {
    // No is preselected: a hasty Ok must not spend coins or an item.
    if (InventoryMenuView* view = GetView()) OvUIButtonKeys::Select(KeysOf(view->cancelButton.Get()));
  }
}

// Sets no text: it hides the question and undoes the object swap of SetShowingError(true). The
// flag m_showingError is not touched.
void ItemMenuPresenter::ShowDescription() {
  ShowConfirm(false);
  SetActive(m_tappableBuyButton.Get(), true);
  SetActive(m_clickToContinueThroughError.Get(), false);
}

// Only clears marks; the given button keeps the one it has. Null clears every tile in both grids.
void ItemMenuPresenter::UnhighlightExcept(InventoryItemButton* button) {
  auto unhighlight = [button](const std::vector<engine::Ref<InventoryItemButton>>& tiles) {
    for (const engine::Ref<InventoryItemButton>& tile : tiles) {
      if (InventoryItemButton* t = tile.Get(); t != nullptr && t != button) t->SetSelected(false);
    }
  };
  if (DisplayConsumables* left = m_consumables.Get()) unhighlight(left->itemButtons());
  if (ItemMenuRightDisplay* right = m_upgrades.Get()) unhighlight(right->itemButtons());
}

// Unlike StopShowingError, this does not call ShowStart: the click goes on to choose another tile,
// so selecting the old one again would be wasted.
void ItemMenuPresenter::EndMessageForClick() {
  if (!m_flow || wiiGamepad() || !m_showingError) return;
  SetShowingError(false);
  if (m_flow->StopShowingMessage() == ItemMenuFlow::Outcome::Closed && m_shopNotInventory) HideHearts(false);
}

void ItemMenuPresenter::HandleShowDescription() {
  EndMessageForClick();
  ShowDescription();
}

void ItemMenuPresenter::HandleRightSideSelection(InventoryItemButton& button) {
  if (!m_flow) return;
  EndMessageForClick();
  // Dismissing the message may have closed the blacksmith's menu, and a closed menu must not take
  // a new choice.
  if (m_flow->state() == ItemMenuFlow::State::Closed) return;
  if (wiiGamepad()) {
    UnhighlightExcept(&button);
    ShowConfirm(false);
    // Here the flag stands for no message of the flow; it is raised to swap the buy button for the
    // click-to-continue object.
    SetShowingError(true);
    if (DisplayConsumables* left = m_consumables.Get()) left->ClearSelection();
    return;
  }
  PlaySelect();
  // Remembered so that ShowStart(false) can select this tile again after a No or a dismissed
  // message.
  m_selectedItem = engine::Ref<InventoryItemButton>(&button);
  m_flow->ChooseRight(button.itemId());
  if (m_flow->showingMessage()) ShowFlowMessage();
  else if (m_flow->confirming()) ShowConfirm(true);
}

void ItemMenuPresenter::HandleLeftSideSelection(InventoryItemButton& button) {
  if (!m_flow) return;
  EndMessageForClick();
  PlaySelect();
  m_selectedItem = engine::Ref<InventoryItemButton>(&button);
  // The flow is told on the gamepad too, but DisplayWiiGamepadInfo then calls ShowConfirm(false),
  // which takes back any question this raised.
  m_flow->ChooseLeft(button.itemId());
  if (wiiGamepad()) {
    UnhighlightExcept(&button);
    DisplayWiiGamepadInfo(&button);
  } else if (m_flow->confirming()) {
    ShowConfirm(true);
  }
}

void ItemMenuPresenter::DisplayWiiGamepadInfo(InventoryItemButton* button) {
  ShowConfirm(false);
  if (button == nullptr) return;
  button->SetSelected(true);
  const std::string& id = button->itemId();
  DisplayConsumables* left = m_consumables.Get();
  // A tile with no item keeps its mark, but the line is blanked so that the previous item's text
  // does not linger.
  if (id.empty() || left == nullptr) {
    ShowLine("");
    return;
  }
  ShowLine(left->GetDescription(id) + " " + engine::ui::Strings::Get(_wiiGamepadLocalKey));
}

// A used item returns straight to browsing. A purchase and a refusal both go on to the message
// below, and only the purchase plays its sound.
void ItemMenuPresenter::HandleConfirm(EventSender, const EventArgs&) {
  if (!m_flow) return;
  const ItemMenuFlow::Outcome outcome = m_flow->Confirm();
  if (outcome == ItemMenuFlow::Outcome::Used) {
    if (m_useItemSfx) AudioManager::PlayOneShot(m_useItemSfx);
    ShowStart(true);
    return;
  }
  if (outcome == ItemMenuFlow::Outcome::Purchased && m_purchaseSfx) AudioManager::PlayOneShot(m_purchaseSfx);
  if (m_flow->showingMessage()) ShowFlowMessage();
}

void ItemMenuPresenter::HandleCancel(EventSender, const EventArgs&) {
  PlayBack();
  // The flow hears of the No through ShowConfirm(false), which ShowStart calls.
  ShowStart(false);
}

// Keys have two meanings, split by m_showingError: while a message shows, Cancel or Ok dismisses
// it; otherwise Cancel steps back from the question, or closes the menu if the panel is down.
void ItemMenuPresenter::Update() {
  if (!isBound() || !m_flow || itemModel() == nullptr || wiiGamepad()) return;
  const std::int64_t frame = engine::Time::frameCount();
  if (frame == m_openedFrame || m_flow->state() == ItemMenuFlow::State::Closed) return;
  if (!m_showingError) {
    if (ButtonInput::GetButtonDown(ButtonCode::Cancel)) {
      PlayBack();
      if (confirmPanelVisible()) ShowStart(false);
      else Close();
    } else if (OvUIButtonKeys* exit = KeysOf(m_exitButton.Get());
               exit != nullptr && OvUIButtonKeys::selectedObject() == exit) {
      // Written on every frame the exit button is selected, as no tile is there to describe
      // itself. The inventory blanks the line instead.
      ShowLine(m_shopNotInventory ? engine::ui::Strings::Get("UILabelExitShopText") : std::string());
    }
  } else if (frame != m_messageFrame &&
             (ButtonInput::GetButtonDown(ButtonCode::Cancel) || ButtonInput::GetButtonDown(ButtonCode::Ok))) {
    StopShowingError();
  }
}

void ItemMenuPresenter::StopShowingError() {
  if (!m_flow || itemModel() == nullptr || wiiGamepad() || !m_showingError) return;
  SetShowingError(false);
  if (m_flow->StopShowingMessage() == ItemMenuFlow::Outcome::Closed) {
    if (m_shopNotInventory) HideHearts(false);
    // A closed menu must not be refreshed or have a tile selected, so ShowStart is skipped.
    return;
  }
  ShowStart(false);
}

void ItemMenuPresenter::HandleExitClicked() {
  PlayBack();
  Close();
}

// The state check makes a second call do nothing, so hearts and go-back request are handled once.
// A close that comes from StopShowingMessage does not pass here, so its callers bring the hearts
// back themselves.
void ItemMenuPresenter::Close() {
  if (!m_flow || m_flow->state() == ItemMenuFlow::State::Closed) return;
  if (m_shopNotInventory) HideHearts(false);
  m_flow->Close();
}

void ItemMenuPresenter::HideHearts(bool hide) {
  if (LifePresenter* hearts = FindInScenes<LifePresenter>(m_heartPresenter)) hearts->Hide(hide);
}

// Positions in these vectors become the slot numbers of the link tables, so the grids must give
// their keys in display order. An absent grid leaves its vector empty and its links untouched.
void ItemMenuPresenter::LinkButtons() {
  if (!m_flow || wiiGamepad()) return;
  ItemMenuButtons buttons;
  if (DisplayConsumables* left = m_consumables.Get()) buttons.consumables = left->allButtonKeys();
  if (ItemMenuRightDisplay* right = m_upgrades.Get()) buttons.right = right->allButtonKeys();
  buttons.exit = KeysOf(m_exitButton.Get());
  LinkItemMenuButtons(m_flow->form(), buttons);
}

// Passes straight to the left grid, without asking the flow from here.
void ItemMenuPresenter::UseCurrentlySelectedItem() {
  if (DisplayConsumables* left = m_consumables.Get()) left->UseCurrentlySelectedItem();
}

void ItemMenuPresenter::BuyCurrentlySelectedItem() {
  if (ItemMenuRightDisplay* right = m_upgrades.Get()) right->BuyCurrentlySelectedItem();
}

}  // namespace game
