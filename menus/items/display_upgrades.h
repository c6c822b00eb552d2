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

/// An older grid of the upgrades the player owns, in rows of four over the item tile template. No menu
/// starts it now; a scene that wants it calls Init. Moving onto a tile (keys or a click) describes it;
/// choosing a tile that holds an upgrade raises ConsumableSelected with its id.
class DisplayUpgrades final : public engine::Component {
public:
  static constexpr int ROW = 4;

  void Fields(engine::FieldSink& f);
  void Update() override;

  Delegate<const std::string&> ConsumableSelected{"DisplayUpgrades.ConsumableSelected"};

  /// Once per grid: makes the tiles, linked left and right within a row and up and down between rows,
  /// and fills them. `emptySlotDescription` is what an empty tile says.
  void Init(std::string emptySlotDescription, bool showPrices);
  /// Shows the owned upgrades in order, with their prices when asked, the rest of the tiles empty.
  void Refresh();
  void ChangeSelectedConsumable(InventoryItemButton* button);

  const std::vector<engine::Ref<InventoryItemButton>>& itemButtons() const { return m_itemButtons; }
  InventoryItemButton* currentlySelectedItemButton() const { return m_currentlySelectedItemButton.Get(); }
  OvUIButtonKeys* topLeftButtonKey() const { return KeysAt(0); }
  OvUIButtonKeys* bottomLeftButtonKey() const { return KeysAt(ROW); }
  /// The bottom row's keys, which a menu links its exit button to.
  std::vector<OvUIButtonKeys*> linkExitToDownButtonkeys() const;

  std::vector<engine::Ref<engine::SceneObject>> m_itemIconParents;   // the slots' anchors, in slot order
  engine::AssetRef<engine::TemplateAsset> m_itemButtonTemplate;
  engine::Ref<OvUITxt> m_descriptionText;

private:
  OvUIButtonKeys* KeysAt(size_t i) const;
  void MakeButtons();
  void OnItemButtonClicked(InventoryItemButton& button) { ChangeSelectedConsumable(&button); }
  void Describe(const InventoryItemButton& button);

  bool m_initialized = false;
  bool m_showPrices = false;
  std::string m_emptySlotDescription;
  engine::Ref<InventoryItemButton> m_currentlySelectedItemButton;
  std::vector<engine::Ref<InventoryItemButton>> m_itemButtons;
  engine::Ref<InventoryService> m_inventory;
};

}  // namespace game
