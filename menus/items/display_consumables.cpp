/*
 * Fills a row of tiles with the held consumables and tracks which tile is current. Init makes the
 * tiles once; Refresh and RefreshSelectNothing then go through Fill, which can be repeated as the
 * holdings change. Clicks and key movement, the latter polled in Update, meet in
 * ChangeSelectedConsumable, which moves the current tile or, on a repeat click, raises
 * ConsumableSelected or uses the item. The current tile survives a refill.
 */
#include "menus/items/display_consumables.h"

#include "economy/items/inventory_service.h"
#include "economy/items/item.h"
#include "engine/core/log/log.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/reflect/ref_field_kinds.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/time/time.h"
#include "menus/items/item_tile.h"
#include "menus/shop/item_grid_fill.h"
#include "presentation/ui/ov_ui_button_keys.h"
#include "presentation/ui/ov_ui_txt.h"
#include "world/gameplay_manager.h"

namespace game {
namespace {

bool GameIsPaused() {
  GameplayManager* manager = GameplayManager::instance();
  return manager != nullptr && manager->pauseData().paused();
}

void SetActive(const engine::Ref<engine::SceneObject>& object, bool active) {
  if (engine::SceneObject* o = object.Get()) o->SetActive(active);
}

}  // namespace

void DisplayConsumables::Fields(engine::FieldSink& f) {
  f.Add("m_useButton", m_useButton);
  f.Add("m_tapToContinue", m_tapToContinue);
  f.Add("m_itemIconParents", m_itemIconParents);
  f.Add("m_itemButtonTemplate", m_itemButtonTemplate);
  f.Add("m_descriptionText", m_descriptionText);
  f.Add("m_emptySlotDescription", m_emptySlotDescription);
  f.Add("m_doNotAutoSelect", m_doNotAutoSelect);
}

void DisplayConsumables::Start() { Init(); }

void DisplayConsumables::Init() {
  if (m_initialized) return;
  // Set before the rest because Refresh and RefreshSelectNothing call Init themselves; set any
  // later, the calls below would recurse without end.
  m_initialized = true;
  m_inventory = Item::inventory();
  MakeButtons();
  if (m_doNotAutoSelect) RefreshSelectNothing();
  else Refresh(true);
}

void DisplayConsumables::MakeButtons() {
  InventoryItemButton* previous = nullptr;
  for (const engine::Ref<engine::SceneObject>& anchorRef : m_itemIconParents) {
    engine::SceneObject* anchor = anchorRef.Get();
    // Missing anchors and failed tiles are skipped, so an index into m_itemButtons need not match
    // one into m_itemIconParents, and the neighbour links span the gap.
    if (anchor == nullptr) continue;
    InventoryItemButton* button = MakeItemTile(m_itemButtonTemplate, *anchor, Object().Layer());
    if (button == nullptr) continue;
    button->Clicked.Add(*this, &DisplayConsumables::OnItemButtonClicked);
    // The slots sit in a row: each one's left neighbour is the one before.
    if (previous != nullptr && button->buttonKeys() != nullptr && previous->buttonKeys() != nullptr) {
      button->buttonKeys()->m_selectOnLeft = previous->buttonKeys();
      previous->buttonKeys()->m_selectOnRight = button->buttonKeys();
    }
    m_itemButtons.push_back(button);
    previous = button;
  }
}

void DisplayConsumables::ShowLine(const std::string& text) {
  if (OvUITxt* line = m_descriptionText.Get()) line->SetText(text);
}

void DisplayConsumables::SetCurrentlySelectedItemButton(InventoryItemButton* button) {
  m_currentlySelectedItemButton = button;
  ShowLine(button != nullptr ? GetDescription(button->itemId()) : std::string());
}

std::string DisplayConsumables::GetDescription(std::string_view id) const {
  InventoryService* inventory = m_inventory.Get();
  if (id.empty() || inventory == nullptr) return {};
  return inventory->GetName(id) + " - " + inventory->GetDescription(id);
}

// On the ordinary grid, with tiles 0 and 1 filled out of four and forceSelectFirstItem set, tile 0
// is chosen and the flag dropped; the later tiles find a current one and change nothing. With
// nothing held, tile 0 is chosen as the first empty tile.
void DisplayConsumables::Fill(bool selectNothing, bool forceSelectFirstItem) {
  InventoryService* inventory = m_inventory.Get();
  const InventoryData::Quantities held = inventory != nullptr ? inventory->GetConsumableQuantities() : InventoryData::Quantities();
  // The loop reads ids[i] unchecked, so this list must hold an entry for each tile, with an empty
  // string for a free slot.
  const std::vector<std::string> ids = ConsumableSlotIds(held, static_cast<int>(m_itemButtons.size()));
  bool emptySeen = false;
  for (size_t i = 0; i < m_itemButtons.size(); ++i) {
    InventoryItemButton* button = m_itemButtons[i].Get();
    if (button == nullptr) continue;
    const bool filled = !ids[i].empty();
    // Display leaves the empty bool alone when the id is empty, so it is set here. Both calls must
    // precede any selection, which reads the tile's id and bool.
    button->SetEmpty(!filled);
    button->SetSelected(false);
    button->Display(ids[i]);
    if (selectNothing) {
      if (OvUIButtonKeys* keys = button->buttonKeys()) {
        keys->SetHighlightOverride(false);
        keys->SetHighlighted(false);
      }
      // The first empty tile still becomes current if there is none, but silently: no highlight
      // and no new description.
      if (!filled && !emptySeen && m_currentlySelectedItemButton.Get() == nullptr) m_currentlySelectedItemButton = button;
    } else if (filled) {
      if (forceSelectFirstItem) {
        engine::Log::Info("Making first time selected " + ids[i]);
        ChangeSelectedConsumable(button, false);
        forceSelectFirstItem = false;
      } else if (m_currentlySelectedItemButton.Get() == nullptr) {
        ChangeSelectedConsumable(button, false);
      }
    } else if (!emptySeen) {
      if (forceSelectFirstItem) {
        ChangeSelectedConsumable(button, false);
        forceSelectFirstItem = false;
      } else if (m_currentlySelectedItemButton.Get() == nullptr) {
        SetCurrentlySelectedItemButton(button);
      }
    }
    if (!filled) emptySeen = true;
  }
  if (!selectNothing)
    if (InventoryItemButton* current = m_currentlySelectedItemButton.Get()) OvUIButtonKeys::Select(current->buttonKeys());
}

void DisplayConsumables::Refresh(bool forceSelectFirstItem) {
  Init();
  Fill(false, forceSelectFirstItem);
}

void DisplayConsumables::RefreshSelectNothing() {
  Init();
  InventoryService* inventory = m_inventory.Get();
  const size_t kinds = inventory != nullptr ? inventory->GetConsumableQuantities().size() : 0;
  engine::Log::Info(std::to_string(engine::Time::frameCount()) + " Found " + std::to_string(kinds) +
                    " consumables in the inventory.");
  Fill(true, false);
}

void DisplayConsumables::ChangeSelectedConsumable(InventoryItemButton* button, bool clicked) {
  if (m_doNotAutoSelect) {
    if (button == nullptr || button->empty() || button->itemId().empty() || GameIsPaused()) return;
    if (button == m_currentlySelectedItemButton.Get()) {
      if (InventoryService* inventory = m_inventory.Get()) inventory->UseItem(button->itemId());
      // The grid shows what is left at once, so the slot of a spent item cannot be tapped again.
      RefreshSelectNothing();
      return;
    }
  }
  // Read before the next line overwrites it: the repeat-click test below needs the tile that was
  // current until now.
  InventoryItemButton* previous = m_currentlySelectedItemButton.Get();
  SetCurrentlySelectedItemButton(button);
  if (button == nullptr) return;
  button->SetSelected(true);
  if (OvUIButtonKeys* keys = button->buttonKeys()) {
    keys->SetHighlighted(true);
    if (!m_doNotAutoSelect) OvUIButtonKeys::Select(keys);
  }
  // The first selection to get this far reveals the use button and raises nothing, even for a
  // click. After that, on the ordinary grid, clicking tile 1 while tile 0 is current only moves
  // the selection, and clicking tile 1 again raises ConsumableSelected. If Update has already made
  // tile 1 current, one click is enough.
  if (!m_showingTouchDescription) {
    SetActive(m_useButton, !button->itemId().empty());
    SetActive(m_tapToContinue, false);
    m_showingTouchDescription = true;
  } else if (clicked && previous == button) {
    ConsumableSelected.Invoke(*button);
  }
}

void DisplayConsumables::UseCurrentlySelectedItem() {
  InventoryItemButton* current = m_currentlySelectedItemButton.Get();
  if (current != nullptr && !current->itemId().empty() && m_showingTouchDescription) ConsumableSelected.Invoke(*current);
}

std::vector<OvUIButtonKeys*> DisplayConsumables::allButtonKeys() const {
  std::vector<OvUIButtonKeys*> keys;
  for (const engine::Ref<InventoryItemButton>& b : m_itemButtons)
    if (b.Get() != nullptr && b->buttonKeys() != nullptr) keys.push_back(b->buttonKeys());
  return keys;
}

void DisplayConsumables::Update() {
  if (!m_initialized) return;
  OvUIButtonKeys* selected = OvUIButtonKeys::selectedObject();
  // This check also keeps a tile without keys from matching a null selection.
  if (selected == nullptr) return;
  for (const engine::Ref<InventoryItemButton>& ref : m_itemButtons) {
    InventoryItemButton* button = ref.Get();
    if (button == nullptr || button->buttonKeys() != selected) continue;
    if (button != m_currentlySelectedItemButton.Get()) ChangeSelectedConsumable(button, false);
    if (!m_doNotAutoSelect) {
      // Repeated on each update while the selection rests on a tile, so a text set elsewhere is
      // soon overwritten. Once the selection leaves the grid, the last description stays.
      ShowLine(GetDescription(button->itemId()));
      SetActive(m_useButton, true);
      SetActive(m_tapToContinue, false);
    }
    return;
  }
}

}  // namespace game
