#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log/log.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/routine/routine.h"
#include "engine/core/scene/ref.h"
#include "engine/core/util/type_name.h"
#include "framework/lists/list_interfaces.h"
#include "framework/mvp/mb_generic_view_component_presenter.h"

namespace game {

/// Presents a list: takes the item models, filters and sorts them, and fills the list view with one
/// item view and item presenter per model. Long lists are spread over frames: MaxAddItemsPerFrame() + 1
/// items in the call, as many again in a routine whose first step runs in the call, and that many at
/// each following end of frame. A redraw, reset or unbind stops an unfinished spread, so only the
/// newest list is being made. Without a view, nothing is shown.
///
/// ViewType is an OvListView; ItemPresenterType a generic presenter of ItemModelType over ItemViewType,
/// found as the presenter of each new item view.
template <class ModelType, class ViewType, class ItemModelType, class ItemViewType, class ItemPresenterType>
class ListPresenter : public MBGenericViewComponentPresenter<ModelType, ViewType> {
  using Base = MBGenericViewComponentPresenter<ModelType, ViewType>;

public:
  using ItemHandle = ModelHandle<ItemModelType>;
  using ItemList = std::vector<ItemHandle>;
  /// Strict weak order of item models; empty for none.
  using Sort = std::function<bool(const ItemHandle&, const ItemHandle&)>;
  using ItemFilter = std::shared_ptr<Filter<ItemModelType>>;

  static constexpr std::int32_t DEFAULT_MAX_ADD_ITEMS_PER_FRAME = 10;

  void Fields(engine::FieldSink& f) {
    Base::Fields(f);
    f.Add("m_destroyListItemsOnClear", m_destroyListItemsOnClear);
    f.Add("m_overrideUIManagerDragThreshold", m_overrideUIManagerDragThreshold);
  }

  void Go() final { RedrawList(); }

  void SortList(Sort sort) {
    m_sort = std::move(sort);
    Go();
  }
  void FilterList(ItemFilter filter) {
    m_filter = std::move(filter);
    Go();
  }
  void ClearFilter() { FilterList(nullptr); }
  const ItemFilter& ActiveFilter() const { return m_filter; }
  /// Sets the filter for the next redraw; shows nothing now.
  void SetActiveFilter(ItemFilter filter) { m_filter = std::move(filter); }
  const Sort& ActiveSort() const { return m_sort; }
  int NumItemsPresented() const { return static_cast<int>(m_itemPresenters.size()); }

  bool destroyListItemsOnClear() const { return m_destroyListItemsOnClear; }
  void SetDestroyListItemsOnClear(bool destroy) { m_destroyListItemsOnClear = destroy; }
  void SetOverrideUIManagerDragThreshold(bool keep) { m_overrideUIManagerDragThreshold = keep; }

  void Reset() override {
    this->StopAllRoutines();
    Base::Reset();
    if (!m_sort) m_sort = DefaultSort();
  }

  virtual void RedrawList() {
    this->StopRoutine("SpreadCreateListOverFrames");   // only the newest list is made
    ViewType* view = this->GetView();
    if (view != nullptr) {
      view->Reset();
      if (OvUIList* list = view->UIList()) {
        list->SetControlEnabled(true);
        if (!m_overrideUIManagerDragThreshold) list->ResetDragThreshold();
      }
    }
    ItemList items;
    for (const ItemHandle& item : ItemModelList()) {
      if (!m_filter || m_filter->Accept(item)) items.push_back(item);
    }
    if (m_sort) std::sort(items.begin(), items.end(), m_sort);   // not stable, like the toolkit's
    ClearItems();
    CreateList(std::move(items));
  }

  /// Called once the last item of a list was added.
  virtual void AfterCreateListComplete() {}

  /// Unbinds and removes every item presenter, last first; the view's items are cleared before that
  /// (kept objects) or after it (destroyed objects).
  virtual void ClearItems() {
    ViewType* view = this->m_view.Get();
    if (view != nullptr && !m_destroyListItemsOnClear) view->ClearList(false);
    while (!m_itemPresenters.empty()) {
      const engine::Ref<ItemPresenterType> presenter = m_itemPresenters.back();
      m_itemPresenters.pop_back();
      if (ItemPresenterType* live = presenter.Get()) live->Unbind();
    }
    if (view != nullptr && m_destroyListItemsOnClear) view->ClearList(true);
  }

protected:
  /// The item models to show, before filtering and sorting.
  virtual ItemList ItemModelList() = 0;
  virtual Sort DefaultSort() { return {}; }
  /// Where the next item goes: after the ones the view has.
  virtual int NextAddItemPosition() {
    ViewType* view = this->m_view.Get();
    return view != nullptr ? view->ItemCount() : 0;
  }
  virtual int MaxAddItemsPerFrame() { return DEFAULT_MAX_ADD_ITEMS_PER_FRAME; }

  void DoBind() override {
    Reset();
    Base::DoBind();
  }
  void DoUnbind() override {
    Reset();
    ClearItems();
    if (ViewType* view = this->m_view.Get()) {
      if (OvUIList* list = view->UIList()) list->SetControlEnabled(false);
    }
    Base::DoUnbind();
  }

  virtual void CreateList(ItemList items) {
    if (!this->m_view.IsAlive()) return;   // nothing to show them in
    const std::size_t perStep = static_cast<std::size_t>(std::max(MaxAddItemsPerFrame(), 0)) + 1;
    std::size_t next = 0;
    while (next < items.size() && next < perStep) AddViewItemToList(items[next++]);
    if (next < items.size()) {
      this->StartRoutine(SpreadCreateListOverFrames(std::move(items), next), "SpreadCreateListOverFrames");
    } else {
      AfterCreateListComplete();
    }
  }

private:
  engine::Routine SpreadCreateListOverFrames(ItemList items, std::size_t next) {
    const std::size_t perStep = static_cast<std::size_t>(std::max(MaxAddItemsPerFrame(), 0)) + 1;
    std::size_t sincePause = 0;
    for (; next < items.size(); ++next) {
      AddViewItemToList(items[next]);
      if (++sincePause >= perStep) {
        sincePause = 0;
        co_await engine::EndOfFrame();
      }
    }
    AfterCreateListComplete();
  }

  void AddViewItemToList(const ItemHandle& item) {
    ViewType* view = this->m_view.Get();
    if (view == nullptr) return;
    View* itemView = view->AddItem(NextAddItemPosition());
    if (itemView == nullptr) return;
    itemView->Reset();
    auto* presenter = itemView->template GetPresenterAs<ItemPresenterType>();
    if (presenter == nullptr) {
      engine::Log::Error(ComponentFullName(*this) + ": an item view has no " +
                         engine::FullTypeName<ItemPresenterType>() + " presenter; item left unbound");
      return;
    }
    presenter->Reset();
    presenter->SetModel(item);
    presenter->Bind();
    presenter->Go();
    m_itemPresenters.emplace_back(presenter);
  }

  bool m_destroyListItemsOnClear = true;
  bool m_overrideUIManagerDragThreshold = false;
  std::vector<engine::Ref<ItemPresenterType>> m_itemPresenters;   // display order
  Sort m_sort;
  ItemFilter m_filter;
};

}  // namespace game
