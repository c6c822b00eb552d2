/*
 * Lays the owned upgrades out in a grid of tiles that keys and clicks can move through. Init must
 * come first: it makes and links the tiles, and until then Refresh and Update do nothing. Refresh
 * matches tiles to upgrades by index. Update follows the key selection and only describes, while a
 * click goes through ChangeSelectedConsumable and can raise ConsumableSelected.
 */
#include "menus/items/display_upgrades.h"

#include "core/base/layers/quib_layers.h"
#include "economy/items/inventory_service.h"
#include "economy/items/item.h"
#include "engine/core/data/instantiate.h"
#include "engine/core/log/log.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/reflect/ref_field_kinds.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/time/time.h"
#include "presentation/ui/ov_ui_button_keys.h"
#include "presentation/ui/ov_ui_txt.h"

namespace game {

void DisplayUpgrades::Fields(engine::FieldSink& f) {
  f.Add("m_itemIconParents", m_itemIconParents);
  f.Add("m_itemButtonTemplate", m_itemButtonTemplate);
  f.Add("m_descriptionText", m_descriptionText);
}

void DisplayUpgrades::Init(std::string emptySlotDescription, bool showPrices) {
  if (m_initialized) return;
  // Must be set before Refresh below, which returns early without it. A second Init is ignored,
  // along with its arguments.
  m_initialized = true;
  m_emptySlotDescription = std::move(emptySlotDescription);
  m_showPrices = showPrices;
  m_inventory = Item::inventory();
  MakeButtons();
  Refresh();
}

void DisplayUpgrades::MakeButtons() {
  for (const engine::Ref<engine::SceneObject>& anchorRef : m_itemIconParents) {
    engine::SceneObject* anchor = anchorRef.Get();
    if (anchor == nullptr) continue;
    auto* button = engine::InstantiateAs<InventoryItemButton>(m_itemButtonTemplate, anchor);
    if (button == nullptr) continue;
    engine::Transform& t = button->GetTransform();
    // Puts the tile exactly on its anchor at normal scale, whatever offset or size the template
    // was saved with.
    t.SetLocalPosition({0, 0, 0});
    t.SetLocalScale({1, 1, 1});
    QuibLayers::SetAllChildrenToLayer(&t, Object().Layer());
    button->SetEmpty(false);
    engine::Log::Info(std::to_string(engine::Time::frameCount()) + " DisplayUpgrades is adding a delegate to " +
                      button->Object().Name() + ".Clicked.");
    button->Clicked.Add(*this, &DisplayUpgrades::OnItemButtonClicked);
    m_itemButtons.push_back(button);
  }
  // Linking waits until the tiles exist, because right and down point at later ones. With eight
  // tiles, tile 5 gets 4 on its left, 6 on its right and 1 above; nothing goes below, since 5 + 4
  // = 9 is past the end. Tile 3 ends its row, so it gets 2 and 7 only.
  for (size_t i = 0; i < m_itemButtons.size(); ++i) {
    OvUIButtonKeys* keys = KeysAt(i);
    if (keys == nullptr) continue;
    // Rows of four: the first tile of a row has nothing to its left, the last nothing to its right.
    if (i % ROW != 0) keys->m_selectOnLeft = KeysAt(i - 1);
    if (i % ROW != ROW - 1 && i + 1 < m_itemButtons.size()) keys->m_selectOnRight = KeysAt(i + 1);
    if (i >= ROW) keys->m_selectOnUp = KeysAt(i - ROW);
    if (i + ROW < m_itemButtons.size()) keys->m_selectOnDown = KeysAt(i + ROW);
  }
}

OvUIButtonKeys* DisplayUpgrades::KeysAt(size_t i) const {
  if (i >= m_itemButtons.size() || m_itemButtons[i].Get() == nullptr) return nullptr;
  return m_itemButtons[i]->buttonKeys();
}

std::vector<OvUIButtonKeys*> DisplayUpgrades::linkExitToDownButtonkeys() const {
  // Covers tiles 4 to 7, the second row. KeysAt returns null past the end, so six tiles give at
  // most two keys and four tiles give none.
  std::vector<OvUIButtonKeys*> keys;
  for (size_t i = ROW; i < 2 * ROW; ++i)
    if (OvUIButtonKeys* k = KeysAt(i)) keys.push_back(k);
  return keys;
}

void DisplayUpgrades::Refresh() {
  if (!m_initialized) return;
  InventoryService* inventory = m_inventory.Get();
  const std::vector<std::string> owned = inventory != nullptr ? inventory->GetUpgrades() : std::vector<std::string>();
  for (size_t i = 0; i < m_itemButtons.size(); ++i) {
    InventoryItemButton* button = m_itemButtons[i].Get();
    if (button == nullptr) continue;
    const std::string id = i < owned.size() ? owned[i] : std::string();
    // Set here because neither DisplayWithPrice nor Display with an empty id touches this bool.
    // Upgrades beyond the last tile are not shown.
    button->SetEmpty(id.empty());
    if (!id.empty() && m_showPrices && inventory != nullptr) button->DisplayWithPrice(id, inventory->GetPrice(id));
    else button->Display(id);
  }
}

void DisplayUpgrades::Describe(const InventoryItemButton& button) {
  InventoryService* inventory = m_inventory.Get();
  const std::string text = button.itemId().empty() || inventory == nullptr ? m_emptySlotDescription
                                                                           : inventory->GetDescription(button.itemId());
  engine::Log::Info("Describing item " + button.itemId() + " with description " + text);
  if (OvUITxt* line = m_descriptionText.Get()) line->SetText(text);
}

void DisplayUpgrades::ChangeSelectedConsumable(InventoryItemButton* button) {
  if (button == nullptr) return;
  // Made current before the key selection moves, so the next Update finds nothing new and does not
  // describe the tile twice.
  m_currentlySelectedItemButton = button;
  OvUIButtonKeys::Select(button->buttonKeys());
  Describe(*button);
  if (!button->itemId().empty()) ConsumableSelected.Invoke(button->itemId());
}

void DisplayUpgrades::Update() {
  if (!m_initialized) return;
  // Follows the key selection: the tile the keys moved onto is described once, as it becomes current.
  OvUIButtonKeys* selected = OvUIButtonKeys::selectedObject();
  // Without this check a tile that has no keys would match a null selection.
  if (selected == nullptr) return;
  for (const engine::Ref<InventoryItemButton>& ref : m_itemButtons) {
    InventoryItemButton* button = ref.Get();
    if (button == nullptr || button->buttonKeys() != selected) continue;
    if (button != m_currentlySelectedItemButton.Get()) {
      m_currentlySelectedItemButton = button;
      Describe(*button);
    }
    return;
  }
}

}  // namespace game
