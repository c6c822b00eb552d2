#pragma once

#include "engine/core/math/vec3.h"
#include "engine/fsm/value.h"
#include "menus/map/base_map_action.h"

namespace game {

/// The stretch of road still to build from the current icon: `start` is the last open level along the
/// chain, `end` the closed level after it (null when every road is open).
struct OpenRoad {
  MapIcon* start = nullptr;
  MapIcon* end = nullptr;
};
/// Opens `current` and walks on over open levels to the first closed one.
OpenRoad FindOpenRoad(MapIcon* current);

/// Glides the main camera in the plane from where it is to a target over the tween time (1 s when the
/// graph leaves it unset), eased in and out; finishes on arrival.
class MapCameraGlideAction : public BaseMapAction {
public:
  void Fields(engine::FieldSink& f) { f.Add("m_tweenTime", m_tweenTime); }
  void OnUpdate() override;

  engine::fsm::FsmFloat m_tweenTime;

protected:
  /// Starts a glide to `target`'s x and y; the camera keeps its depth.
  void BeginGlide(engine::Vec3 target);

private:
  engine::Vec3 m_origin{};
  engine::Vec3 m_target{};
  float m_elapsed = 0.0f;
  bool m_gliding = false;
};

/// Shows the road about to be built: glides to the middle of the stretch. Finishes at once when no road
/// is left to build.
class RoadCameraAction final : public MapCameraGlideAction {
public:
  void OnEnter() override;
};

/// Brings the camera back over the avatar's icon and gives the player control again on leaving.
class QuibCameraAction final : public MapCameraGlideAction {
public:
  void OnEnter() override;
  void OnExit() override;
};

/// Glides the camera to the town.
class TownCameraAction final : public MapCameraGlideAction {
public:
  void OnEnter() override;
};

}  // namespace game
