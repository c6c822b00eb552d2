#pragma once

#include <string>
#include <vector>

#include "framework/events/delegate.h"
#include "framework/mvp/model.h"
#include "menus/items/item_description.h"

namespace game {

class EventBus;
class InventoryService;

/// What an item list shows: the items it offers, the one selected, and the texts of the description
/// panel before anything is selected. A list that offers items derives from it.
class ItemListModel : public Model {
public:
  /// Raised with the item whenever the selection is written or dispatched.
  ItemDescription::ItemEvent ItemSelected{"ItemListModel.ItemSelected"};

  virtual std::string startTitle() const { return {}; }
  virtual std::string startDescription() const { return {}; }
  virtual ItemPtr selectedItem() const { return m_selectedItem; }
  virtual void SetSelectedItem(ItemPtr item) {
    m_selectedItem = std::move(item);
    ItemSelected.Invoke(m_selectedItem);
  }
  /// Uses the selected item; the list offers nothing to use unless a model says what using does.
  virtual void UseItem() {}
  virtual std::vector<ItemPtr> availableItems() = 0;
  virtual std::string descriptionButtonText() const { return {}; }

  void DispatchItemSelected() { ItemSelected.Invoke(m_selectedItem); }
  static InventoryService* inventory();
  static EventBus& eventBus();

protected:
  ItemPtr m_selectedItem;
};

}  // namespace game
