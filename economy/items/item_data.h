#pragma once

#include <cstdint>
#include <string>

namespace game {

/// Which table an item row came from.
enum class ItemType { Consumable, Currency, PermaUpgrade };

/// One row of an item table: the item's localisation keys and its price in coins. `type` is never read
/// from the table; every lookup sets it from the table the row came from, so a row cannot lie about it.
struct ItemData {
  std::string id;
  std::string name;          // localisation key of the display name
  std::string description;   // localisation key of the description
  std::int32_t coinCost = 0;
  ItemType type = ItemType::Consumable;
};

}  // namespace game
