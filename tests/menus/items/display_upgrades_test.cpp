// The older upgrade grid over eight slots (two rows of four) with the game's tile template and the
// shipped tables: what it shows, how its tiles link, and what a choice and a key move do.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "economy/items/perma_upgrade.h"
#include "economy/register_economy_types.h"
#include "engine/core/data/template_asset.h"
#include "engine/core/reflect/type_registry.h"
#include "engine/core/resources/resource_cache.h"
#include "engine/core/scene/scene_object.h"
#include "engine/physics/register_physics_types.h"
#include "engine/render/register_render_types.h"
#include "engine/ui/label.h"
#include "engine/ui/register_ui_types.h"
#include "menus/items/display_upgrades.h"
#include "menus/register_menus_types.h"
#include "presentation/register_presentation_types.h"
#include "presentation/ui/ov_ui_button_keys.h"
#include "presentation/ui/ov_widget_btn.h"
#include "presentation/ui/ov_widget_txt.h"
#include "tests/menus/shop/shop_fixture.h"

namespace game {
namespace {

// Handed to Init as the text for empty tiles and compared with the description line when such a
// tile is selected.
constexpr const char* EMPTY_SLOT = "Nothing here yet.";

// This grid reports a choice as an id string, where the consumables grid hands over the tile.
struct UpgradeChoices final : engine::Component {
  void OnChosen(const std::string& id) { chosen.push_back(id); }
  std::vector<std::string> chosen;
};

// Fixture with a known inventory of exactly two upgrades. Each test builds its own grid with
// MakeGrid, after the types are registered and the quantities set.
class DisplayUpgradesTest : public test::ShopTest {
protected:
  DisplayUpgradesTest() {
    engine::RegisterRenderTypes(m_registry);
    engine::RegisterPhysicsTypes(m_registry);
    engine::RegisterUiTypes(m_registry);
    RegisterPresentationTypes(m_registry);
    RegisterEconomyTypes(m_registry);
    RegisterMenusTypes(m_registry);
    engine::TypeRegistry::SetCurrent(&m_registry);
    // Every upgrade is set to zero before two are granted, so the tests do not depend on what a
    // fresh slot starts with. GetUpgrades then returns two ids and slots 2 to 7 stay empty.
    for (const std::string& id : PermaUpgrade::GetAllUpgradeIds()) HoldExactly(id, 0);
    HoldExactly("Bat", 1);
    HoldExactly("Midas", 1);
  }
  ~DisplayUpgradesTest() override { engine::TypeRegistry::SetCurrent(nullptr); }

  // Can be called more than once in a test. Each call makes a new line and a new log, and m_line
  // and m_choices then refer to the latest grid only.
  DisplayUpgrades& MakeGrid(bool showPrices) {
    engine::SceneObject& grid = engine::SceneObject::Create("Upgrades");
    DisplayUpgrades& d = grid.AddComponent<DisplayUpgrades>();
    // Slot numbers run along the rows: 0 to 3 are the upper row and 4 to 7 the lower one.
    for (int i = 0; i < 8; ++i) d.m_itemIconParents.push_back(&engine::SceneObject::Create("U" + std::to_string(i), &grid));
    d.m_itemButtonTemplate = engine::ResourceCache::Current()->LoadFile<engine::TemplateAsset>("templates/menus/item_tile.json");
    engine::SceneObject& line = engine::SceneObject::Create("Line", &grid);
    line.AddComponent<engine::ui::Label>();
    m_line = &line.AddComponent<OvWidgetTxt>();
    d.m_descriptionText = engine::Ref<OvUITxt>(m_line);
    m_choices = &engine::SceneObject::Create("Choices").AddComponent<UpgradeChoices>();
    d.ConsumableSelected.Add(*m_choices, &UpgradeChoices::OnChosen);
    d.Init(EMPTY_SLOT, showPrices);
    return d;
  }
  // The key component of a tile, which carries its four neighbour links. The index is not checked
  // and must be 0 to 7.
  static OvUIButtonKeys* Keys(DisplayUpgrades& d, int i) { return d.itemButtons()[i]->buttonKeys(); }

