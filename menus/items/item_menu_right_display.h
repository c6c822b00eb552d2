#pragma once

#include <cstdint>
#include <functional>
#include <optional>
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
}

namespace game {

class OvUIButtonKeys;
class OvUITxt;

/// The item menus' right grid: the goods with their prices in the shops, the owned upgrades in the
/// inventory, in the template's slots. By touch or mouse the first tap on a tile describes it and the
/// second chooses it; with keys, moving onto a tile describes it so one Ok chooses it.
class ItemMenuRightDisplay final : public engine::Component {
public:
  /// What the grid shows and how: the menu builds one per form.
  struct Model {
    Model(bool displayPrice, std::function<std::int32_t(std::string_view)> prices,
          std::function<std::string(std::string_view)> descriptions, std::function<std::vector<std::string>()> itemList,
          bool disableDpadNavigation = false)
        : getDescription(std::move(descriptions)), refreshItemListDelegate(std::move(itemList)),
          getPrice(std::move(prices)), displayPrice(displayPrice), disableDpadNavigation(disableDpadNavigation) {}

    std::function<std::string(std::string_view)> getDescription;
    std::function<std::vector<std::string>()> refreshItemListDelegate;
    std::function<std::int32_t(std::string_view)> getPrice;
    bool displayPrice;
    bool disableDpadNavigation;   // the second screen: no key navigation
  };

  void Fields(engine::FieldSink& f);
  void Update() override;

  Delegate<InventoryItemButton&> ItemSelected{"ItemMenuRightDisplay.ItemSelected"};
  Delegate<> ShowDescriptionRequested{"ItemMenuRightDisplay.ShowDescriptionRequested"};

  /// Once per menu: keeps the model, makes the tiles and fills them.
  void Init(Model model);
  /// Refills the tiles from the model's list and starts again at the first tile, described.
  void Refresh();
  void ChangeSelectedConsumable(InventoryItemButton* button);
  /// The touch buy button: chooses the current tile once it has been described.
  void BuyCurrentlySelectedItem();
  void UpdateButtonKeysWithSelectedObject();
  /// The item's name, " - " and the model's description of it; empty for an empty slot.
  std::string GetDescription(std::string_view id) const;

  InventoryItemButton* currentlySelectedItemButton() const { return m_currentlySelectedItemButton.Get(); }
  void SetCurrentlySelectedItemButton(InventoryItemButton* button);
  const std::vector<engine::Ref<InventoryItemButton>>& itemButtons() const { return m_itemButtons; }
  OvUIButtonKeys* topLeftButtonKey() const { return KeysAt(0); }
  OvUIButtonKeys* bottomLeftButtonKey() const { return KeysAt(4); }
  std::vector<OvUIButtonKeys*> allButtonKeys() const;
  bool onWiiGamepad() const { return m_model.has_value() && m_model->disableDpadNavigation; }
  static bool gameIsPaused();

  std::vector<engine::Ref<engine::SceneObject>> m_itemIconParents;   // the slots' anchors, in grid order
  engine::AssetRef<engine::TemplateAsset> m_itemButtonTemplate;
  engine::Ref<OvUITxt> m_descriptionText;
  engine::Ref<engine::SceneObject> m_touchBuyButton;
  bool m_inventoryNotStore = false;

private:
  OvUIButtonKeys* KeysAt(size_t i) const;
  void MakeButtons();
  void OnItemButtonClicked(InventoryItemButton& button) { ChangeSelectedConsumable(&button); }
  void ShowTouchBuyButton(bool shown);

  bool m_initialized = false;
  bool m_mobileShopShowingDescription = false;
  engine::Ref<InventoryItemButton> m_currentlySelectedItemButton;
  std::vector<engine::Ref<InventoryItemButton>> m_itemButtons;
  std::optional<Model> m_model;
};

}  // namespace game
