#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/scene/component.h"
#include "engine/core/scene/ref.h"
#include "framework/events/delegate.h"
#include "presentation/ui/ui_event_args.h"

namespace engine {
class Animator;
class FieldSink;
class SceneObject;
}  // namespace engine

namespace game {

class LoaderPlacement;
class OvUIBtn;
class OvUIButtonKeys;
class OvUITxt;

/// One tile of the item menus' grids: an item's icon, with or without its price, and the looks of the
/// tile animator's bools. A click on its button, while the tile is enabled, is raised as Clicked.
class InventoryItemButton final : public engine::Component {
public:
  static constexpr const char* _selectedParameter = "selected";
  static constexpr const char* _lockedParameter = "locked";
  static constexpr const char* _emptyParameter = "empty";
  static constexpr const char* _equippedParameter = "equiped";   // spelt as the animator data has it

  void Fields(engine::FieldSink& f);
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  Delegate<InventoryItemButton&> Clicked{"InventoryItemButton.Clicked"};

  bool selected();
  void SetSelected(bool v);
  bool empty();
  void SetEmpty(bool v);
  bool locked();
  /// Also lets the tile take clicks only while it is neither locked nor empty.
  void SetLocked(bool v);
  bool equipped();
  void SetEquipped(bool v);

  /// Shows the item's own icon without a price; an empty id clears the tile's picture.
  void Display(std::string_view id);
  /// Shows another picture for the item (its sold-out picture, say), leaving "empty" as it is.
  void Display(std::string_view id, std::string_view iconId);
  /// Shows the icon beside its price, digit-grouped.
  void DisplayWithPrice(std::string_view id, std::int32_t price);
  void DisplayWithPrice(std::string_view id, std::string_view iconId, std::int32_t price);

  const std::string& itemId() const { return m_itemId; }
  OvUIButtonKeys* buttonKeys() const { return m_buttonKeys.Get(); }

  engine::Ref<OvUITxt> m_priceLabel;
  engine::Ref<engine::SceneObject> m_priceParent;
  engine::Ref<OvUIBtn> m_clickableButton;
  engine::Ref<engine::Animator> m_animator;
  engine::Ref<LoaderPlacement> m_iconLoader;
  engine::Ref<LoaderPlacement> m_shopIconLoader;

private:
  bool GetParameter(const char* name);
  void SetParameter(const char* name, bool v);
  void ShowPrice(bool shown);
  void OnButtonClicked(EventSender, const EventArgs&);

  std::string m_itemId;
  engine::Ref<OvUIButtonKeys> m_buttonKeys;
  engine::Ref<OvUIBtn> m_subscribedButton;
};

}  // namespace game
