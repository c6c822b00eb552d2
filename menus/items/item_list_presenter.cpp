/*
 * Keeps a list of item rows in step with a model and routes selection and use requests between
 * rows, model and description panel. Go checks the remembered selection and then calls
 * UpdateItemList, which creates, refreshes and removes rows through a map keyed by item pointer. A
 * click on a row arrives in HandleItemSelected, which updates the model before the panel and
 * raises ItemSelected last. The panel's button arrives in HandleUseItemRequest, which has the
 * model use the item and then updates the rows.
 */
#include "menus/items/item_list_presenter.h"

#include <algorithm>
#include <string>
#include <vector>

#include "economy/items/item.h"
#include "engine/core/data/instantiate.h"
#include "engine/core/log/log.h"
#include "engine/core/scene/scene_object.h"
#include "engine/ui/grid.h"
#include "engine/ui/panel.h"
#include "framework/mvp/mvp_text.h"
#include "menus/items/item_list_item.h"

namespace game {

namespace {
// Compares pointers, so an equal item held in another object does not count as offered; null never
// does.
bool Offers(const std::vector<ItemPtr>& items, const ItemPtr& item) {
  return item != nullptr && std::find(items.begin(), items.end(), item) != items.end();
}
}  // namespace

void ItemListPresenter::DoBind() {
  Base::DoBind();
  ItemListView* view = GetView();
  if (ItemDescription* description = view != nullptr ? view->m_itemDescription.Get() : nullptr) {
    // A second bind must not hear each request twice.
    description->RemoveUseButtonClicked(*this, &ItemListPresenter::HandleUseItemRequest);
    description->AddUseButtonClicked(*this, &ItemListPresenter::HandleUseItemRequest);
  }
}

void ItemListPresenter::DoUnbind() {
  ItemListView* view = m_view.Get();
  if (ItemDescription* description = view != nullptr ? view->m_itemDescription.Get() : nullptr)
    description->RemoveUseButtonClicked(*this, &ItemListPresenter::HandleUseItemRequest);
  Base::DoUnbind();
}

void ItemListPresenter::Go() {
  ItemListModel* model = GetModel();
  if (model == nullptr) {
    engine::Log::Warning("[" + EngineTimeText() + "] " + Object().Name() + " lists nothing: it has no item list model.",
                         &Object());
    return;
  }
  ItemListItem* remembered = m_selectedListItem.Get();
  if (remembered == nullptr || remembered->item != model->selectedItem() ||
      !Offers(model->availableItems(), remembered->item)) {
    // Dropping the reference is enough to take the highlight off the old row, since UpdateItemList
    // compares each row it finds again with it.
    m_selectedListItem = {};
  }
  UpdateItemList();
}

void ItemListPresenter::UpdateItemList() {
  ItemListModel* model = GetModel();
  if (model == nullptr) return;
  const std::vector<ItemPtr> items = model->availableItems();
  // With rows A, B, C and items A, C, D, this pass refreshes A and C and creates D, and the next
  // one drops B. An item listed twice finds the row made for its first entry, so it gets a single
  // row.
  for (const ItemPtr& item : items) {
    if (item == nullptr) continue;
    const auto it = m_dictionaryOfListItems.find(item);
    if (ItemListItem* row = it != m_dictionaryOfListItems.end() ? it->second.Get() : nullptr) {
      row->Init(item);
      row->SetSelected(m_selectedListItem == engine::Ref<ItemListItem>(row));
    } else {
      CreateNewListItem(item);
    }
  }

  // Entries are copied out first because erasing inside a loop over the map would invalidate its
  // iterator; the copied key also keeps the item alive for the rest of the pass.
  std::vector<RowMap::value_type> dropped;
  for (const RowMap::value_type& entry : m_dictionaryOfListItems)
    if (!Offers(items, entry.first) || !entry.second.IsAlive()) dropped.push_back(entry);
  for (const auto& [key, rowRef] : dropped) {
    ItemPtr rowItem = key;
    if (ItemListItem* row = rowRef.Get()) {
      // The row is keyed by what it shows; one re-shown with another item no longer matches its key.
      rowItem = row->item;
      // Cleared along with the row, so the check at the end sees no selection and shows the start
      // texts.
      if (m_selectedListItem == rowRef) m_selectedListItem = {};
      engine::DestroyNow(row->Object());
    }
    if (m_dictionaryOfListItems.erase(rowItem) == 0) {
      engine::Log::Warning("[" + EngineTimeText() + "] Error in logic! Could not find item " +
                               (rowItem != nullptr ? rowItem->id() : std::string("(none)")) +
                               " in the dictionaryOfListItems.",
                           &Object());
    }
  }

  ItemListView* view = GetView();
  if (engine::ui::Grid* grid = view != nullptr ? view->m_itemGrid.Get() : nullptr) grid->Reposition();
  if (m_selectedListItem.Get() == nullptr && view != nullptr) {
    if (ItemDescription* description = view->m_itemDescription.Get())
      description->DisplayError(model->startTitle(), model->startDescription(), model->descriptionButtonText());
  }
}

void ItemListPresenter::CreateNewListItem(const ItemPtr& item) {
  ItemListView* view = GetView();
  const engine::TemplateAsset* rowTemplate = view != nullptr ? view->m_listItemTemplate.Get() : nullptr;
  if (rowTemplate == nullptr) {
    engine::Log::Error("[" + EngineTimeText() + "] " + Object().Name() +
                           ": the item list has no m_listItemTemplate; no row for " + item->id() + ".",
                       &Object());
    return;
  }
  engine::ui::Grid* grid = view->m_itemGrid.Get();
  // Without a grid the row is parented to the presenter's own object.
  engine::SceneObject* shown = engine::Instantiate(rowTemplate, grid != nullptr ? &grid->Object() : &Object());
  if (shown == nullptr) return;
  ItemListItem* row = shown->GetComponent<ItemListItem>();
  if (row == nullptr) {
    engine::Log::Error("[" + EngineTimeText() + "] " + Object().Name() +
                           ": the m_listItemTemplate has no ItemListItem at its root; no row for " + item->id() + ".",
                       &Object());
    engine::DestroyNow(shown);
    return;
  }
  // A row drawn as its own panel would sit outside the list's panel, its clipping and its fades.
  if (engine::ui::Panel* own = shown->GetComponent<engine::ui::Panel>()) engine::DestroyNow(own);
  shown->GetTransform().SetLocalPosition({});
  shown->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
  shown->SetActive(true);
  row->Init(item);
  row->ItemSelected.Add(*this, &ItemListPresenter::HandleItemSelected);
  // Replaces the entry of a row that has died, so the drop pass in UpdateItemList no longer meets
  // a dead reference for this item.
  m_dictionaryOfListItems[item] = engine::Ref<ItemListItem>(row);
  row->SetSelected(false);
}

void ItemListPresenter::HandleItemSelected(ItemListItem& row) {
  // The previous row goes first, so clicking the selected row again leaves it highlighted rather
  // than normal.
  if (ItemListItem* previous = m_selectedListItem.Get()) previous->SetSelected(false);
  m_selectedListItem = engine::Ref<ItemListItem>(row);
  row.SetSelected(true);
  // Copied because the model and the listeners run next: one that updates the list could destroy
  // this row, and the item is still needed after that.
  const ItemPtr item = row.item;
  ItemListModel* model = GetModel();
  if (model != nullptr) model->SetSelectedItem(item);
  ItemListView* view = GetView();
  if (ItemDescription* description = view != nullptr ? view->m_itemDescription.Get() : nullptr) {
    if (item != nullptr) description->UpdateDescription(item, model != nullptr ? model->descriptionButtonText() : "");
  }
  ItemSelected.Invoke(item);
}

void ItemListPresenter::DispatchItemSelected() {
  ItemListItem* row = m_selectedListItem.Get();
  ItemSelected.Invoke(row != nullptr ? row->item : ItemPtr{});
}

void ItemListPresenter::HandleUseItemRequest(const ItemPtr& item) {
  ItemListModel* model = GetModel();
  const ItemPtr selected = model != nullptr ? model->selectedItem() : ItemPtr{};
  if (item == nullptr || selected == nullptr) {
    engine::Log::Info("No item was selected. No item was used.");
    return;
  }
  if (item == selected) {
    model->UseItem();
    // Using may have changed what the model offers; if the selected item is gone, its row is
    // dropped and the panel falls back to the start texts.
    UpdateItemList();
    return;
  }
  engine::Log::Error("[" + EngineTimeText() + "] How were we able to request using an item that wasn't selected? item: " +
                         item->id() + ", selectedItem: " + selected->id(),
                     &Object());
}

}  // namespace game
