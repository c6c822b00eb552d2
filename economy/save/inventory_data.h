#pragma once

#include <cstdint>

#include "core/base/i_saveable.h"
#include "core/base/item_ids.h"
#include "economy/items/ordered_map.h"

namespace game {

/// The items the slot holds, by id, in the order they were first got. Entries at 0 stay: a count once
/// held keeps its place in the file.
struct InventoryData final : ISaveable {
  using Quantities = OrderedMap<std::int32_t>;

  /// Every new save owns the magnet bracelet; a loaded file without it leaves the player without it.
  InventoryData() { itemQuantities.Set(ItemIds::MAGNET_BRACELET, 1); }

  const Quantities& GetSavedData() const { return itemQuantities; }
  /// Empties the map and takes every pair of `quantities` in its order.
  void LoadData(const Quantities& quantities) { itemQuantities = quantities; }

  Quantities itemQuantities;
};

}  // namespace game
