#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/data/template_asset.h"
#include "engine/core/resources/asset_ref.h"
#include "engine/core/scene/component.h"
#include "engine/core/scene/ref.h"
#include "framework/events/delegate.h"
#include "menus/items/inventory_item_button.h"

namespace engine {
class FieldSink;
}  // namespace engine

namespace game {

class InventoryService;
class OvUIButtonKeys;
class OvUITxt;

/// The item menus' left grid: the consumables the player holds, one tile per unit, in the template's
/// slots. Moving onto a tile describes it; choosing it (a second click on the current tile, or Ok
/// through the menu) raises ConsumableSelected. On the second screen (`m_doNotAutoSelect`) nothing is
/// chosen for the player and a second tap uses the item at once.
class DisplayConsumables final : public engine::Component {
public:
  void Fields(engine::FieldSink& f);
  void Start() override;
  void Update() override;

  Delegate<InventoryItemButton&> ConsumableSelected{"DisplayConsumables.ConsumableSelected"};

  /// Once per menu: finds the inventory, makes the tiles and fills them.
  void Init();
  /// Fills the tiles from the held consumables; `forceSelectFirstItem` makes the first tile current.
  void Refresh(bool forceSelectFirstItem);
  /// The second screen's fill: nothing current, no highlight.
  void RefreshSelectNothing();
  void ChangeSelectedConsumable(InventoryItemButton* button, bool clicked);
  /// The touch use button: chooses the current tile once it has been described.
  void UseCurrentlySelectedItem();
  void ClearSelection() { m_currentlySelectedItemButton.Reset(); }
  /// The item's name, " - " and its description; empty for an empty slot.
  std::string GetDescription(std::string_view id) const;

  bool onWiiGamepad() const { return m_doNotAutoSelect; }
  InventoryItemButton* currentlySelectedItemButton() const { return m_currentlySelectedItemButton.Get(); }
  void SetCurrentlySelectedItemButton(InventoryItemButton* button);
  const std::vector<engine::Ref<InventoryItemButton>>& itemButtons() const { return m_itemButtons; }
  std::vector<OvUIButtonKeys*> allButtonKeys() const;

  engine::Ref<engine::SceneObject> m_useButton;
  engine::Ref<engine::SceneObject> m_tapToContinue;
  std::vector<engine::Ref<engine::SceneObject>> m_itemIconParents;   // the slots' anchors, in slot order
  engine::AssetRef<engine::TemplateAsset> m_itemButtonTemplate;
  engine::Ref<OvUITxt> m_descriptionText;
  // Kept for the scenes that set it; the empty slot shows an empty line.
  std::string m_emptySlotDescription =
      "This slot is empty. Some villagers would love to sell you some goods. Buy local!";
  bool m_doNotAutoSelect = false;

private:
  void MakeButtons();
  void OnItemButtonClicked(InventoryItemButton& button) { ChangeSelectedConsumable(&button, true); }
  void ShowLine(const std::string& text);
  void Fill(bool selectNothing, bool forceSelectFirstItem);

  bool m_initialized = false;
  bool m_showingTouchDescription = false;
  engine::Ref<InventoryItemButton> m_currentlySelectedItemButton;
  std::vector<engine::Ref<InventoryItemButton>> m_itemButtons;
  engine::Ref<InventoryService> m_inventory;
};

}  // namespace game
