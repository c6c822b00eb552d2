#pragma once

#include <string>
#include <vector>

#include "engine/core/math/vec2.h"

namespace game {

/// One snapshot of a level's progress: at the level start, at the last checkpoint, and as it is now. A
/// copy owns its own lists, so rolling one snapshot back to another never shares them; a new snapshot
/// holds zeros and empty lists.
struct CheckpointData {
  int maxLevel = 0;                                    // the highest form the hero may reach
  int quibLevel = 0;                                   // the hero's form
  engine::Vec2 quibPosition{};                         // his controller position
  int coins = 0;                                       // the inventory's "coin"
  std::vector<std::string> villagers;                  // villagers found in this level
  std::vector<std::string> chests;                     // treasure chests opened in this level
  std::vector<std::string> saveServiceKeyActionKeys;   // the profile's saved key flags then
  std::vector<std::string> levelKeyActionKeys;         // the key flags that last for this level

  bool operator==(const CheckpointData&) const = default;
};

}  // namespace game
