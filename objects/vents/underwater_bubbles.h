#pragma once

#include <optional>

#include "objects/vents/rotatable_steam.h"

namespace game {

/// A column of bubbles: a rotatable column whose top never rises above the water of the active room. In
/// a room without water it is not clamped.
class UnderwaterBubbles final : public RotatableSteam {
public:
  void Resize() override;

  /// The active room's water level, when the active room has water.
  static std::optional<float> ActiveRoomWaterLevel();
};

}  // namespace game
