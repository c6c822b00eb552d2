// The list presenter over a fake list view: spreading long lists over frames, filtering, sorting, the
// order of clearing and unbinding, and a presenter without a view.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/scene/scene_object.h"
#include "framework/lists/list_presenter.h"
#include "framework/mvp/mb_view.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/log_capture.h"

namespace game {
namespace {

using engine::test::CallLog;

struct Item final : Model {
  explicit Item(int k) : key(k) {}
  int key;
};
using ItemPtr = std::shared_ptr<Item>;

struct Items final : ListModel<Item> {
  std::vector<ItemPtr> items;
  const std::vector<ItemPtr>& ModelItems() const override { return items; }
};

// Components are made by AddComponent without arguments, so they cannot be handed the log and
// reach it through this pointer. The fixture's constructor sets it before it makes any object, and
// RowPresenter and RowsView use it without a null check.
CallLog* g_log = nullptr;   // the test's record, for components made by the view

class RowView final : public MBView {};

class RowPresenter final : public MBGenericPresenter<Item, RowView> {
public:
  // Gives -1 when no model is bound, so a row that lost its model stands out from the real keys,
  // which start at 0.
  int Key() const { return GetModel() != nullptr ? GetModel()->key : -1; }

protected:
  // The view is looked up on the presenter's own object. This works because RowsView::AddItem puts
  // a RowPresenter and a RowView on the same row.
  RowView* CreateView() override { return Object().GetComponent<RowView>(); }
  // Logs the key, so the model must still be bound when this runs. If it had been dropped earlier
  // the entry would read "unbind -1".
  void DoUnbind() override { g_log->Add("unbind " + std::to_string(Key())); }
};

// Stands in for the control only as far as the tests look at it: it holds no items, and it
// remembers the enabled flag and how often the drag threshold was reset.
struct FakeUIList final : OvUIList {
  bool enabled = false;
  int dragResets = 0;
  int ItemCount() const override { return 0; }
  bool ControlEnabled() const override { return enabled; }
  void SetControlEnabled(bool e) override { enabled = e; }
  OvUIListItem* GetItem(int) override { return nullptr; }
  void ResetDragThreshold() override { ++dragResets; }
};

class RowsView final : public MBView, public OvListView {
public:
  FakeUIList list;
  std::vector<engine::Ref<RowView>> rows;

  OvUIList* UIList() override { return &list; }
  // The call is logged before any row is destroyed, so its place among the "unbind" entries shows
  // which came first. Both modes forget the rows, but only true destroys their objects, and at
  // once. Rows that are already dead are skipped.
  void ClearList(bool destroyItems) override {
    g_log->Add(destroyItems ? "ClearList(true)" : "ClearList(false)");
    if (destroyItems)
      for (const auto& row : rows)
        if (RowView* r = row.Get()) engine::DestroyNow(&r->Object());
    rows.clear();
  }
  // Builds a row object under the list with a presenter and a view, and inserts it at the given
  // place. The position must lie between 0 and the current count, since it is used as an iterator
  // offset without a check.
  View* AddItem(int position) override {
    engine::SceneObject& row = engine::SceneObject::Create("row");
    row.GetTransform().SetParent(&GetTransform(), false);
    row.AddComponent<RowPresenter>();
    RowView& view = row.AddComponent<RowView>();
    rows.insert(rows.begin() + position, engine::Ref<RowView>(view));
    return &view;
  }
  // The position must be below ItemCount(). The result is null when the row there has been
  // destroyed but not yet cleared from the list.
  View* GetItem(int position) override { return rows[static_cast<std::size_t>(position)].Get(); }
  int ItemCount() const override { return static_cast<int>(rows.size()); }
};

class RowsPresenter final : public ListPresenter<Items, RowsView, Item, RowView, RowPresenter> {
public:
  int completes = 0;
  /// The keys shown, in display order.
  std::vector<int> Keys() {
    // Goes from each live row view to the presenter on the same object and asks it for its key, so
    // the result reflects what is bound to the rows and not what the model holds. Without a view
    // it is empty.
    std::vector<int> keys;
    if (RowsView* view = GetView())
      for (const auto& row : view->rows)
        if (RowView* r = row.Get()) keys.push_back(r->Object().GetComponent<RowPresenter>()->Key());
    return keys;
  }
  using ListPresenter::ClearItems;

protected:
  // Without a model the list is empty, not an error.
  ItemList ItemModelList() override { return GetModel() != nullptr ? GetModel()->items : ItemList{}; }
  void AfterCreateListComplete() override { ++completes; }
};

/// Accepts the keys of one parity.
struct Parity final : Filter<Item> {
  // The parity is 0 for even keys and 1 for odd ones. Fill makes no negative keys, whose remainder
  // could be -1.
  explicit Parity(int p) : parity(p) {}
  int parity;
  bool Accept(const ItemPtr& item) const override { return item->key % 2 == parity; }
};
struct Nothing final : Filter<Item> {
  bool Accept(const ItemPtr&) const override { return false; }
};

class ListPresenterTest : public engine::test::EngineTest {
protected:
  ListPresenterTest() {
    g_log = &m_log;
    engine::SceneObject& object = engine::SceneObject::Create("List");
    // View and presenter share one object, which owns them both; the fixture only keeps plain
    // pointers. The last test leaves the view out on purpose.
    m_view = &object.AddComponent<RowsView>();
    m_presenter = &object.AddComponent<RowsPresenter>();
    m_model = std::make_shared<Items>();
  }
  // Replaces the content with new items keyed 0 to count - 1 but keeps the same Items object. Rows
  // already shown do not change until the presenter is told to go again.
  void Fill(int count) {
    m_model->items.clear();
    for (int i = 0; i < count; ++i) m_model->items.push_back(std::make_shared<Item>(i));
  }

