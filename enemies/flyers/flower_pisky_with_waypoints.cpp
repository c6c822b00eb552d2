/*
 * Carries a flight path from the placement into the enemy. The parameters component holds
 * references to scene objects, and initialisation turns those into plain x/y positions on the
 * enemy. The positions are copied, so a waypoint object that moves later changes the flight only
 * at the next initialisation, while the debug drawing follows the live objects.
 */
#include "enemies/flyers/flower_pisky_with_waypoints.h"

#include "core/base/kinematics/real_time_text.h"
#include "engine/core/log/log.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/scene/transform.h"
#include "engine/render/debug_draw.h"

namespace game {

void FlowerPiskyWithWaypointsParameters::Fields(engine::FieldSink& f) {
  f.Add("waypoints", waypoints);
  f.Add("speed", speed);
  f.Add("waypointWaitTime", waypointWaitTime);
}

void FlowerPiskyWithWaypointsParameters::Update() {
  if (!engine::DebugDraw::Enabled()) return;
  const std::size_t n = waypoints.size();
  for (std::size_t i = 0; i < n; ++i) {
    const engine::SceneObject* at = waypoints[i].Get();
    if (at == nullptr) return;
    // Four waypoints give shades 0, 0.25, 0.5 and 0.75, so the last point stays short of full
    // green.
    const float shade = static_cast<float>(i) / static_cast<float>(n);
    const engine::Vec3 p = at->GetTransform().Position();
    engine::DebugDraw::Point(p, engine::Color{0, shade, 1 - shade, 1}, 0.5f);
    const engine::SceneObject* next = waypoints[(i + 1) % n].Get();
    if (next == nullptr) return;
    engine::DebugDraw::Line(p, next->GetTransform().Position(), engine::Color{0, shade, 1 - shade, 1});
  }
}

std::optional<DoodadParameterTypes> FlowerPiskyWithWaypoints::doodadParameterTypes() {
  return DoodadParameters::CombineTypes(Npc::doodadParameterTypes(),
                                        std::type_index(typeid(FlowerPiskyWithWaypointsParameters)));
}

void FlowerPiskyWithWaypoints::OnInit(const std::vector<DoodadParameters*>* parameters) {
  Npc::OnInit(parameters);
  // Cleared before the lookup, so a repeated initialisation neither appends to the old path nor
  // keeps it when the parameters are absent.
  waypoints.clear();
  const auto* path = GetParameter<FlowerPiskyWithWaypointsParameters>();
  if (path == nullptr) {
    engine::Log::Warning(RealTimeText() + " " + Object().Name() + " could not find any waypoints.");
    return;
  }
  for (const engine::Ref<engine::SceneObject>& w : path->waypoints)
    if (const engine::SceneObject* at = w.Get()) waypoints.push_back(at->GetTransform().Position().XY());
}

}  // namespace game
