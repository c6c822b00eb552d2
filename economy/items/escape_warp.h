#pragma once

namespace game {

/// The escape warp: the level's progress is kept as at a checkpoint and marked completed, the warp unit
/// is spent and the slot saved, the inventory closes, the hero dematerialises and, 3 s later, the world
/// map loads behind the menu manager's room transition.
struct EscapeWarp {
  static constexpr float LEAVE_SECONDS = 3.0f;

  /// Spends the warp unit itself, before the save: the caller must not take another.
  static void Escape();
};

}  // namespace game
