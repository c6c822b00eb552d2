#pragma once

#include "core/base/i_saveable.h"
#include "economy/items/ordered_map.h"

namespace game {

/// Progress towards each achievement, by id, in the order first recorded; 1 or more is complete.
struct AchievementData final : ISaveable {
  using Values = OrderedMap<float>;

  const Values& GetSavedData() const { return achievementValues; }
  /// Empties the map and takes every pair of `values` in its order.
  void LoadData(const Values& values) { achievementValues = values; }

  Values achievementValues;
};

}  // namespace game
