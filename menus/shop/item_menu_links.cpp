/*
 * Rewrites the neighbours that the arrow keys and pad reach from a menu's buttons, using one table
 * of links per form. LinkItemMenuButtons picks the tables, Apply goes through them row by row, and
 * Find turns a symbolic slot into the button object held in ItemMenuButtons. Rows name slots by
 * position, so the vectors must be in grid order. A neighbour that no row names is left as it was.
 */
#include "menus/shop/item_menu_links.h"

#include <initializer_list>

#include "presentation/ui/ov_ui_button_keys.h"

namespace game {
namespace {

enum class Dir { Up, Down, Left, Right };

/// A slot of the menu: a right-grid slot, a consumable slot, the exit button, or no button (a cleared
/// link).
struct Slot {
  enum Kind { Right, Consumable, Exit, None } kind;
  int index = 0;
};
constexpr Slot R(int i) { return {Slot::Right, i}; }
constexpr Slot C(int i) { return {Slot::Consumable, i}; }
constexpr Slot EXIT{Slot::Exit, 0};
constexpr Slot NONE{Slot::None, 0};

struct Link {
  Slot from;
  Dir dir;
  Slot to;
};

// Gives null both for NONE and for a slot the menu lacks, so a caller must look at the slot's kind
// to tell them apart. With two consumables, C(2) fails the range check and gives null.
OvUIButtonKeys* Find(const ItemMenuButtons& b, Slot s) {
  const auto at = [](const std::vector<OvUIButtonKeys*>& v, int i) {
    return i >= 0 && i < static_cast<int>(v.size()) ? v[i] : nullptr;
  };
  switch (s.kind) {
    case Slot::Right: return at(b.right, s.index);
    case Slot::Consumable: return at(b.consumables, s.index);
    case Slot::Exit: return b.exit;
    case Slot::None: break;
  }
  return nullptr;
}

void Apply(const ItemMenuButtons& b, std::initializer_list<Link> links) {
  for (const Link& link : links) {
    OvUIButtonKeys* from = Find(b, link.from);
    if (from == nullptr) continue;
    OvUIButtonKeys* to = Find(b, link.to);
    // A link to a slot this menu lacks would point nowhere: keep the template's instead.
    if (to == nullptr && link.to.kind != Slot::None) continue;
    switch (link.dir) {
      case Dir::Up: from->m_selectOnUp = to; break;
      case Dir::Down: from->m_selectOnDown = to; break;
      case Dir::Left: from->m_selectOnLeft = to; break;
      case Dir::Right: from->m_selectOnRight = to; break;
    }
  }
}

/// The five-slot grid (three over two) of the inventory and the blacksmith.
void LinkFiveSlots(const ItemMenuButtons& b) {
  // The columns do not match, so the way back can differ: Down from R(2) lands on R(4), but Up
  // from R(4) goes to R(1).
  Apply(b, {
               {R(0), Dir::Right, R(1)}, {R(1), Dir::Right, R(2)}, {R(2), Dir::Right, NONE},
               {R(3), Dir::Right, R(4)}, {R(4), Dir::Right, NONE},
               {R(1), Dir::Left, R(0)},  {R(2), Dir::Left, R(1)},  {R(4), Dir::Left, R(3)},
               {R(0), Dir::Down, R(3)},  {R(1), Dir::Down, R(4)},  {R(2), Dir::Down, R(4)},
               {R(3), Dir::Down, NONE},  {R(4), Dir::Down, NONE},
               {R(3), Dir::Up, R(0)},    {R(4), Dir::Up, R(1)},
           });
}

}  // namespace

void LinkItemMenuButtons(ItemMenuForm form, const ItemMenuButtons& b) {
  switch (form) {
    case ItemMenuForm::Inventory:
      for (int i = 0; i < static_cast<int>(b.consumables.size()); ++i) Apply(b, {{C(i), Dir::Down, NONE}});
      // Both left-edge tiles lead to the third consumable, but its way back is R(0) alone. With
      // fewer than three consumables these rows are skipped.
      Apply(b, {{EXIT, Dir::Up, NONE}, {R(0), Dir::Left, C(2)}, {R(3), Dir::Left, C(2)}, {C(2), Dir::Right, R(0)}});
      LinkFiveSlots(b);
      break;
    case ItemMenuForm::Blacksmith:
      Apply(b, {{EXIT, Dir::Up, NONE}, {EXIT, Dir::Right, NONE}, {R(0), Dir::Left, NONE}, {R(3), Dir::Left, NONE}});
      LinkFiveSlots(b);
      break;
    // R(3) has no tile of its own below, so it shares R(6) with R(2). Up from R(6) returns to
    // R(2), and Right from it climbs to R(3).
    case ItemMenuForm::ItemShop:
      // R0-R3 over R4-R6; the last of the top row keeps its own right link.
      Apply(b, {
                   {EXIT, Dir::Up, NONE},    {EXIT, Dir::Right, NONE},
                   {R(0), Dir::Left, NONE},  {R(0), Dir::Right, R(1)}, {R(0), Dir::Down, R(4)},
                   {R(1), Dir::Left, R(0)},  {R(1), Dir::Right, R(2)}, {R(1), Dir::Down, R(5)},
                   {R(2), Dir::Left, R(1)},  {R(2), Dir::Right, R(3)}, {R(2), Dir::Down, R(6)},
                   {R(3), Dir::Left, R(2)},  {R(3), Dir::Down, R(6)},
                   {R(4), Dir::Left, NONE},  {R(4), Dir::Right, R(5)}, {R(4), Dir::Up, R(0)},  {R(4), Dir::Down, NONE},
                   {R(5), Dir::Left, R(4)},  {R(5), Dir::Right, R(6)}, {R(5), Dir::Up, R(1)},  {R(5), Dir::Down, NONE},
                   {R(6), Dir::Left, R(5)},  {R(6), Dir::Right, R(3)}, {R(6), Dir::Up, R(2)},  {R(6), Dir::Down, NONE},
               });
      break;
  }
}

}  // namespace game
