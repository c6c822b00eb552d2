/*
 * Maps a world to its display name and to its place on the map with two switches. Neither has a
 * default branch, so a compiler can warn about an enumerator left out, and a value outside the
 * enumeration falls through to the last return.
 */
#include "world/level/world_type.h"

#include "engine/ui/strings.h"

namespace game {

std::string WorldTypeHelper::GetName(WorldType world) {
  switch (world) {
    case WorldType::debug: return "Debug";
    case WorldType::village: return engine::ui::Strings::Get("WorldNameTown");
    case WorldType::forest: return engine::ui::Strings::Get("WorldNameForest");
    case WorldType::swamp: return engine::ui::Strings::Get("WorldNameSwamp");
    case WorldType::cave: return engine::ui::Strings::Get("WorldNameCaves");
    case WorldType::ice: return "Ice";
    case WorldType::lava: return engine::ui::Strings::Get("WorldNameLava");
    case WorldType::castle: return engine::ui::Strings::Get("WorldNameCastle");
  }
  return "Unknown";
}

int WorldTypeHelper::GetWorldNumber(WorldType world) {
  switch (world) {
    case WorldType::village: return 0;
    case WorldType::forest: return 1;
    case WorldType::swamp: return 2;
    case WorldType::cave: return 3;
    // The enum counts ice and the map does not: cave is 4 and gives 3, but lava is 6 and gives 4.
    case WorldType::lava: return 4;
    case WorldType::castle: return 5;
    case WorldType::ice:
    case WorldType::debug: return -1;
  }
  return -1;
}

}  // namespace game
