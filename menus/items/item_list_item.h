#pragma once

#include "engine/core/scene/component.h"
#include "engine/core/scene/ref.h"
#include "framework/events/delegate.h"
#include "menus/items/item_description.h"
#include "presentation/ui/ui_event_args.h"

namespace engine {
class FieldSink;
class SceneObject;
}  // namespace engine

namespace game {

class Item;
class OvUIBtn;
class OvUITxt;

/// One row of an item list: the item's name and price on a button, in one of three looks (highlighted,
/// normal, disabled). A click asks the list to select it.
class ItemListItem final : public engine::Component {
public:
  void Fields(engine::FieldSink& f);
  void OnDestroy() override;

  /// Raised with the row when it is clicked or dispatched.
  Delegate<ItemListItem&> ItemSelected{"ItemListItem.ItemSelected"};

  /// Hears the button from the first call on; shows `newItem` when it is not the item held already.
  void Init(const ItemPtr& newItem);
  void Init();
  /// "name - cost Coins".
  void UpdateDisplay(Item& shown);

  bool selected() const { return m_selected; }
  /// Unselected shows the disabled look when inactive, else the normal one; selected shows the highlighted
  /// look, except that an inactive row keeps the look it has.
  void SetSelected(bool selected);
  bool inactive() const { return m_inactive; }
  /// Inactive shows the disabled look; active the highlighted look when selected, else the normal one.
  void SetInactive(bool inactive);

  void SelectItem(EventSender, const EventArgs&);
  void DispatchItemSelected();

  engine::Ref<OvUITxt> m_label;
  engine::Ref<OvUIBtn> m_button;
  engine::Ref<engine::SceneObject> m_highlightedObject;
  engine::Ref<engine::SceneObject> m_normalObject;
  engine::Ref<engine::SceneObject> m_disabledObject;

  ItemPtr item;
  bool initialized = false;

private:
  /// Exactly one of the three looks is active.
  void ShowLook(const engine::Ref<engine::SceneObject>& look);

  bool m_inactive = false;
  bool m_selected = false;
  engine::Ref<OvUIBtn> m_subscribedButton;
};

}  // namespace game
