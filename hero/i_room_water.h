#pragma once

namespace engine {
class BoxCollider;
}

namespace game {

/// What the hero's swimming reads of the scene's water: the height of its surface and its box. The water
/// of the active room makes itself current while it is enabled and stops being current when it is
/// disabled, so a water that went with its room reads as none. Kept per engine, as a `Ref`, so each test
/// starts without one and a destroyed water is never read.
class IRoomWater {
public:
  virtual ~IRoomWater() = default;

  /// The current water, or null.
  static IRoomWater* current();
  /// Makes `water` (a component or an interface of one) the current water.
  static void SetCurrent(IRoomWater& water);
  /// Clears the slot when it still holds `water`; a water that took over meanwhile stays.
  static void ClearCurrent(const IRoomWater& water);
  /// The current water's surface height above the hero's controller position; 0 without a water or a
  /// hero, so the swimming treats a vanished water as reaching just to the hero.
  static float depth();

  /// The top of the water's box in world units.
  virtual float waterLevel() const = 0;
  /// The water's trigger box.
  virtual engine::BoxCollider* boxCollider() const = 0;
};

}  // namespace game
