#pragma once

#include <vector>

#include "core/doodads/doodad_parameters.h"
#include "enemies/core/npc.h"
#include "engine/core/scene/ref.h"

namespace game {

/// The path a placed flower pisky loops: its waypoints in path order, the flight speed and the wait at
/// each waypoint. Under `--debug-lines` it draws the path: a point at each waypoint, shaded from blue to
/// green along the path, and lines between them and from the last back to the first, up to the first
/// missing waypoint.
class FlowerPiskyWithWaypointsParameters final : public DoodadParameters {
public:
  void Fields(engine::FieldSink& f);
  void Update() override;

  std::vector<engine::Ref<engine::SceneObject>> waypoints;
  float speed = 0.0f;
  float waypointWaitTime = 0.0f;
};

/// The flower pisky that flies a path: at each initialisation it takes the x and y of its placement's
/// waypoints, in order, skipping missing ones.
class FlowerPiskyWithWaypoints final : public Npc {
public:
  std::optional<DoodadParameterTypes> doodadParameterTypes() override;
  void OnInit(const std::vector<DoodadParameters*>* parameters) override;

  std::vector<engine::Vec2> waypoints;
};

}  // namespace game
