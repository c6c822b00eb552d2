#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/audio/audio_clip.h"
#include "engine/core/scene/ref.h"
#include "menus/ingame/item_menu_component_model.h"
#include "menus/ingame/item_menu_model.h"
#include "menus/shop/inventory_menu_view.h"
#include "menus/shop/item_menu_flow.h"
#include "presentation/ui/panel_presenter.h"
#include "presentation/ui/ui_event_args.h"

namespace engine {
class FieldSink;
}

namespace game {

class DisplayConsumables;
class InventoryItemButton;
class ItemMenuRightDisplay;
class LifePresenter;
class OvUIBtn;
class OvUITxt;

/// Drives the three item menus (the inventory, the merchant's shop, the blacksmith's) over their two
/// grids. The course of a choice (asking, buying or using, the messages, the close) is ItemMenuFlow's;
/// this presenter wires the grids and buttons to it, mirrors its state into the description line and
/// the bottom panel, and plays the sounds.
class ItemMenuPresenter final : public PanelPresenter<IItemMenuModel, InventoryMenuView> {
  using Base = PanelPresenter<IItemMenuModel, InventoryMenuView>;

public:
  static constexpr const char* _wiiGamepadLocalKey = "UILabelWiiGamepadConsumableUse";
  static constexpr const char* _confirmParameterName = "confirm";

  void Fields(engine::FieldSink& f);
  using Base::GoWith;
  /// Keeps a scene model (the blacksmith's) by reference: it is no shared object.
  void GoWith(Model* model) override;
  void Go() override;
  void Update() override;

  bool isPermaUpgradeShop() const;
  bool confirmPanelVisible();
  void SetConfirmPanelVisible(bool visible);
  bool showingError() const { return m_showingError; }
  void SetShowingError(bool showing);
  /// The menu's course; none before Go.
  const ItemMenuFlow* flow() const { return m_flow ? &*m_flow : nullptr; }

  void ShowStart(bool resetSlotSelection);
  void ShowConfirm(bool tf);
  void ShowDescription();
  void Refresh() { ShowStart(false); }
  void UnhighlightExcept(InventoryItemButton* button);
  void HandleRightSideSelection(InventoryItemButton& button);
  void HandleLeftSideSelection(InventoryItemButton& button);
  void DisplayWiiGamepadInfo(InventoryItemButton* button);
  void StopShowingError();
  void HideHearts(bool hide);
  void LinkButtons();
  void Close();

  // Called by name by the template's buttons.
  void HandleExitClicked();
  void UseCurrentlySelectedItem();
  void BuyCurrentlySelectedItem();

  engine::Ref<DisplayConsumables> m_consumables;
  engine::Ref<ItemMenuRightDisplay> m_upgrades;
  engine::Ref<OvUITxt> m_itemDescription;
  engine::Ref<OvUIBtn> m_exitButton;
  bool m_shopNotInventory = false;
  engine::AudioClip m_useItemSfx;
  engine::AudioClip m_purchaseSfx;
  engine::Ref<OvUITxt> m_yesNoText;
  bool m_enableLogging = false;
  engine::Ref<engine::SceneObject> m_tappableBuyButton;
  engine::Ref<engine::SceneObject> m_clickToContinueThroughError;

protected:
  void DoBind() override;
  void DoUnbind() override;

private:
  const IItemMenuModel* itemModel() const;
  bool wiiGamepad() const;
  void ShowLine(const std::string& text);
  /// Mirrors a message the flow has just shown.
  void ShowFlowMessage();
  void PlaySelect();
  void PlayBack();
  void HandleConfirm(EventSender, const EventArgs&);
  void HandleCancel(EventSender, const EventArgs&);
  void HandleExitButton(EventSender, const EventArgs&) { HandleExitClicked(); }
  void HandleShowDescription();
  /// A click on a tile while a message shows: the message gives way, as Ok would have dismissed it.
  void EndMessageForClick();

  bool m_showingError = false;
  engine::Ref<InventoryItemButton> m_selectedItem;
  engine::Ref<ItemMenuComponentModel> m_componentModel;
  std::shared_ptr<ItemMenuModel> m_plainModel;   // made when the menu opened without a model
  engine::Ref<LifePresenter> m_heartPresenter;
  std::optional<ItemMenuFlow> m_flow;
  std::int64_t m_openedFrame = -1;    // the press that opened the menu is not read again
  std::int64_t m_messageFrame = -1;   // nor the press that brought a message up
};

}  // namespace game
