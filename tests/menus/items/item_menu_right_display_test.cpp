/*
 * Checks how a grid of goods tiles describes an item before choosing it: the first tap on an
 * unselected tile writes "name - description" to a text line, and a tap on the selected tile
 * reports its id to a listener. MakeGrid assembles the grid, its line and its listener in code,
 * and the tests then drive the tiles through Click or key selection. It also fills m_line and
 * m_choices, which are null until then, so each test calls it first. The fixture keeps its own
 * type registry current for as long as it lives.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "economy/register_economy_types.h"
#include "engine/core/data/template_asset.h"
#include "engine/core/reflect/type_registry.h"
#include "engine/core/resources/resource_cache.h"
#include "engine/core/scene/scene_object.h"
#include "engine/physics/register_physics_types.h"
#include "engine/render/register_render_types.h"
#include "engine/ui/label.h"
#include "engine/ui/register_ui_types.h"
#include "menus/items/item_menu_right_display.h"
#include "menus/register_menus_types.h"
#include "menus/shop/shop_purchase.h"
#include "presentation/register_presentation_types.h"
#include "presentation/ui/ov_ui_button_keys.h"
#include "presentation/ui/ov_widget_btn.h"
#include "presentation/ui/ov_widget_txt.h"
#include "tests/menus/shop/shop_fixture.h"

namespace game {
namespace {

struct ChoiceLog final : engine::Component {
  void OnChosen(InventoryItemButton& b) { chosen.push_back(b.itemId()); }
  std::vector<std::string> chosen;
};

/// The blacksmith's right grid over five anchors with the game's tile template and the shipped tables.
class ItemMenuRightDisplayTest : public test::ShopTest {
protected:
  ItemMenuRightDisplayTest() {
    engine::RegisterRenderTypes(m_registry);
    engine::RegisterPhysicsTypes(m_registry);
    engine::RegisterUiTypes(m_registry);
    RegisterPresentationTypes(m_registry);
    RegisterEconomyTypes(m_registry);
    RegisterMenusTypes(m_registry);
    engine::TypeRegistry::SetCurrent(&m_registry);
  }
  // The registry is a member and dies with the fixture, so the global pointer to it is cleared
  // first.
  ~ItemMenuRightDisplayTest() override { engine::TypeRegistry::SetCurrent(nullptr); }

  ItemMenuRightDisplay& MakeGrid() {
    engine::SceneObject& grid = engine::SceneObject::Create("Goods");
    ItemMenuRightDisplay& d = grid.AddComponent<ItemMenuRightDisplay>();
    for (int i = 0; i < 5; ++i) d.m_itemIconParents.push_back(&engine::SceneObject::Create("R" + std::to_string(i), &grid));
    d.m_itemButtonTemplate = engine::ResourceCache::Current()->LoadFile<engine::TemplateAsset>("templates/menus/item_tile.json");
    engine::SceneObject& line = engine::SceneObject::Create("Line", &grid);
    line.AddComponent<engine::ui::Label>();
    m_line = &line.AddComponent<OvWidgetTxt>();
    d.m_descriptionText = engine::Ref<OvUITxt>(m_line);
    m_choices = &engine::SceneObject::Create("Choices").AddComponent<ChoiceLog>();
    d.ItemSelected.Add(*m_choices, &ChoiceLog::OnChosen);
    // Init comes last because it makes the tiles and describes the first one at once: the anchors,
    // template, text line and listener must already be in place. The callbacks go through the
    // fixture's tables, so they are valid only while the fixture lives.
    d.Init(ItemMenuRightDisplay::Model(
        true, [this](std::string_view id) { return m_items->GetPrice(id); },
        [this](std::string_view id) { return m_inventory->GetDescription(id); },
        [this] { return RightGridItemIds(ItemMenuForm::Blacksmith, *m_inventory); }));
    return d;
  }
  static void Click(InventoryItemButton& b) { static_cast<OvWidgetBtn*>(b.m_clickableButton.Get())->Click(); }

  engine::TypeRegistry m_registry;
  OvWidgetTxt* m_line = nullptr;
  ChoiceLog* m_choices = nullptr;
};

TEST_F(ItemMenuRightDisplayTest, TheFirstTileIsDescribedAndATouchDescribesBeforeItChooses) {
  ItemMenuRightDisplay& d = MakeGrid();
  ASSERT_EQ(d.itemButtons().size(), 5u);
  InventoryItemButton& first = *d.itemButtons()[0];
  EXPECT_EQ(d.currentlySelectedItemButton(), &first);
  EXPECT_EQ(m_line->text(), m_items->GetName(first.itemId()) + " - " + m_inventory->GetDescription(first.itemId()));

  InventoryItemButton& second = *d.itemButtons()[1];
  // The grid starts with the first tile selected, so this click only moves the selection to the
  // second. The same click repeated finds its tile selected and chooses it.
  Click(second);
  EXPECT_TRUE(m_choices->chosen.empty()) << "the first tap describes";
  EXPECT_EQ(m_line->text(), m_items->GetName(second.itemId()) + " - " + m_inventory->GetDescription(second.itemId()));
  Click(second);
  EXPECT_EQ(m_choices->chosen, std::vector<std::string>({second.itemId()}));
}

TEST_F(ItemMenuRightDisplayTest, MovingOntoATileWithKeysDescribesItSoOneOkChoosesIt) {
  ItemMenuRightDisplay& d = MakeGrid();
  InventoryItemButton& third = *d.itemButtons()[2];
  // Selecting by key bypasses Click. The grid has taken up the new selection after one Step, so
  // the single click below already counts as the choosing one.
  OvUIButtonKeys::Select(third.buttonKeys());
  Step();
  EXPECT_EQ(d.currentlySelectedItemButton(), &third);
  EXPECT_EQ(m_line->text(), m_items->GetName(third.itemId()) + " - " + m_inventory->GetDescription(third.itemId()));
  Click(third);   // Ok on the selected tile clicks it
  EXPECT_EQ(m_choices->chosen, std::vector<std::string>({third.itemId()}));
}

}  // namespace
}  // namespace game
