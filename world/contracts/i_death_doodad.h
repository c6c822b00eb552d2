#pragma once

namespace game {

/// Marks a level object that kills the hero who falls into it (a pit's floor, lava). The world's fall
/// check looks for it below a hero who has dropped out of his room: falling into one is no room change.
class IDeathDoodad {
public:
  virtual ~IDeathDoodad() = default;
};

}  // namespace game
