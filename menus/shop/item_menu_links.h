#pragma once

#include <vector>

#include "menus/shop/shop_purchase.h"

namespace game {

class OvUIButtonKeys;

/// The key-navigation objects of one item menu: the left grid's consumable slots, the right grid's slots
/// in grid order, and the exit button (any may be missing).
struct ItemMenuButtons {
  std::vector<OvUIButtonKeys*> consumables;
  std::vector<OvUIButtonKeys*> right;
  OvUIButtonKeys* exit = nullptr;
};

/// Sets the key and pad neighbours of the menu's buttons for its form, so the arrows walk the grids as
/// they are laid out in each template. Links the form's table does not name keep the template's values;
/// a slot the menu lacks is skipped.
void LinkItemMenuButtons(ItemMenuForm form, const ItemMenuButtons& buttons);

}  // namespace game
