#pragma once

#include <string>

namespace game {

/// The world map's own note of the level chosen. Nothing makes one yet: the map keeps the choice in the
/// save's current level.
struct MapData {
  std::string currentLevelId;
};

}  // namespace game
