// The item description widget and the generic item list: the description's warnings without a use button,
// the rows' three looks, and the list keeping its rows, its selection and its description in line with
// what its model offers.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "economy/items/consumable.h"
#include "engine/core/app/application.h"
#include "engine/core/data/instantiate.h"
#include "engine/core/reflect/type_registry.h"
#include "engine/core/resources/resource_cache.h"
#include "engine/core/scene/scene_object.h"
#include "engine/physics/register_physics_types.h"
#include "engine/render/register_render_types.h"
#include "engine/ui/button.h"
#include "engine/ui/grid.h"
#include "engine/ui/label.h"
#include "engine/ui/panel.h"
#include "engine/ui/register_ui_types.h"
#include "menus/items/item_description.h"
#include "menus/items/item_list_item.h"
#include "menus/items/item_list_model.h"
#include "menus/items/item_list_presenter.h"
#include "menus/items/item_list_view.h"
#include "menus/register_menus_types.h"
#include "presentation/register_presentation_types.h"
#include "presentation/ui/ov_widget_btn.h"
#include "presentation/ui/ov_widget_txt.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/log_capture.h"

namespace game {
namespace {

using engine::LogLevel;

ItemPtr MakeItem(const char* id, int cost) {
  return std::make_shared<Consumable>(ItemData{id, "", "", cost, ItemType::Consumable});
}

/// Two items on offer, either of which a test can take away; counts the uses it is asked for.
struct TwoItems final : ItemListModel {
  std::vector<ItemPtr> availableItems() override { return offered; }
  std::string startTitle() const override { return "ListStartTitle"; }
  std::string startDescription() const override { return "ListStartText"; }
  std::string descriptionButtonText() const override { return "Use"; }
  void UseItem() override { used.push_back(selectedItem()); }

  ItemPtr potion = MakeItem("healthPotion", 10);
  ItemPtr sponge = MakeItem("sponge", 25);
  std::vector<ItemPtr> offered{potion, sponge};
  std::vector<ItemPtr> used;
};

struct Listener final : engine::Component {
  void Heard(const ItemPtr& item) { heard.push_back(item); }
  std::vector<ItemPtr> heard;
};

class ItemListTest : public engine::test::EngineTest {
protected:
  ItemListTest() {
    m_engine.App().GetState().contentPath = (std::filesystem::path(QUIB_TESTS_DIR) / "menus" / "items" / "content").string();
    engine::RegisterRenderTypes(m_registry);
    engine::RegisterPhysicsTypes(m_registry);
    engine::RegisterUiTypes(m_registry);
    RegisterPresentationTypes(m_registry);
    RegisterMenusTypes(m_registry);
    engine::TypeRegistry::SetCurrent(&m_registry);
  }
  ~ItemListTest() override { engine::TypeRegistry::SetCurrent(nullptr); }

  static OvWidgetTxt& MakeText(const char* name, engine::SceneObject& parent) {
    engine::SceneObject& o = engine::SceneObject::Create(name, &parent);
    o.AddComponent<engine::ui::Label>();
    return o.AddComponent<OvWidgetTxt>();
  }
  /// A description with its two labels, and a use button when asked.
  static ItemDescription& MakeDescription(engine::SceneObject& parent, bool withButton) {
    engine::SceneObject& o = engine::SceneObject::Create("Description", &parent);
    ItemDescription& d = o.AddComponent<ItemDescription>();
    d.m_itemName = engine::Ref<OvUITxt>(MakeText("Name", o));
    d.m_itemDescription = engine::Ref<OvUITxt>(MakeText("Text", o));
    if (withButton) {
      engine::SceneObject& b = engine::SceneObject::Create("Use", &o);
      b.AddComponent<engine::ui::Button>();
      MakeText("Label", b);
      d.m_useButton = engine::Ref<OvUIBtn>(b.AddComponent<OvWidgetBtn>());
    }
    return d;
  }

