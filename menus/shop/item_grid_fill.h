#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "economy/save/inventory_data.h"

namespace game {

class InventoryService;

/// The ids the left grid's slots show: each held consumable takes one slot per unit, in inventory order,
/// while slots remain; "" for an empty slot.
std::vector<std::string> ConsumableSlotIds(const InventoryData::Quantities& consumables, int slots);

/// What one tile of the right grid shows.
struct RightTile {
  std::string itemId;   // "" for an empty slot
  std::string iconId;   // the icon loaded: the item's own, or its "Sold" picture
  bool withPrice = false;
  std::string price;    // digit-grouped, no decimals
};

/// The suffix of an owned upgrade's sold-out picture.
inline constexpr std::string_view SOLD_ICON_SUFFIX = "Sold";

/// The right grid's tiles for `ids` over `slots` slots. With prices, an owned lasting upgrade shows its
/// sold-out picture and no price; without `getPrice` nothing shows a price.
std::vector<RightTile> RightGridTiles(const std::vector<std::string>& ids, int slots, bool displayPrice,
                                      const std::function<std::int32_t(std::string_view)>& getPrice,
                                      const InventoryService* inventory);

}  // namespace game
