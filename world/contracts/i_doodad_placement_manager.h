#pragma once

namespace game {

/// A room's placements of level objects, as the world drives them. The room finds it on its own object;
/// the level objects' placement manager implements it; tests use a recording stub.
class IDoodadPlacementManager {
public:
  virtual ~IDoodadPlacementManager() = default;
  /// Called right after the room's object became active: pooled objects are taken and every placement
  /// configures its object.
  virtual void Init() = 0;
  /// Called before the room's object is deactivated or destroyed: pooled objects go back to their pool.
  virtual void Exit() = 0;
};

}  // namespace game
