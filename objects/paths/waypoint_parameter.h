#pragma once

#include "core/doodads/doodad_parameters.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/ref.h"
#include "objects/paths/waypoint_manager.h"

namespace game {

/// Hands a level object the path of its room that it follows.
class WaypointParameter final : public DoodadParameters {
public:
  void Fields(engine::FieldSink& f) { f.Add("m_waypointSystem", m_waypointSystem); }
  WaypointManager* waypointSystem() const { return m_waypointSystem.Get(); }

  engine::Ref<WaypointManager> m_waypointSystem;
};

}  // namespace game
