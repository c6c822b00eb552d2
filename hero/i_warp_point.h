#pragma once

#include "engine/core/math/vec3.h"

namespace game {

/// A level's exit as the hero's scripted walks see it: the level objects' warp point implements it, and
/// a cutscene that walks the hero to the exit finds the first one in the open scenes by a scene search.
class IWarpPoint {
public:
  virtual ~IWarpPoint() = default;
  /// The warp point's world position; crossing its vertical line ends the level.
  virtual engine::Vec3 warpPosition() const = 0;
};

}  // namespace game
