#pragma once

#include "economy/effects/detector_item.h"

namespace game {

/// Shows the pop-up while a chest not yet opened is within reach of the hero, with a sound each time one
/// comes into reach.
class TreasureDetector final : public DetectorItem {
public:
  void Update() override;

  /// Full chests within reach of the hero now.
  static int CountUnopenedChestsNearQuib();
};

}  // namespace game
