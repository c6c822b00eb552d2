/*
 * Fills a grid of item tiles from ids supplied by the model and tracks which tile is current. Init
 * makes the tiles and calls Refresh, which redraws them and passes the first one to
 * ChangeSelectedConsumable, the path clicks take too. There the model's disableDpadNavigation
 * decides the behaviour: when set, a filled tile is chosen at once; when clear,
 * m_mobileShopShowingDescription separates the describing tap from the choosing one. Update
 * follows the key selection and does nothing before Init.
 */
#include "menus/items/item_menu_right_display.h"

#include "economy/items/item_database.h"
#include "economy/items/item_factory.h"
#include "engine/core/log/log.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/reflect/ref_field_kinds.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/time/time.h"
#include "economy/items/item.h"
#include "menus/items/item_tile.h"
#include "menus/shop/item_grid_fill.h"
#include "presentation/ui/ov_ui_button_keys.h"
#include "presentation/ui/ov_ui_txt.h"
#include "world/gameplay_manager.h"

namespace game {
namespace {

std::string Frame() { return std::to_string(engine::Time::frameCount()); }

}  // namespace

void ItemMenuRightDisplay::Fields(engine::FieldSink& f) {
  f.Add("m_itemIconParents", m_itemIconParents);
  f.Add("m_itemButtonTemplate", m_itemButtonTemplate);
  f.Add("m_descriptionText", m_descriptionText);
  f.Add("m_touchBuyButton", m_touchBuyButton);
  f.Add("m_inventoryNotStore", m_inventoryNotStore);
}

bool ItemMenuRightDisplay::gameIsPaused() {
  GameplayManager* manager = GameplayManager::instance();
  return manager != nullptr && manager->pauseData().paused();
}

// Null for an index past the end, a destroyed tile or a tile without keys, so callers need no
// bounds check.
OvUIButtonKeys* ItemMenuRightDisplay::KeysAt(size_t i) const {
  return i < m_itemButtons.size() && m_itemButtons[i].Get() != nullptr ? m_itemButtons[i]->buttonKeys() : nullptr;
}

std::vector<OvUIButtonKeys*> ItemMenuRightDisplay::allButtonKeys() const {
  std::vector<OvUIButtonKeys*> keys;
  for (size_t i = 0; i < m_itemButtons.size(); ++i)
    if (OvUIButtonKeys* k = KeysAt(i)) keys.push_back(k);
  return keys;
}

void ItemMenuRightDisplay::Init(Model model) {
  if (m_initialized) return;
  // Set before Refresh, which returns at once while this is false. Later calls are ignored, their
  // model included.
  m_initialized = true;
  m_model = std::move(model);
  MakeButtons();
  Refresh();
}

void ItemMenuRightDisplay::MakeButtons() {
  for (const engine::Ref<engine::SceneObject>& anchorRef : m_itemIconParents) {
    engine::SceneObject* anchor = anchorRef.Get();
    // A skipped anchor leaves no gap: with three anchors and the middle one dead, tiles 0 and 1
    // stand on anchors 0 and 2.
    if (anchor == nullptr) continue;
    InventoryItemButton* button = MakeItemTile(m_itemButtonTemplate, *anchor, Object().Layer());
    if (button == nullptr) continue;
    button->Clicked.Add(*this, &ItemMenuRightDisplay::OnItemButtonClicked);
    m_itemButtons.push_back(button);
  }
  if (m_model && m_model->displayPrice && !m_model->disableDpadNavigation && !m_itemButtons.empty())
    OvUIButtonKeys::Select(m_itemButtons[0]->buttonKeys());
}

void ItemMenuRightDisplay::Refresh() {
  if (!m_initialized) return;
  engine::Log::Info(Frame() + " ItemMenuRightDisplay::Refresh() is running.");
  const std::vector<std::string> ids =
      m_model && m_model->refreshItemListDelegate ? m_model->refreshItemListDelegate() : std::vector<std::string>();
  // Needs both displayPrice and a callable getPrice; otherwise the price function passed on is
  // null.
  const bool prices = m_model && m_model->displayPrice && m_model->getPrice;
  // Asked for with the number of buttons, as the loop below reads tiles[i] for each live one.
  const std::vector<RightTile> tiles = RightGridTiles(ids, static_cast<int>(m_itemButtons.size()), prices,
                                                      prices ? m_model->getPrice : nullptr, Item::inventory());
  for (size_t i = 0; i < m_itemButtons.size(); ++i) {
    InventoryItemButton* button = m_itemButtons[i].Get();
    if (button == nullptr) continue;
    const RightTile& tile = tiles[i];
    button->SetEmpty(tile.itemId.empty());
    if (tile.itemId.empty()) button->Display("");
    else if (tile.withPrice) button->DisplayWithPrice(tile.itemId, m_model->getPrice(tile.itemId));
    else if (tile.iconId != tile.itemId) button->Display(tile.itemId, tile.iconId);
    else button->Display(tile.itemId);
  }
  // Has to come before the reset below, as it gives the keys back to the tile that was current
  // before the refresh.
  if (m_model && !m_model->disableDpadNavigation && OvUIButtonKeys::selectedObject() == nullptr)
    if (InventoryItemButton* current = m_currentlySelectedItemButton.Get()) OvUIButtonKeys::Select(current->buttonKeys());
  ShowDescriptionRequested.Invoke();
  m_mobileShopShowingDescription = false;
  // Clearing the current tile makes the first one count as new. By touch, a filled first tile ends
  // up described, so the next tap on it chooses it.
  m_currentlySelectedItemButton.Reset();
  if (!m_itemButtons.empty()) ChangeSelectedConsumable(m_itemButtons[0].Get());
}

void ItemMenuRightDisplay::SetCurrentlySelectedItemButton(InventoryItemButton* button) {
  m_currentlySelectedItemButton = button;
  if (OvUITxt* line = m_descriptionText.Get(); line != nullptr && button != nullptr)
    line->SetText(GetDescription(button->itemId()));
}

std::string ItemMenuRightDisplay::GetDescription(std::string_view id) const {
  if (id.empty()) return {};
  ItemDatabase* database = ItemFactory::itemDatabase();
  // Without a database the id stands in for the name.
  const std::string name = database != nullptr ? database->GetName(id) : std::string(id);
  return name + " - " + (m_model && m_model->getDescription ? m_model->getDescription(id) : std::string());
}

void ItemMenuRightDisplay::ShowTouchBuyButton(bool shown) {
  // With m_inventoryNotStore set the button is hidden whatever is asked for.
  if (engine::SceneObject* buy = m_touchBuyButton.Get()) buy->SetActive(shown && !m_inventoryNotStore);
}

void ItemMenuRightDisplay::ChangeSelectedConsumable(InventoryItemButton* button) {
  engine::Log::Info(Frame() + " ChangeSelectedConsumable " + (button != nullptr ? button->Object().Name() : "null") +
                    " is running.");
  if (onWiiGamepad()) {
    // Refused before anything changes, so the old tile stays current while the game is paused or
    // when an empty slot is clicked.
    if (gameIsPaused() || button == nullptr || button->empty() || button->itemId().empty()) return;
    if (InventoryItemButton* old = m_currentlySelectedItemButton.Get())
      if (OvUIButtonKeys* k = old->buttonKeys()) k->SetHighlighted(false);
    SetCurrentlySelectedItemButton(button);
    if (OvUIButtonKeys* k = button->buttonKeys()) k->SetHighlighted(true);
    ItemSelected.Invoke(*button);
    return;
  }
  // Tapping filled tiles A, A, B: the first tap describes A, the second chooses it, and the third
  // clears the flag here, so B is described before it can be chosen.
  if (button != m_currentlySelectedItemButton.Get()) m_mobileShopShowingDescription = false;
  SetCurrentlySelectedItemButton(button);
  if (button == nullptr) return;
  button->SetSelected(true);
  // A tapped tile takes the key selection too, or the per-frame follow would hand "current" straight
  // back to the tile the keys stand on and a second tap would only describe again.
  OvUIButtonKeys::Select(button->buttonKeys());
  // An empty tile still becomes current, but it hides the buy button and raises neither event.
  if (button->empty() || button->itemId().empty()) {
    ShowTouchBuyButton(false);
    return;
  }
  engine::Log::Info(Frame() + " If this is false, then we will show the description and buy button.");
  if (m_mobileShopShowingDescription) {
    ItemSelected.Invoke(*button);
    return;
  }
  ShowDescriptionRequested.Invoke();
  m_mobileShopShowingDescription = true;
  ShowTouchBuyButton(true);
}

void ItemMenuRightDisplay::BuyCurrentlySelectedItem() {
  InventoryItemButton* current = m_currentlySelectedItemButton.Get();
  // The flag holds the purchase back until a tap or a refresh has described a tile.
  if (current != nullptr && m_mobileShopShowingDescription && !current->itemId().empty()) ItemSelected.Invoke(*current);
}

void ItemMenuRightDisplay::UpdateButtonKeysWithSelectedObject() {
  if (onWiiGamepad()) return;
  InventoryItemButton* current = m_currentlySelectedItemButton.Get();
  // Adopts the first tile when none is current, leaving the description state as it is.
  if (current == nullptr && !m_itemButtons.empty()) {
    current = m_itemButtons[0].Get();
    m_currentlySelectedItemButton = current;
  }
  if (current != nullptr) OvUIButtonKeys::Select(current->buttonKeys());
}

void ItemMenuRightDisplay::Update() {
  if (!m_initialized) return;
  OvUIButtonKeys* selected = OvUIButtonKeys::selectedObject();
  if (selected == nullptr) return;
  for (const engine::Ref<InventoryItemButton>& ref : m_itemButtons) {
    InventoryItemButton* button = ref.Get();
    // The key selection is shared beyond this grid, so it may stand on something that is no tile
    // here; then no tile matches and nothing changes.
    if (button == nullptr || button->buttonKeys() != selected) continue;
    // With keys, moving onto a tile makes it current and keeps the description state, so one Ok chooses.
    if (button != m_currentlySelectedItemButton.Get()) m_currentlySelectedItemButton = button;
    if (OvUITxt* line = m_descriptionText.Get()) line->SetText(GetDescription(button->itemId()));
    return;
  }
}

}  // namespace game