  engine::TypeRegistry m_registry;
};

// Without a use button the widget still shows items; listening and the two button properties only warn,
// and the properties read as a hidden, refusing button.
TEST_F(ItemListTest, ADescriptionWithoutAButtonWarnsAndReadsAsHiddenAndDeactive) {
  engine::SceneObject& root = engine::SceneObject::Create("Panel");
  ItemDescription& d = MakeDescription(root, false);
  Listener& listener = root.AddComponent<Listener>();
  Step();
  engine::test::LogCapture log;
  d.AddUseButtonClicked(listener, &Listener::Heard);
  d.SetButtonIsHidden(false);
  d.SetButtonIsDeactive(false);
  EXPECT_TRUE(d.buttonIsHidden());
  EXPECT_TRUE(d.buttonIsDeactive());
  const std::vector<std::string> warnings = log.Texts(LogLevel::Warning);
  ASSERT_EQ(warnings.size(), 3u);
  EXPECT_NE(warnings[0].find("] Listening to event Description.UseButtonClicked does nothing because there is no "
                             "button on this ItemDescription."),
            std::string::npos);
  EXPECT_NE(warnings[1].find("] setting Description.buttonIsHidden = false does nothing because there is no button"),
            std::string::npos);
  EXPECT_NE(warnings[2].find("] setting Description.buttonIsDeactive = false does nothing because there is no button"),
            std::string::npos);

  log.Clear();
  const ItemPtr potion = MakeItem("healthPotion", 10);
  d.UpdateDescription(potion, "Use");
  EXPECT_EQ(d.itemName()->text(), "Health Potion");
  EXPECT_EQ(d.itemDescription()->text(), "Restores all of your health.");
  EXPECT_EQ(log.Count(LogLevel::Warning), 0) << "the button's deprecation is only told when there is a button";
  EXPECT_TRUE(log.HasContaining(LogLevel::Info, "] Displaying description for Health Potion. Button text: Use"));
  d.DispatchUseButtonClicked();
  EXPECT_EQ(listener.heard, std::vector<ItemPtr>{potion}) << "the listener was added all the same";
}

// With a button: a description enables it under the given text and a click hands over the item shown;
// an error text disables it and shows the localised texts.
TEST_F(ItemListTest, TheUseButtonFollowsTheDescriptionAndTheError) {
  engine::SceneObject& root = engine::SceneObject::Create("Panel");
  ItemDescription& d = MakeDescription(root, true);
  Listener& listener = root.AddComponent<Listener>();
  Step();
  d.AddUseButtonClicked(listener, &Listener::Heard);
  const ItemPtr sponge = MakeItem("sponge", 25);
  d.UpdateDescription(sponge, "Drink");
  EXPECT_EQ(d.useButton()->text(), "Drink");
  EXPECT_FALSE(d.buttonIsDeactive());
  d.useButton()->Click();
  EXPECT_EQ(listener.heard, std::vector<ItemPtr>{sponge});

  d.DisplayError("ListStartTitle", "ListStartText", "Nothing");
  EXPECT_EQ(d.itemName()->text(), "Pick an item");
  EXPECT_EQ(d.itemDescription()->text(), "Choose one on the left.");
  EXPECT_EQ(d.useButton()->text(), "Nothing");
  EXPECT_TRUE(d.buttonIsDeactive());
  d.SetButtonIsHidden(true);
  EXPECT_TRUE(d.buttonIsHidden());
  EXPECT_FALSE(d.useButton()->Object().ActiveSelf());

  engine::DestroyNow(d.Object());
  listener.heard.clear();
  EXPECT_NO_FATAL_FAILURE(Step());
}

// Each row shows exactly one of its three looks, whatever order selection and activity arrive in.
TEST_F(ItemListTest, ARowShowsOneLookForEveryOrderOfSelectionAndActivity) {
  enum Move { SELECT, UNSELECT, DEACTIVATE, ACTIVATE };
  struct Case {
    const char* name;
    std::vector<Move> steps;
    const char* look;
  };
  const Case cases[] = {
      {"selected", {SELECT}, "Highlighted"},
      {"selected, then unselected", {SELECT, UNSELECT}, "Normal"},
      {"selected, then inactive", {SELECT, DEACTIVATE}, "Disabled"},
      {"inactive, then selected: the look stays", {DEACTIVATE, SELECT}, "Disabled"},
      {"inactive, selected, then active", {DEACTIVATE, SELECT, ACTIVATE}, "Highlighted"},
      {"inactive, then unselected", {DEACTIVATE, UNSELECT}, "Disabled"},
      {"inactive, then active", {DEACTIVATE, ACTIVATE}, "Normal"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::SceneObject* o =
        engine::Instantiate(engine::ResourceCache::Current()->LoadFile<engine::TemplateAsset>("templates/list_row.json"));
    ASSERT_NE(o, nullptr);
    ItemListItem& row = *o->GetComponent<ItemListItem>();
    row.SetSelected(false);
    for (Move s : c.steps) {
      if (s == SELECT || s == UNSELECT) row.SetSelected(s == SELECT);
      else row.SetInactive(s == DEACTIVATE);
    }
    int shown = 0;
    for (const char* look : {"Highlighted", "Normal", "Disabled"}) {
      const bool active = o->FindChild(look)->ActiveSelf();
      shown += active;
      EXPECT_EQ(active, std::string(look) == c.look) << look;
    }
    EXPECT_EQ(shown, 1);
    engine::DestroyNow(o);
  }
}

class ItemListPresenterTest : public ItemListTest {
protected:
  ItemListPresenterTest() {
    engine::SceneObject& root = engine::SceneObject::Create("ItemList");
    m_grid = &engine::SceneObject::Create("Grid", &root).AddComponent<engine::ui::Grid>();
    m_description = &MakeDescription(root, true);
    ItemListView& view = root.AddComponent<ItemListView>();
    view.m_itemGrid = engine::Ref<engine::ui::Grid>(*m_grid);
    view.m_itemDescription = engine::Ref<ItemDescription>(*m_description);
    view.m_listItemTemplate = engine::ResourceCache::Current()->LoadFile<engine::TemplateAsset>("templates/list_row.json");
    m_list = &root.AddComponent<ItemListPresenter>();
    Step();
    m_list->GoWith(m_model);
  }

  ItemListItem* RowOf(const ItemPtr& item) const {
    const auto it = m_list->dictionaryOfListItems().find(item);
    return it != m_list->dictionaryOfListItems().end() ? it->second.Get() : nullptr;
  }
  std::string Label(const ItemPtr& item) const {
    return RowOf(item)->m_label->text();
  }

  std::shared_ptr<TwoItems> m_model = std::make_shared<TwoItems>();
  engine::ui::Grid* m_grid = nullptr;
  ItemDescription* m_description = nullptr;
  ItemListPresenter* m_list = nullptr;
};

// Go makes a row per item under the grid, priced, as one panel with the list; nothing selected, the
// description shows the model's start texts.
TEST_F(ItemListPresenterTest, GoListsTheOfferedItemsAndTheStartTexts) {
  ASSERT_EQ(m_list->dictionaryOfListItems().size(), 2u);
  EXPECT_EQ(Label(m_model->potion), "Health Potion - 10 Coins");
  EXPECT_EQ(Label(m_model->sponge), "Sponge - 25 Coins");
  EXPECT_EQ(RowOf(m_model->potion)->Object().Parent(), &m_grid->Object());
  EXPECT_EQ(RowOf(m_model->potion)->Object().GetComponent<engine::ui::Panel>(), nullptr);
  EXPECT_TRUE(RowOf(m_model->potion)->Object().FindChild("Normal")->ActiveSelf());
  EXPECT_EQ(m_description->itemName()->text(), "Pick an item");
  EXPECT_TRUE(m_description->buttonIsDeactive());

  m_list->Go();
  EXPECT_EQ(m_grid->Object().GetTransform().ChildCount(), 2u) << "a second Go keeps the rows it made";
}

// A click selects the row, tells the model and shows the item with the use button; the use button then
// uses the model's selected item and the list is brought up to date.
TEST_F(ItemListPresenterTest, AClickedRowIsDescribedAndItsUseReachesTheModel) {
  Listener& heard = m_list->Object().AddComponent<Listener>();
  m_list->ItemSelected.Add(heard, &Listener::Heard);
  RowOf(m_model->sponge)->m_button->Click();
  EXPECT_EQ(m_model->selectedItem(), m_model->sponge);
  EXPECT_EQ(m_list->selectedListItem(), RowOf(m_model->sponge));
  EXPECT_TRUE(RowOf(m_model->sponge)->Object().FindChild("Highlighted")->ActiveSelf());
  EXPECT_EQ(m_description->itemName()->text(), "Sponge");
  EXPECT_EQ(m_description->useButton()->text(), "Use");
  EXPECT_EQ(heard.heard, std::vector<ItemPtr>{m_model->sponge});

  RowOf(m_model->potion)->m_button->Click();
  EXPECT_TRUE(RowOf(m_model->sponge)->Object().FindChild("Normal")->ActiveSelf()) << "the earlier row lets go";
  m_description->useButton()->Click();
  EXPECT_EQ(m_model->used, std::vector<ItemPtr>{m_model->potion});

  engine::test::LogCapture log;
  m_list->HandleUseItemRequest(m_model->sponge);
  EXPECT_TRUE(log.HasContaining(LogLevel::Error, "item: sponge, selectedItem: healthPotion"));
  EXPECT_EQ(m_model->used.size(), 1u) << "only the selected item is used";
}

// An item that leaves the offer loses its row at the next update; when it was the selected one, the
// description goes back to the start texts.
TEST_F(ItemListPresenterTest, AnItemThatLeavesTheOfferLosesItsRowAndTheSelection) {
  RowOf(m_model->sponge)->m_button->Click();
  ASSERT_EQ(m_description->itemName()->text(), "Sponge");
  const engine::Ref<ItemListItem> spongeRow(RowOf(m_model->sponge));
  m_model->offered = {m_model->potion};
  engine::test::LogCapture log;
  m_list->UpdateItemList();
  EXPECT_FALSE(spongeRow.IsAlive());
  EXPECT_EQ(m_list->dictionaryOfListItems().size(), 1u);
  EXPECT_EQ(m_list->selectedListItem(), nullptr);
  EXPECT_EQ(m_description->itemName()->text(), "Pick an item");
  EXPECT_EQ(log.Count(LogLevel::Warning), 0);
  EXPECT_EQ(m_grid->Object().GetTransform().ChildCount(), 1u);
}

}  // namespace
}  // namespace game
