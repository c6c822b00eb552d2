#pragma once

#include "enemies/core/npc.h"
#include "engine/core/scene/ref.h"

namespace game {

class WaypointManager;

/// Base of the enemies that read placement parameters beyond the enemy's own.
class NpcWithParameters : public Npc {
protected:
  NpcWithParameters() = default;
};

/// An enemy whose placement may tell it to start facing left.
class NpcWithLeftRightParameter : public NpcWithParameters {
public:
  std::optional<DoodadParameterTypes> doodadParameterTypes() override;
  void OnInit(const std::vector<DoodadParameters*>* parameters) override;

  /// Set by the placement's LeftRightBoolParameter at each initialisation; false without one.
  bool left = false;
};

/// An enemy moved along a waypoint path: the placement's WaypointParameter names the path, which then
/// moves the enemy's own object.
class NpcWithWaypoints : public NpcWithParameters {
public:
  std::optional<DoodadParameterTypes> doodadParameterTypes() override;
  void OnInit(const std::vector<DoodadParameters*>* parameters) override;

  WaypointManager* waypointSystem() const { return m_waypointSystem.Get(); }

private:
  engine::Ref<WaypointManager> m_waypointSystem;
};

}  // namespace game