  RowsView* m_view = nullptr;
  RowsPresenter* m_presenter = nullptr;
  std::shared_ptr<Items> m_model;
};

TEST_F(ListPresenterTest, LongListsAreSpreadOverFrames) {
  struct Case { int models; int atReturn; int completesAtReturn; };
  // Each row gives the number of models, then the rows and completions expected when GoWith
  // returns. At most 22 rows are made at once. With 12 models everything is shown and complete at
  // return; with 22 everything is shown too, but the completion comes only with a later frame.
  const Case cases[] = {{5, 5, 1}, {11, 11, 1}, {12, 12, 1}, {22, 22, 0}, {30, 22, 0}, {40, 22, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.models);
    Fill(c.models);
    // The presenter is shared by all the cases, so the count has to start again for each one.
    m_presenter->completes = 0;
    m_presenter->GoWith(m_model);
    EXPECT_EQ(m_presenter->NumItemsPresented(), c.atReturn);
    EXPECT_EQ(m_presenter->completes, c.completesAtReturn);
    Step();
    EXPECT_EQ(m_presenter->NumItemsPresented(), std::min(c.models, 33));  // 11 more at the end of the frame
    // With 40 models the count goes from 22 to 33 to 40 in these frames. The completion must be
    // reported exactly once, whether it came at return or here.
    Step(3);
    EXPECT_EQ(m_presenter->NumItemsPresented(), c.models);
    EXPECT_EQ(m_presenter->completes, 1);
    // Takes the rows away so that the next case starts from an empty list.
    m_presenter->Unbind();
  }
}

TEST_F(ListPresenterTest, FilterAndSortChooseAndOrderTheRows) {
  Fill(7);
  m_presenter->GoWith(m_model);
  m_presenter->SortList([](const ItemPtr& a, const ItemPtr& b) { return a->key > b->key; });
  EXPECT_EQ(m_presenter->Keys(), (std::vector<int>{6, 5, 4, 3, 2, 1, 0}));
  // The order set by SortList stays in force under the filter: the odd keys come out as 5, 3, 1
  // and not as 1, 3, 5.
  m_presenter->FilterList(std::make_shared<Parity>(1));
  EXPECT_EQ(m_presenter->Keys(), (std::vector<int>{5, 3, 1}));
  m_presenter->ClearFilter();
  EXPECT_EQ(m_presenter->NumItemsPresented(), 7);
}

TEST_F(ListPresenterTest, FilterThatAcceptsNothingClearsAndCompletesAtOnce) {
  Fill(5);
  m_presenter->GoWith(m_model);
  // GoWith has already reported a completion for the five rows, so the filter's own is measured
  // from this count. No Step follows, which shows that an empty result completes within the call.
  const int completes = m_presenter->completes;
  m_log.Clear();
  m_presenter->FilterList(std::make_shared<Nothing>());
  EXPECT_EQ(m_presenter->NumItemsPresented(), 0);
  EXPECT_EQ(m_view->ItemCount(), 0);
  EXPECT_EQ(m_presenter->completes, completes + 1);
  EXPECT_EQ(m_log.Entries().size(), 6u);  // five unbinds and the clear
}

TEST_F(ListPresenterTest, ClearingOrdersTheViewAgainstTheUnbinds) {
  struct Case { bool destroy; std::vector<std::string> expected; };
  const Case cases[] = {
      {false, {"ClearList(false)", "unbind 2", "unbind 1", "unbind 0"}},
      {true, {"unbind 2", "unbind 1", "unbind 0", "ClearList(true)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.destroy);
    Fill(3);
    // The flag decides the order. ClearList(true) destroys the rows together with their
    // presenters, so the unbinds have to come first; with false the view is cleared first. In both
    // cases the rows are unbound from last to first.
    m_presenter->SetDestroyListItemsOnClear(c.destroy);
    m_presenter->GoWith(m_model);
    // Drops what GoWith may have logged, so that only the entries of ClearItems are compared.
    m_log.Clear();
    m_presenter->ClearItems();
    EXPECT_EQ(m_log.Take(), c.expected);
    m_presenter->Unbind();
  }
}

TEST_F(ListPresenterTest, ARedrawDuringSpreadingStopsTheOldList) {
  // 40 models are more than the 22 made at once, so part of the list is still waiting when
  // SortList redraws it.
  Fill(40);
  m_presenter->GoWith(m_model);
  ASSERT_EQ(m_presenter->NumItemsPresented(), 22);
  m_presenter->SortList([](const ItemPtr& a, const ItemPtr& b) { return a->key > b->key; });
  Step(5);
  // Rows added by the first spread as well would push the count above 40, and its completion would
  // raise the next number to 2.
  EXPECT_EQ(m_presenter->NumItemsPresented(), 40);
  EXPECT_EQ(m_presenter->completes, 1);  // the old spread never ends
  const std::vector<int> keys = m_presenter->Keys();
  ASSERT_EQ(keys.size(), 40u);
  EXPECT_EQ(keys.front(), 39);
  EXPECT_EQ(keys.back(), 0);
}

TEST_F(ListPresenterTest, UnbindClearsTheRowsAndDisablesTheControl) {
  Fill(3);
  m_presenter->GoWith(m_model);
  EXPECT_TRUE(m_view->list.enabled);
  EXPECT_EQ(m_view->list.dragResets, 1);
  m_presenter->Unbind();
  EXPECT_EQ(m_presenter->NumItemsPresented(), 0);
  EXPECT_FALSE(m_view->list.enabled);
  // With this flag set, binding again must not touch the drag threshold, so the count stays at the
  // 1 from the first GoWith.
  m_presenter->SetOverrideUIManagerDragThreshold(true);
  m_presenter->GoWith(m_model);
  EXPECT_EQ(m_view->list.dragResets, 1);  // left as the list had it
}

TEST_F(ListPresenterTest, WithoutAViewNothingIsAdded) {
  engine::test::LogCapture log;
  RowsPresenter& bare = engine::SceneObject::Create("Bare").AddComponent<RowsPresenter>();
  // 30 models would need both the rows made at once and those added in later frames, so both paths
  // are tried without a view.
  Fill(30);
  bare.GoWith(m_model);
  Step(3);
  EXPECT_EQ(bare.NumItemsPresented(), 0);
  EXPECT_EQ(bare.completes, 0);
  EXPECT_TRUE(log.HasContaining(engine::LogLevel::Warning, "unable to create a view"));
  // Destroyed here, while the log capture is still in place, so that the warning from this second
  // search is caught as well.
  engine::DestroyNow(&bare.Object());  // its unbind looks for a view again
}

}  // namespace
}  // namespace game
