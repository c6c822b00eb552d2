/*
 * Compile-time constants that the item effects read for their reach, duration and layout.
 */
#pragma once

namespace game {

/// Tuning of the item effects.
struct PixelConfig {
  static constexpr float ITEM_TREASURE_DETECTOR_RADIUS = 5.0f;
  static constexpr float ITEM_BIT_FORCE_DURATION = 15.0f;
  static constexpr float ITEM_FIRE_ORBS_DURATION = 15.0f;
  // Kept as a float so that 360 / count gives the spacing without a cast; the loop makes orbs 0 to
  // 4.
  static constexpr float ITEM_FIRE_ORBS_PROJECTILE_COUNT = 5.0f;
  static constexpr float ITEM_FIRE_ORBS_PROJECTILE_SPEED = 25.0f;
  static constexpr float ITEM_FIRE_ORBS_DISTANCE_FROM_SPAWN_POINT = 1.5f;
  static constexpr bool ITEM_FIRE_ORBS_ROTATE_CLOCKWISE = false;
  static constexpr float WEAPON_MAGNET_BRACELET_RADIUS = 6.0f;
};

}  // namespace game
