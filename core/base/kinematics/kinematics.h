#pragma once

namespace game {

/// Jump and throw formulas under the physics world's gravity (g = its y component, negative downwards).
/// Used by the hero's jumps, jumping enemies and loot that pops up.
struct Kinematics {
  /// The upward launch speed that reaches `targetVerticalDistance`: sqrt(-2 g m h). A height <= 0 gives
  /// 0 silently; a negative radicand (gravity up, negative modifier) logs a warning and gives 0.
  static float GetInitialVerticalVelocity(float targetVerticalDistance, float gravityModifier);
  /// The vertical launch speed of a throw covering `xDistance` at horizontal speed `xVelocity` and
  /// landing at its start height: |x| g / (-2 |v|); the same for both arcs. A zero speed logs
  /// "Divide by zero!" and gives 0, so a jumping enemy never receives an infinite velocity.
  static float GetVerticalVelocity(float xDistance, float xVelocity, bool highArc);
  /// |verticalVelocity| / |g|.
  static float GetTimeToReachApex(float verticalVelocity);
};

}  // namespace game
