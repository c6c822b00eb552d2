#pragma once

#include <vector>

#include "engine/core/scene/component.h"
#include "engine/core/scene/ref.h"
#include "world/contracts/i_doodad_placement_manager.h"

namespace engine {
class FieldSink;
}

namespace game {

class DoodadPlacement;

/// A room's list of placements, driven by the world as the room becomes active and is left. The list is
/// authored with the room; RefreshPlacementArray gives what it should hold.
class DoodadPlacementManager final : public engine::Component, public IDoodadPlacementManager {
public:
  void Fields(engine::FieldSink& f);

  /// Init of every placement, in list order.
  void Init() override;
  /// Exit of every placement, in list order.
  void Exit() override;
  /// Fills the list with every placement below the manager, inactive ones included, in tree order.
  void RefreshPlacementArray();

  std::vector<engine::Ref<DoodadPlacement>> m_childPlacements;
};

}  // namespace game
