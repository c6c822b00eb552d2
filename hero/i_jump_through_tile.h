#pragma once

namespace game {

/// Marks a one-way platform the hero can jump up through and drop down through (Down with Jump). The
/// hero's movement controller looks for it on the colliders below his feet. The level objects' jump-through
/// tile implements it.
class IJumpThroughTile {
public:
  virtual ~IJumpThroughTile() = default;
};

}  // namespace game
