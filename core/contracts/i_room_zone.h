#pragma once

#include <string>

namespace game {

/// The zone a room belongs to ("Swamp", ...), which names the loot tables of its chests. The world's room
/// implements it next to IPixelRoom; the chest parameter finds it on the universe's active room.
class IRoomZone {
public:
  virtual ~IRoomZone() = default;
  virtual std::string zoneName() const = 0;
};

}  // namespace game