  engine::TypeRegistry m_registry;
  OvWidgetTxt* m_line = nullptr;
  UpgradeChoices* m_choices = nullptr;
};

TEST_F(DisplayUpgradesTest, ShowsTheOwnedUpgradesInOrderWithPricesOnlyWhenAsked) {
  // The expected order is taken from the inventory, so the test holds whichever of the two
  // upgrades is listed first.
  const std::vector<std::string> owned = m_inventory->GetUpgrades();
  ASSERT_EQ(owned.size(), 2u);
  for (const bool prices : {false, true}) {
    SCOPED_TRACE(prices ? "with prices" : "without");
    DisplayUpgrades& d = MakeGrid(prices);
    ASSERT_EQ(d.itemButtons().size(), 8u);
    for (int i = 0; i < 8; ++i) {
      InventoryItemButton& tile = *d.itemButtons()[i];
      EXPECT_EQ(tile.itemId(), i < 2 ? owned[i] : "") << i;
      EXPECT_EQ(tile.empty(), i >= 2) << i;
      // A price needs both the flag and an item: with prices on, slots 0 and 1 show one and slots
      // 2 to 7 do not. With prices off no slot does.
      EXPECT_EQ(tile.m_priceParent->ActiveSelf(), prices && i < 2) << i;
    }
    if (prices) {
      EXPECT_EQ(d.itemButtons()[0]->m_priceLabel->text(), std::to_string(m_inventory->GetPrice(owned[0])));
    }
    // Destroy is followed by a step so that the old grid is gone before the next pass builds
    // another with the same object names.
    engine::Destroy(d.Object());
    Step();
  }
}

TEST_F(DisplayUpgradesTest, TilesLinkWithinRowsOfFourAndBetweenTheRows) {
  DisplayUpgrades& d = MakeGrid(false);
  // One expected link: from a slot, through one side, to another slot. The getter is a plain
  // function pointer, which the lambdas below convert to because they capture nothing.
  struct Link {
    int slot;
    OvUIButtonKeys* (*get)(OvUIButtonKeys&);
    const char* side;
    int to;   // -1: no link
  };
  const auto left = [](OvUIButtonKeys& k) { return k.m_selectOnLeft.Get(); };
  const auto right = [](OvUIButtonKeys& k) { return k.m_selectOnRight.Get(); };
  const auto up = [](OvUIButtonKeys& k) { return k.m_selectOnUp.Get(); };
  const auto down = [](OvUIButtonKeys& k) { return k.m_selectOnDown.Get(); };
  // Sideways links stop at the row ends, so slot 3 has nothing on its right although slot 4
  // follows it in the list. Vertical links go four slots up or down: 5 leads up to 5 - 4 = 1, and
  // 3 leads down to 3 + 4 = 7. The outer edges have no link.
  const Link links[] = {
      {0, left, "left", -1},  {1, left, "left", 0},   {4, left, "left", -1},  {7, left, "left", 6},
      {0, right, "right", 1}, {3, right, "right", -1}, {4, right, "right", 5}, {7, right, "right", -1},
      {0, up, "up", -1},      {5, up, "up", 1},        {0, down, "down", 4},   {3, down, "down", 7},
      {6, down, "down", -1},
  };
  for (const Link& l : links) {
    SCOPED_TRACE(std::to_string(l.slot) + " " + l.side);
    EXPECT_EQ(l.get(*Keys(d, l.slot)), l.to < 0 ? nullptr : Keys(d, l.to));
  }
  EXPECT_EQ(d.topLeftButtonKey(), Keys(d, 0));
  EXPECT_EQ(d.bottomLeftButtonKey(), Keys(d, 4));
  // The lower row is where a key move leaves the grid downwards, so these four tiles are offered
  // for linking to whatever lies below, from left to right.
  EXPECT_EQ(d.linkExitToDownButtonkeys(), (std::vector<OvUIButtonKeys*>{Keys(d, 4), Keys(d, 5), Keys(d, 6), Keys(d, 7)}));
}

TEST_F(DisplayUpgradesTest, AChoiceDescribesAndReportsAnUpgradeAndAKeyMoveDescribesTheTileReached) {
  DisplayUpgrades& d = MakeGrid(false);
  const std::string first = d.itemButtons()[0]->itemId();
  // One click is enough to report a choice here, unlike in the consumables grid, where the first
  // click on another tile only describes it.
  static_cast<OvWidgetBtn*>(d.itemButtons()[0]->m_clickableButton.Get())->Click();
  EXPECT_EQ(m_choices->chosen, std::vector<std::string>({first}));
  EXPECT_EQ(m_line->text(), m_inventory->GetDescription(first));

  // Slot 5 is empty because only two upgrades are held. It still becomes the described tile, so
  // the line changes to the empty text while the log stays at one entry.
  d.ChangeSelectedConsumable(d.itemButtons()[5].Get());
  EXPECT_EQ(m_choices->chosen.size(), 1u) << "an empty tile is not chosen";
  EXPECT_EQ(m_line->text(), EMPTY_SLOT);

  // Moves the key selection without a click. The step is needed before the check because the grid
  // follows the selection on an update, not within this call.
  OvUIButtonKeys::Select(Keys(d, 1));
  Step();
  EXPECT_EQ(d.currentlySelectedItemButton(), d.itemButtons()[1].Get());
  EXPECT_EQ(m_line->text(), m_inventory->GetDescription(d.itemButtons()[1]->itemId()));
}

}  // namespace
}  // namespace game
