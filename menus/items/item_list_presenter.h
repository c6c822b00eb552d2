#pragma once

#include <map>

#include "engine/core/scene/ref.h"
#include "framework/events/delegate.h"
#include "framework/mvp/mb_generic_view_component_presenter.h"
#include "menus/items/item_description.h"
#include "menus/items/item_list_model.h"
#include "menus/items/item_list_view.h"

namespace engine {
class FieldSink;
}

namespace game {

class ItemListItem;

/// Lists the items its model offers as rows in the view's grid, keeps one row selected and shows its item
/// in the description panel, whose button asks the model to use it.
class ItemListPresenter final : public MBGenericViewComponentPresenter<ItemListModel, ItemListView> {
  using Base = MBGenericViewComponentPresenter<ItemListModel, ItemListView>;

public:
  using RowMap = std::map<ItemPtr, engine::Ref<ItemListItem>>;

  void Fields(engine::FieldSink& f) { Base::Fields(f); }

  /// Raised with the item of every row selected.
  ItemDescription::ItemEvent ItemSelected{"ItemListPresenter.ItemSelected"};

  /// Keeps the selected row only while the model still selects and offers its item, then lists the items.
  void Go() override;
  /// Brings the rows in line with the model's items (new rows, dropped rows, the selection), repositions
  /// the grid and, with nothing selected, shows the model's start texts in the description panel.
  void UpdateItemList();
  /// A use request from the description panel: only the model's selected item is used.
  void HandleUseItemRequest(const ItemPtr& item);
  void HandleItemSelected(ItemListItem& row);
  void DispatchItemSelected();

  const RowMap& dictionaryOfListItems() const { return m_dictionaryOfListItems; }
  ItemListItem* selectedListItem() const { return m_selectedListItem.Get(); }

protected:
  void DoBind() override;
  void DoUnbind() override;

private:
  void CreateNewListItem(const ItemPtr& item);

  engine::Ref<ItemListItem> m_selectedListItem;
  RowMap m_dictionaryOfListItems;
};

}  // namespace game
