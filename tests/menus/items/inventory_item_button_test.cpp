/*
 * Checks a single item tile apart from any grid: its price label, its animator flags, and when it
 * accepts and passes on a click. The fixture builds the tile by hand from an animator, a button
 * with a collider and a price label, so a test can change the tile and look at each part directly.
 * Clicks are sent to the button, and the log shows whether the tile raised its own event for them.
 * Calling Click on the button does not go through the collider, so blocked input is checked on the
 * collider and the enabled state through the log.
 */
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/reflect/type_registry.h"
#include "engine/core/scene/scene_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/register_physics_types.h"
#include "engine/render/animator.h"
#include "engine/render/register_render_types.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/register_ui_types.h"
#include "menus/items/inventory_item_button.h"
#include "menus/register_menus_types.h"
#include "presentation/register_presentation_types.h"
#include "presentation/ui/ov_widget_btn.h"
#include "presentation/ui/ov_widget_txt.h"
#include "tests/support/engine_fixture.h"

namespace game {
namespace {

// Keeps the address of the tile that raised the event, so a test can check the sender as well as
// the number of clicks.
struct ClickLog final : engine::Component {
  void OnClicked(InventoryItemButton& b) { clicks.push_back(&b); }
  std::vector<InventoryItemButton*> clicks;
};

/// A tile as the item grids' template makes it: its animator, a clickable button with a collider, and a
/// price label under the price parent.
class InventoryItemButtonTest : public engine::test::EngineTest {
protected:
  InventoryItemButtonTest() {
    engine::RegisterRenderTypes(m_registry);
    engine::RegisterPhysicsTypes(m_registry);
    engine::RegisterUiTypes(m_registry);
    RegisterPresentationTypes(m_registry);
    RegisterMenusTypes(m_registry);
    engine::TypeRegistry::SetCurrent(&m_registry);

    engine::SceneObject& tile = engine::SceneObject::Create("Tile");
    // Inactive until all references are set, so the tile first becomes active with its button,
    // animator and price label already wired.
    tile.SetActive(false);
    m_animator = &tile.AddComponent<engine::Animator>();
    engine::SceneObject& button = engine::SceneObject::Create("Button", &tile);
    button.AddComponent<engine::ui::Button>();
    m_collider = &button.AddComponent<engine::BoxCollider>();
    m_button = &button.AddComponent<OvWidgetBtn>();
    m_priceParent = &engine::SceneObject::Create("Price", &tile);
    engine::SceneObject& label = engine::SceneObject::Create("Label", m_priceParent);
    label.AddComponent<engine::ui::Label>();
    OvWidgetTxt& price = label.AddComponent<OvWidgetTxt>();

    m_tile = &tile.AddComponent<InventoryItemButton>();
    m_tile->m_animator = m_animator;
    m_tile->m_clickableButton = engine::Ref<OvUIBtn>(m_button);
    m_tile->m_priceParent = m_priceParent;
    m_tile->m_priceLabel = engine::Ref<OvUITxt>(&price);
    m_price = &price;
    tile.SetActive(true);
    m_log = &engine::SceneObject::Create("Log").AddComponent<ClickLog>();
    // The log subscribes once, after activation, so every entry in it stands for one event raised
    // by the tile.
    m_tile->Clicked.Add(*m_log, &ClickLog::OnClicked);
  }
  // Clears the global pointer before m_registry, a member of this fixture, is destroyed.
  ~InventoryItemButtonTest() override { engine::TypeRegistry::SetCurrent(nullptr); }

  engine::TypeRegistry m_registry;
  engine::Animator* m_animator = nullptr;
  engine::BoxCollider* m_collider = nullptr;
  OvWidgetBtn* m_button = nullptr;
  engine::SceneObject* m_priceParent = nullptr;
  OvWidgetTxt* m_price = nullptr;
  InventoryItemButton* m_tile = nullptr;
  ClickLog* m_log = nullptr;
};

TEST_F(InventoryItemButtonTest, APriceShowsDigitGroupedOnlyWithThePricedLook) {
  // The number is grouped in threes from the right, so 1234567 is shown as 1,234,567.
  m_tile->DisplayWithPrice("Midas", 1234567);
  EXPECT_EQ(m_tile->itemId(), "Midas");
  EXPECT_TRUE(m_priceParent->ActiveSelf());
  EXPECT_EQ(m_price->text(), "1,234,567");

  // The slot is marked empty first so that Display has a state to clear. Without this the check on
  // empty() below would pass even if Display left the flag alone.
  m_tile->SetEmpty(true);
  m_tile->Display("Sponge");
  EXPECT_FALSE(m_priceParent->ActiveSelf()) << "a plain tile hides the price";
  EXPECT_FALSE(m_tile->empty()) << "an item fills the slot";
  // The form with a separate picture is tried from both states: a filled slot stays filled, and
  // after SetEmpty(true) the slot stays empty. Callers of this form must set the empty state
  // themselves.
  m_tile->Display("Midas", "MidasSold");
  EXPECT_FALSE(m_tile->empty());
  m_tile->SetEmpty(true);
  m_tile->Display("Midas", "MidasSold");
  EXPECT_TRUE(m_tile->empty()) << "another picture leaves the slot's state alone";
}

TEST_F(InventoryItemButtonTest, TheLooksAreTheAnimatorsBoolsAndOnlyAFilledUnlockedTileTakesClicks) {
  m_tile->SetEquipped(true);
  EXPECT_TRUE(m_animator->GetBool("equiped"));
  m_tile->SetSelected(true);
  EXPECT_TRUE(m_animator->GetBool("selected"));

  struct Case {
    bool empty, locked, colliderOn;
  };
  // Both flags are set on each pass, so no case inherits a state from the one before. The collider
  // is on only for neither empty nor locked; either flag alone turns it off.
  for (const Case c : {Case{false, false, true}, Case{true, false, false}, Case{false, true, false}}) {
    m_tile->SetEmpty(c.empty);
    m_tile->SetLocked(c.locked);
    EXPECT_EQ(m_animator->GetBool("locked"), c.locked);
    EXPECT_EQ(m_collider->IsEnabled(), c.colliderOn) << "empty " << c.empty << " locked " << c.locked;
  }
}

TEST_F(InventoryItemButtonTest, AClickIsRaisedOnlyWhileTheTileIsEnabled) {
  m_button->Click();
  EXPECT_EQ(m_log->clicks, std::vector<InventoryItemButton*>({m_tile}));
  // Disabling stops the tile from passing the click on, so the log stays at one entry even though
  // the button itself is still clicked.
  m_tile->SetEnabled(false);
  m_button->Click();
  EXPECT_EQ(m_log->clicks.size(), 1u);
  // Enabling must connect the tile to its button exactly once. A second connection would make the
  // next click count twice and give 3 entries instead of 2.
  m_tile->SetEnabled(true);
  m_button->Click();
  EXPECT_EQ(m_log->clicks.size(), 2u) << "heard again, once";
}

}  // namespace
}  // namespace game
