// The shipped item menus under the menu manager, opened as the pause menu and the town's shopkeepers open
// them: what opening does, a choice asking with No preselected, No and Cancel going back, a refusal
// waiting for a press that is not the one that brought it, a use, Cancel closing with the menu's own
// name, the blacksmith closing once all is sold, and each template's key links.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/reflect/type_registry.h"
#include "engine/core/resources/resource_cache.h"
#include "engine/core/time/time.h"
#include "engine/physics/register_physics_types.h"
#include "engine/render/register_render_types.h"
#include "engine/ui/register_ui_types.h"
#include "engine/ui/strings.h"
#include "input/buttons/button_code.h"
#include "input/buttons/button_input.h"
#include "input/buttons/i_input_source.h"
#include "menus/gui/gui_presenter.h"
#include "menus/gui/gui_view.h"
#include "menus/ingame/item_menu_model.h"
#include "menus/items/display_consumables.h"
#include "menus/items/item_menu_right_display.h"
#include "menus/register_menus_types.h"
#include "menus/shop/item_menu_presenter.h"
#include "presentation/register_presentation_types.h"
#include "presentation/ui/ov_ui_button_keys.h"
#include "presentation/ui/ov_widget_btn.h"
#include "presentation/ui/ov_ui_txt.h"
#include "presentation/ui/scrim.h"
#include "tests/menus/shop/shop_fixture.h"

namespace game {
namespace {

using Lines = std::vector<std::string>;

constexpr std::uint32_t CANCEL = Bits(ButtonCode::Cancel);
constexpr std::uint32_t OK = Bits(ButtonCode::Ok);

class HeldButtons final : public engine::Component, public IInputSource {
public:
  std::uint32_t held = 0;
  std::uint32_t GetButtons() override { return held; }
};

class ItemMenuPresenterTest : public test::ShopTest {
protected:
  ItemMenuPresenterTest() {
    engine::RegisterRenderTypes(m_registry);
    engine::RegisterPhysicsTypes(m_registry);
    engine::RegisterUiTypes(m_registry);
    RegisterPresentationTypes(m_registry);
    RegisterMenusTypes(m_registry);
    engine::TypeRegistry::SetCurrent(&m_registry);
    engine::SceneObject& input = engine::SceneObject::Create("Input");
    input.AddComponent<ButtonInput>();
    m_buttons = &input.AddComponent<HeldButtons>();
    ButtonInput::RegisterInputSource(*m_buttons);
    engine::SceneObject& gui = engine::SceneObject::Create("Gui");
    Scrim& scrim = gui.AddComponent<Scrim>();
    m_gui = &gui.AddComponent<GuiPresenter>();
    m_gui->m_guiScrim = engine::Ref<Scrim>(scrim);
    GuiView& view = gui.AddComponent<GuiView>();
    for (const char* path : {"templates/menus/inventory_menu.json", "templates/menus/item_shop_menu.json",
                             "templates/menus/black_smith_shop_menu.json"})
      view.m_guiTemplates.push_back(engine::ResourceCache::Current()->LoadFile<engine::TemplateAsset>(path));
    Step();
  }
  ~ItemMenuPresenterTest() override { engine::TypeRegistry::SetCurrent(nullptr); }

  ItemMenuPresenter& Open() {
    const auto model = std::make_shared<ItemMenuModel>();
    EventBus::instance().Raise(GuiEvent(GuiEvent::Names::InventoryMenu, GuiEvent::Command::OPEN, model.get(), false));
    Step(2);
    auto* menu = dynamic_cast<ItemMenuPresenter*>(m_gui->activePresenter());
    EXPECT_NE(menu, nullptr);
    m_events->Take();
    return *menu;
  }
  void Press(std::uint32_t buttons) {
    m_buttons->held = buttons;
    Step();
    m_buttons->held = 0;
    Step();
  }
  static void Click(engine::Component* button) {
    ASSERT_NE(button, nullptr);
    static_cast<OvWidgetBtn*>(button)->Click();
  }
  static void Choose(InventoryItemButton& tile) {
    Click(tile.m_clickableButton.Get());   // describes
    Click(tile.m_clickableButton.Get());   // chooses
  }
  OvUIBtn* Button(ItemMenuPresenter& menu, const char* path) {
    engine::SceneObject* b = menu.Object().FindChild(path);
    return b != nullptr ? b->GetComponent<OvUIBtn>() : nullptr;
  }
  static std::string Line(ItemMenuPresenter& menu) { return menu.m_itemDescription->text(); }
  static InventoryItemButton& Tile(ItemMenuPresenter& menu, int i) { return *menu.m_consumables->itemButtons()[i]; }
  static InventoryItemButton& Goods(ItemMenuPresenter& menu, int i) { return *menu.m_upgrades->itemButtons()[i]; }
  static std::string Selected() {
    const OvUIButtonKeys* keys = OvUIButtonKeys::selectedObject();
    return keys != nullptr ? keys->Object().Name() : "-";
  }

