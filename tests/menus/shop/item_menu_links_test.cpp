/*
 * Checks which directional links LinkItemMenuButtons sets, clears or leaves alone for each menu
 * form. The fixture builds named buttons, a test trims the right grid to the form's size and links
 * it, and Expect compares all four directions of every button by name.
 */
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/scene/scene_object.h"
#include "menus/shop/item_menu_links.h"
#include "presentation/ui/ov_ui_button_keys.h"
#include "tests/support/engine_fixture.h"

namespace game {
namespace {

/// Three consumable slots, seven right slots and the exit button, every link first pointing at a button
/// "T" that stands for what the template set, so a link kept is told from one cleared ("-").
class ItemMenuLinksTest : public engine::test::EngineTest {
protected:
  ItemMenuLinksTest() {
    // Made while m_template is still null, so T has no links itself; it must come first, as every
    // later button copies it into its four links.
    m_template = Make("T");
    for (int i = 0; i < 3; ++i) m_buttons.consumables.push_back(Make("C" + std::to_string(i)));
    for (int i = 0; i < 7; ++i) m_buttons.right.push_back(Make("R" + std::to_string(i)));
    m_buttons.exit = Make("X");
  }

  OvUIButtonKeys* Make(const std::string& name) {
    OvUIButtonKeys& keys = engine::SceneObject::Create(name).AddComponent<OvUIButtonKeys>();
    keys.m_selectOnUp = keys.m_selectOnDown = keys.m_selectOnLeft = keys.m_selectOnRight = m_template;
    m_names[&keys] = name;
    return &keys;
  }

  std::string Name(const engine::Ref<OvUIButtonKeys>& r) {
    return r.Get() == nullptr ? "-" : m_names[r.Get()];
  }
  /// "up down left right" of a button.
  std::string Links(OvUIButtonKeys* k) {
    return Name(k->m_selectOnUp) + " " + Name(k->m_selectOnDown) + " " + Name(k->m_selectOnLeft) + " " +
           Name(k->m_selectOnRight);
  }

  // A button missing from the table must still have all four template links, so a stray change to
  // an unlisted button fails too.
  void Expect(const std::map<std::string, std::string>& expected) {
    for (const auto& [keys, name] : m_names) {
      if (keys == m_template) continue;
      const auto found = expected.find(name);
      EXPECT_EQ(Links(keys), found != expected.end() ? found->second : "T T T T") << name;
    }
  }

  OvUIButtonKeys* m_template = nullptr;
  ItemMenuButtons m_buttons;
  std::map<OvUIButtonKeys*, std::string> m_names;
};

TEST_F(ItemMenuLinksTest, TheInventoryJoinsTheLastConsumableToTheUpgradeGrid) {
  // Only the list handed to the linker shrinks. R5 and R6 stay in m_names, so they are still
  // checked for being untouched.
  m_buttons.right.resize(5);
  LinkItemMenuButtons(ItemMenuForm::Inventory, m_buttons);
  //         up down left right
  Expect({
      {"C0", "T - T T"}, {"C1", "T - T T"}, {"C2", "T - T R0"}, {"X", "- T T T"},
      {"R0", "T R3 C2 R1"}, {"R1", "T R4 R0 R2"}, {"R2", "T R4 R1 -"},
      {"R3", "R0 - C2 R4"}, {"R4", "R1 - R3 -"},
      {"R5", "T T T T"}, {"R6", "T T T T"},
  });
}

// Three tiles stand over two here, so R1 and R2 both lead down to R4, while R4 leads up to R1
// only. R0 and R3 have nothing to their left, where the inventory has C2.
TEST_F(ItemMenuLinksTest, TheBlacksmithsGridEndsAtItsLeftEdge) {
  m_buttons.right.resize(5);
  LinkItemMenuButtons(ItemMenuForm::Blacksmith, m_buttons);
  Expect({
      {"X", "- T T -"},
      {"R0", "T R3 - R1"}, {"R1", "T R4 R0 R2"}, {"R2", "T R4 R1 -"},
      {"R3", "R0 - - R4"}, {"R4", "R1 - R3 -"},
  });
}

// With four over three, R2 and R3 share R6 below them. R6 leads up to R2 and right to R3, and R3
// keeps the template's link on its right.
TEST_F(ItemMenuLinksTest, TheItemShopsFourOverThreeRows) {
  LinkItemMenuButtons(ItemMenuForm::ItemShop, m_buttons);
  Expect({
      {"X", "- T T -"},
      {"R0", "T R4 - R1"}, {"R1", "T R5 R0 R2"}, {"R2", "T R6 R1 R3"}, {"R3", "T R6 R2 T"},
      {"R4", "R0 - - R5"}, {"R5", "R1 - R4 R6"}, {"R6", "R2 - R5 R3"},
  });
}

}  // namespace
}  // namespace game
