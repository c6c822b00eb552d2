#include "objects/logic/event_trigger.h"

#include <typeindex>

#include "core/doodads/doodad_parameter_components.h"
#include "objects/logic/level_logic.h"

namespace game {

std::optional<DoodadParameterTypes> EventTrigger::doodadParameterTypes() {
  return DoodadParameters::CombineTypes(Doodad::doodadParameterTypes(), std::type_index(typeid(EventIdParameter)));
}

void EventTrigger::OnQuibTriggerEnter(engine::Collider& /*other*/) {
  const EventIdParameter* parameter = GetParameter<EventIdParameter>();
  if (parameter == nullptr) return;
  // A copy: a listener may rebuild the room, and this trigger's parameter with it.
  const std::vector<std::string> ids = parameter->eventIds();
  for (const std::string& id : ids) RaiseId(id);
}

}  // namespace game
