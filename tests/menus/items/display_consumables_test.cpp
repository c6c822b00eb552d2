/*
 * Runs the consumables grid over three slots and checks how held units become tiles and what the
 * first and second click on a tile do. Each test sets the held quantities first and then calls
 * MakeGrid, because the grid reads the inventory when it is initialised. Clicks go through the
 * real button of a tile, and the results are read from the grid's current tile, the description
 * line, the choice log and the inventory. The last test turns automatic selection off, where a
 * repeated click uses the item instead of only reporting it.
 */
#include <string>
#include <utility>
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
#include "menus/items/display_consumables.h"
#include "menus/register_menus_types.h"
#include "presentation/register_presentation_types.h"
#include "presentation/ui/ov_widget_btn.h"
#include "presentation/ui/ov_widget_txt.h"
#include "tests/menus/shop/shop_fixture.h"

namespace game {
namespace {

using Ids = std::vector<std::string>;

// Records the id at the moment of the choice, not the tile, since a tile can show another item
// after a refresh.
struct ChoiceLog final : engine::Component {
  void OnChosen(InventoryItemButton& b) { chosen.push_back(b.itemId()); }
  Ids chosen;
};

/// The left grid over three anchors with the game's tile template, the shipped item tables and a fresh
/// slot.
class DisplayConsumablesTest : public test::ShopTest {
protected:
  DisplayConsumablesTest() {
    engine::RegisterRenderTypes(m_registry);
    engine::RegisterPhysicsTypes(m_registry);
    engine::RegisterUiTypes(m_registry);
    RegisterPresentationTypes(m_registry);
    RegisterEconomyTypes(m_registry);
    RegisterMenusTypes(m_registry);
    engine::TypeRegistry::SetCurrent(&m_registry);
  }
  ~DisplayConsumablesTest() override { engine::TypeRegistry::SetCurrent(nullptr); }

  // Builds a grid and returns it initialised. The object stays inactive while its fields are
  // filled, so it becomes active only once the anchors, template and description line are in
  // place. With secondScreen true the grid does not select a tile for the player.
  DisplayConsumables& MakeGrid(bool secondScreen = false) {
    engine::SceneObject& grid = engine::SceneObject::Create("Consumables");
    grid.SetActive(false);
    DisplayConsumables& d = grid.AddComponent<DisplayConsumables>();
    // One slot results per anchor, so these three give itemButtons() a size of 3 whatever is held.
    for (int i = 0; i < 3; ++i)
      d.m_itemIconParents.push_back(&engine::SceneObject::Create("C" + std::to_string(i), &grid));
    d.m_itemButtonTemplate = engine::ResourceCache::Current()->LoadFile<engine::TemplateAsset>("templates/menus/item_tile.json");
    engine::SceneObject& line = engine::SceneObject::Create("Line", &grid);
    line.AddComponent<engine::ui::Label>();
    m_line = &line.AddComponent<OvWidgetTxt>();
    d.m_descriptionText = engine::Ref<OvUITxt>(m_line);
    d.m_doNotAutoSelect = secondScreen;
    grid.SetActive(true);
    m_choices = &engine::SceneObject::Create("Choices").AddComponent<ChoiceLog>();
    // Added before Init so that a choice raised during initialisation would be logged too. The
    // empty log expected after a first click therefore covers Init as well.
    d.ConsumableSelected.Add(*m_choices, &ChoiceLog::OnChosen);
    d.Init();
    return d;
  }

  // Lists the ids in slot order. An empty slot gives an empty string, so the result has three
  // entries for this grid.
  static Ids Shown(const DisplayConsumables& d) {
    Ids ids;
    for (const auto& b : d.itemButtons()) ids.push_back(b->itemId());
    return ids;
  }
  // The field is typed as the base button, while Click is called on OvWidgetBtn. The cast is
  // unchecked and relies on the tile template using that component.
  static void Click(InventoryItemButton& b) { static_cast<OvWidgetBtn*>(b.m_clickableButton.Get())->Click(); }

  engine::TypeRegistry m_registry;
  OvWidgetTxt* m_line = nullptr;
  ChoiceLog* m_choices = nullptr;
};

TEST_F(DisplayConsumablesTest, HeldUnitsFillTheSlotsAndTheFirstIsDescribed) {
  // Each unit takes a slot of its own: 2 Sponge and 1 FireOrbs make 2 + 1 = 3 tiles, which exactly
  // fills the grid.
  HoldExactly("Sponge", 2);
  HoldExactly("FireOrbs", 1);
  DisplayConsumables& d = MakeGrid();
  ASSERT_EQ(d.itemButtons().size(), 3u);
  EXPECT_EQ(Shown(d), Ids({"Sponge", "Sponge", "FireOrbs"}));
  ASSERT_EQ(d.currentlySelectedItemButton(), d.itemButtons()[0].Get());
  EXPECT_EQ(m_line->text(), m_inventory->GetName("Sponge") + " - " + m_inventory->GetDescription("Sponge"));
  EXPECT_FALSE(d.itemButtons()[2]->empty());
}

TEST_F(DisplayConsumablesTest, WithNothingHeldTheFirstEmptySlotIsCurrentAndTheLineEmpty) {
  DisplayConsumables& d = MakeGrid();
  EXPECT_EQ(Shown(d), Ids({"", "", ""}));
  EXPECT_EQ(d.currentlySelectedItemButton(), d.itemButtons()[0].Get());
  EXPECT_TRUE(d.itemButtons()[0]->empty());
  EXPECT_EQ(m_line->text(), "");
}

TEST_F(DisplayConsumablesTest, AClickDescribesATileAndASecondClickChoosesIt) {
  HoldExactly("Sponge", 1);
  HoldExactly("FireOrbs", 1);
  DisplayConsumables& d = MakeGrid();
  // Slot 0 is already current after Init, so the test uses slot 1, where the first click really
  // changes the selection.
  InventoryItemButton& orbs = *d.itemButtons()[1];
  Click(orbs);
  EXPECT_EQ(d.currentlySelectedItemButton(), &orbs);
  EXPECT_TRUE(m_choices->chosen.empty()) << "the first click only describes";
  Click(orbs);
  EXPECT_EQ(m_choices->chosen, Ids({"FireOrbs"}));
}

TEST_F(DisplayConsumablesTest, OnTheSecondScreenATapOnTheCurrentTileUsesItAndTheGridShowsWhatIsLeft) {
  StartLevelWithHero(1, 3);
  HoldExactly("healthPotion", 1);
  DisplayConsumables& d = MakeGrid(true);
  // The single potion fills slot 0, so the current tile is slot 1, the first empty one. That is
  // why the first tap on the potion can only describe it.
  EXPECT_EQ(d.currentlySelectedItemButton(), d.itemButtons()[1].Get()) << "nothing chosen for the player";
  InventoryItemButton& potion = *d.itemButtons()[0];
  Click(potion);
  EXPECT_EQ(m_inventory->GetQuantity("healthPotion"), 1) << "the first tap describes";
  Click(potion);
  EXPECT_EQ(m_inventory->GetQuantity("healthPotion"), 0);
  EXPECT_EQ(Shown(d), Ids({"", "", ""})) << "refreshed at once";
  // Two taps, because one might only select the slot. The same reference is still used here, so
  // the refresh has to keep the tile objects and change what they show.
  Click(potion);
  Click(potion);
  EXPECT_EQ(m_inventory->GetQuantity("healthPotion"), 0) << "an empty slot uses nothing";
}

}  // namespace
}  // namespace game
