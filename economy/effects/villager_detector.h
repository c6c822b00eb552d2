#pragma once

#include "economy/effects/detector_item.h"
#include "engine/core/routine/routine.h"

namespace game {

/// Once the hero stands on ground in a room, shows the pop-up for 2.5 s (with its sound) when a villager
/// of that room is still lost.
class VillagerDetector final : public DetectorItem {
public:
  static constexpr float SETTLE_SECONDS = 0.25f;
  static constexpr float SHOW_SECONDS = 2.5f;

protected:
  void OnDetectorAttached() override { Check(); }
  void HandleRoomChange(const RoomChangeEvent&) override { Check(); }
  void HandleQuibDeath(const QuibDeathEvent&) override;

private:
  void Check();
  engine::Routine Look();
};

}  // namespace game
