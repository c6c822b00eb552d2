/*
 * Adds one placement parameter type to those of the base enemy and reads it back at
 * initialisation, as a facing flag or as a path that is handed this enemy's object. In both
 * classes doodadParameterTypes widens the base's set and OnInit runs the base first.
 */
#include "enemies/core/npc_with_parameters.h"

#include "enemies/core/npc_parameters.h"
#include "engine/core/scene/scene_object.h"
#include "objects/paths/waypoint_manager.h"
#include "objects/paths/waypoint_parameter.h"

namespace game {

std::optional<DoodadParameterTypes> NpcWithLeftRightParameter::doodadParameterTypes() {
  return DoodadParameters::CombineTypes(Npc::doodadParameterTypes(), std::type_index(typeid(LeftRightBoolParameter)));
}

void NpcWithLeftRightParameter::OnInit(const std::vector<DoodadParameters*>* parameters) {
  Npc::OnInit(parameters);
  const LeftRightBoolParameter* facing = GetParameter<LeftRightBoolParameter>();
  left = facing != nullptr && facing->left();
}

std::optional<DoodadParameterTypes> NpcWithWaypoints::doodadParameterTypes() {
  return DoodadParameters::CombineTypes(Npc::doodadParameterTypes(), std::type_index(typeid(WaypointParameter)));
}

void NpcWithWaypoints::OnInit(const std::vector<DoodadParameters*>* parameters) {
  Npc::OnInit(parameters);
  const WaypointParameter* path = GetParameter<WaypointParameter>();
  WaypointManager* system = path != nullptr ? path->waypointSystem() : nullptr;
  if (system == nullptr) return;
  m_waypointSystem = engine::Ref<WaypointManager>(system);
  // The link runs both ways: the enemy keeps the path, and the path is told which object to move.
  system->movingObject = engine::Ref<engine::SceneObject>(Object());
}

}  // namespace game