  engine::TypeRegistry m_registry;
  HeldButtons* m_buttons = nullptr;
  GuiPresenter* m_gui = nullptr;
};

TEST_F(ItemMenuPresenterTest, OpeningPausesWithTheHeroAndAsksTheUseQuestionOnlyWhenAnItemIsChosen) {
  HoldExactly("Sponge", 2);
  const auto model = std::make_shared<ItemMenuModel>();
  EventBus::instance().Raise(GuiEvent(GuiEvent::Names::InventoryMenu, GuiEvent::Command::OPEN, model.get(), false));
  Step(2);
  auto* menu = dynamic_cast<ItemMenuPresenter*>(m_gui->activePresenter());
  ASSERT_NE(menu, nullptr);
  const Lines events = m_events->Take();
  EXPECT_NE(std::find(events.begin(), events.end(), "Pause 1 1"), events.end());
  EXPECT_EQ(menu->m_yesNoText->text(), engine::ui::Strings::Get("UILabelUseText"));
  EXPECT_FALSE(menu->confirmPanelVisible());

  Choose(Tile(*menu, 1));
  EXPECT_TRUE(menu->confirmPanelVisible());
  EXPECT_EQ(Selected(), "No") << "No is preselected";
}

TEST_F(ItemMenuPresenterTest, NoAndCancelGoBackToTheSameItemAndCancelWhileBrowsingCloses) {
  HoldExactly("Sponge", 1);
  HoldExactly("FireOrbs", 1);
  ItemMenuPresenter& menu = Open();
  Choose(Tile(menu, 1));
  Click(Button(menu, "BottomPanel/Confirm/No"));
  EXPECT_FALSE(menu.confirmPanelVisible());
  EXPECT_EQ(menu.flow()->state(), ItemMenuFlow::State::Browsing);
  EXPECT_EQ(menu.flow()->selectedItem(), "FireOrbs");

  Choose(Tile(menu, 1));
  Press(CANCEL);
  EXPECT_FALSE(menu.confirmPanelVisible());
  EXPECT_TRUE(m_events->Take().empty()) << "Cancel on the question does not close";

  Press(CANCEL);
  // The manager unpauses as it closes the only menu.
  EXPECT_EQ(m_events->Take(), (Lines{"GOBACK InventoryMenuTemplate scrim", "Pause 0 0", "Id BlacksmithMenuClose"}));
  EXPECT_EQ(m_inventory->GetQuantity("FireOrbs"), 1);
}

TEST_F(ItemMenuPresenterTest, ARefusalStaysUntilAFurtherPressAndAUseRefreshesTheGrid) {
  StartLevelWithHero(3, 3);
  HoldExactly("healthPotion", 1);
  HoldExactly("Sponge", 1);
  ItemMenuPresenter& menu = Open();

  Choose(Tile(menu, 0));
  Click(Button(menu, "BottomPanel/Confirm/Yes"));
  ASSERT_TRUE(menu.showingError()) << "a full-health hero cannot drink";
  const std::string refusal = Line(menu);
  EXPECT_FALSE(refusal.empty());
  EXPECT_FALSE(menu.confirmPanelVisible());
  Step();
  EXPECT_TRUE(menu.showingError()) << "the message waits";
  Press(OK);
  EXPECT_FALSE(menu.showingError());
  EXPECT_EQ(m_inventory->GetQuantity("healthPotion"), 1);

  Choose(Tile(menu, 1));
  Click(Button(menu, "BottomPanel/Confirm/Yes"));
  EXPECT_EQ(m_inventory->GetQuantity("Sponge"), 0);
  EXPECT_FALSE(menu.showingError());
  EXPECT_EQ(Tile(menu, 1).itemId(), "") << "the spent unit's slot is empty again";
}

// A story hands the shop a scene model, which is no shared object: it must still be read, or the
// blacksmith's menu would open as the merchant's.
TEST_F(ItemMenuPresenterTest, TheShopKeepsASceneModelAndSellsWhatItSays) {
  ItemMenuComponentModel& model = engine::SceneObject::Create("Blacksmith").AddComponent<ItemMenuComponentModel>();
  // The goods first: the blacksmith form closes under its own menu's name, which this template is not.
  for (const bool upgrades : {false, true}) {
    SCOPED_TRACE(upgrades ? "upgrades" : "goods");
    model.m_permaUpgrades = upgrades;
    EventBus::instance().Raise(GuiEvent(GuiEvent::Names::Merchant, GuiEvent::Command::OPEN, &model, false));
    Step(2);
    auto* menu = dynamic_cast<ItemMenuPresenter*>(m_gui->activePresenter());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->isPermaUpgradeShop(), upgrades);
    EXPECT_EQ(menu->m_yesNoText->text(), engine::ui::Strings::Get("UILabelBuyText"));
    const std::string first = menu->m_upgrades->itemButtons()[0]->itemId();
    const std::vector<std::string> expected =
        RightGridItemIds(upgrades ? ItemMenuForm::Blacksmith : ItemMenuForm::ItemShop, *m_inventory);
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(first, expected[0]);
    menu->HandleExitClicked();
    Step(2);
  }
}

// The blacksmith's own template with the model his story hands it: an owned upgrade is refused without a
// question, and buying the last one closes the menu once, under the blacksmith's name, so the manager
// really goes back.
TEST_F(ItemMenuPresenterTest, TheBlacksmithRefusesWhatIsOwnedAndClosesOnceTheLastUpgradeIsSold) {
  const std::vector<std::string> upgrades = RightGridItemIds(ItemMenuForm::Blacksmith, *m_inventory);
  ASSERT_GE(upgrades.size(), 2u);
  for (const std::string& id : upgrades) HoldExactly(id, id == upgrades[1] ? 0 : 1);
  const int price = m_inventory->GetPrice(upgrades[1]);
  ASSERT_GT(price, 0);
  HoldExactly(ItemIds::COIN, price);
  ItemMenuComponentModel& model = engine::SceneObject::Create("Blacksmith").AddComponent<ItemMenuComponentModel>();
  EventBus::instance().Raise(GuiEvent(GuiEvent::Names::Blacksmith, GuiEvent::Command::OPEN, &model, false));
  Step(2);
  auto* menu = dynamic_cast<ItemMenuPresenter*>(m_gui->activePresenter());
  ASSERT_NE(menu, nullptr);
  ASSERT_TRUE(menu->isPermaUpgradeShop());
  ASSERT_EQ(menu->m_upgrades->itemButtons().size(), 5u) << "three slots over two";
  m_events->Take();

  Click(Goods(*menu, 0).m_clickableButton.Get());   // the first tile is described already: one click chooses
  EXPECT_FALSE(menu->confirmPanelVisible()) << "nothing to ask about an owned upgrade";
  Step();
  EXPECT_EQ(Line(*menu), engine::ui::Strings::Get("ItemShopAlreadyPurchased")) << "the message outlasts a frame";
  Press(OK);
  EXPECT_FALSE(menu->showingError());
  EXPECT_EQ(m_gui->activePresenter(), menu) << "more is on sale, so the shop stays";

  // As a mouse does it, with frames between the clicks: the tile the keys stand on must not take
  // "current" back from the one clicked.
  Click(Goods(*menu, 1).m_clickableButton.Get());
  Step();
  Click(Goods(*menu, 1).m_clickableButton.Get());
  ASSERT_TRUE(menu->confirmPanelVisible());
  Click(Button(*menu, "BottomPanel/Confirm/Yes"));
  EXPECT_EQ(m_inventory->GetQuantity(upgrades[1]), 1);
  EXPECT_EQ(Coins(), 0);
  EXPECT_EQ(Line(*menu), engine::ui::Strings::Get("UILabelShopThankYouText"));
  EXPECT_TRUE(m_events->Take().empty()) << "the thanks waits for a press";
  Press(OK);
  EXPECT_EQ(m_events->Take(), (Lines{"GOBACK BlackSmithShopMenu scrim", "Pause 0 0", "Id BlacksmithMenuClose"}));
  Step(2);
  EXPECT_EQ(m_gui->activePresenter(), nullptr);
}

// The key links each shipped template ends up with, link by link where the layouts' tables set them:
// a template whose anchors were out of order, or a form linked by the wrong table, shows here.
TEST_F(ItemMenuPresenterTest, EachTemplateLinksItsTilesAsItsLayoutSays) {
  // The anchor a tile stands on ("R3", "C2"), "Exit", or "-" for no link.
  const auto name = [](OvUIButtonKeys* keys) -> std::string {
    if (keys == nullptr) return "-";
    engine::SceneObject* o = &keys->Object();
    if (o->Name() == "Exit") return "Exit";
    while (o != nullptr && o->Name().size() != 2) o = o->Parent();
    return o != nullptr ? o->Name() : "?";
  };
  struct Link {
    const char* slot;
    const char* up;
    const char* down;
    const char* left;
    const char* right;   // nullptr: kept from the template, not checked
  };
  struct Case {
    const char* menu;
    bool scenePermaModel;
    std::vector<Link> links;
  };
  const Case cases[] = {
      {GuiEvent::Names::InventoryMenu, false,
       {{"C2", nullptr, "-", nullptr, "R0"}, {"R0", nullptr, "R3", "C2", "R1"}, {"R1", nullptr, "R4", "R0", "R2"},
        {"R2", nullptr, "R4", "R1", "-"}, {"R3", "R0", "-", "C2", "R4"}, {"R4", "R1", "-", "R3", "-"}}},
      {GuiEvent::Names::Blacksmith, true,
       {{"R0", nullptr, "R3", "-", "R1"}, {"R1", nullptr, "R4", "R0", "R2"}, {"R2", nullptr, "R4", "R1", "-"},
        {"R3", "R0", "-", "-", "R4"}, {"R4", "R1", "-", "R3", "-"}}},
      {GuiEvent::Names::Merchant, false,
       {{"R0", nullptr, "R4", "-", "R1"}, {"R1", nullptr, "R5", "R0", "R2"}, {"R2", nullptr, "R6", "R1", "R3"},
        {"R3", nullptr, "R6", "R2", nullptr}, {"R4", "R0", "-", "-", "R5"}, {"R5", "R1", "-", "R4", "R6"},
        {"R6", "R2", "-", "R5", "R3"}}},
  };
  ItemMenuComponentModel& perma = engine::SceneObject::Create("Blacksmith").AddComponent<ItemMenuComponentModel>();
  const auto plain = std::make_shared<ItemMenuModel>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.menu);
    Model* model = c.scenePermaModel ? static_cast<Model*>(&perma) : plain.get();
    EventBus::instance().Raise(GuiEvent(c.menu, GuiEvent::Command::OPEN, model, false));
    Step(2);
    auto* menu = dynamic_cast<ItemMenuPresenter*>(m_gui->activePresenter());
    ASSERT_NE(menu, nullptr);
    std::map<std::string, OvUIButtonKeys*> keys;
    for (const auto& tile : menu->m_consumables->itemButtons()) keys[name(tile->buttonKeys())] = tile->buttonKeys();
    for (const auto& tile : menu->m_upgrades->itemButtons()) keys[name(tile->buttonKeys())] = tile->buttonKeys();
    OvUIButtonKeys* exit = menu->m_exitButton.Get() != nullptr ? menu->m_exitButton->Object().GetComponent<OvUIButtonKeys>() : nullptr;
    ASSERT_NE(exit, nullptr);
    EXPECT_EQ(name(exit->m_selectOnUp.Get()), "-") << "nothing above the exit";
    for (const Link& l : c.links) {
      SCOPED_TRACE(l.slot);
      ASSERT_EQ(keys.count(l.slot), 1u);
      OvUIButtonKeys* k = keys[l.slot];
      const auto expect = [&name](const char* want, OvUIButtonKeys* got, const char* side) {
        if (want != nullptr) {
          EXPECT_EQ(name(got), want) << side;
        }
      };
      expect(l.up, k->m_selectOnUp.Get(), "up");
      expect(l.down, k->m_selectOnDown.Get(), "down");
      expect(l.left, k->m_selectOnLeft.Get(), "left");
      expect(l.right, k->m_selectOnRight.Get(), "right");
    }
    menu->HandleExitClicked();
    Step(2);
  }
}

}  // namespace
}  // namespace game
