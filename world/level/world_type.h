#pragma once

#include <string>

namespace game {

/// The worlds that levels belong to, in the numbering the level table stores. Written by name in data.
enum class WorldType { debug = 0, village = 1, forest = 2, swamp = 3, cave = 4, ice = 5, lava = 6, castle = 7 };

/// Display names of the worlds and their place on the world map.
class WorldTypeHelper {
public:
  /// "Debug", "Ice" and "Unknown" as they are; every other world through the localisation table
  /// ("WorldNameTown", "WorldNameForest", ...).
  static std::string GetName(WorldType world);
  /// The world's place on the world map: village 0, forest 1, swamp 2, cave 3, lava 4, castle 5. The ice
  /// world is off the map's order (-1), so ice levels never count as the furthest level; debug and
  /// values outside the enumeration give -1 too.
  static int GetWorldNumber(WorldType world);
};

}  // namespace game
