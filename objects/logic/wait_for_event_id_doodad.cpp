/*
 * Filters the id events on the bus down to the ones this object waits for. While enabled,
 * OnIdEvent hands each id to IsSignificant and, on a match, calls OnEventId, which the derived
 * class supplies.
 */
#include "objects/logic/wait_for_event_id_doodad.h"

#include <algorithm>
#include <typeindex>

#include "core/base/kinematics/real_time_text.h"
#include "core/doodads/doodad_parameter_components.h"
#include "engine/core/log/log.h"
#include "engine/core/scene/scene_object.h"
#include "framework/events/event_bus.h"
#include "framework/events/id_event.h"
#include "objects/logic/level_logic.h"

namespace game {

std::optional<DoodadParameterTypes> WaitForEventIdDoodad::doodadParameterTypes() {
  return DoodadParameters::CombineTypes(Doodad::doodadParameterTypes(), std::type_index(typeid(EventIdParameter)));
}

void WaitForEventIdDoodad::OnEnable() {
  if (!m_listening) EventBus::instance().AddListener<IdEvent>(*this, &WaitForEventIdDoodad::OnIdEvent);
  m_listening = true;
}

void WaitForEventIdDoodad::OnDisable() {
  if (m_listening) EventBus::instance().RemoveListener<IdEvent>(*this, &WaitForEventIdDoodad::OnIdEvent);
  m_listening = false;
}

void WaitForEventIdDoodad::OnInit(const std::vector<DoodadParameters*>* parameters) {
  Doodad::OnInit(parameters);
  // Set only here, so a derived class that overrides OnInit must call this one, or every id is
  // refused with a warning.
  m_initialised = true;
}

void WaitForEventIdDoodad::OnIdEvent(const IdEvent& e) {
  if (IsSignificant(e.eventId())) OnEventId(e.eventId());
}

bool WaitForEventIdDoodad::IsSignificant(const std::string& idToCheck) {
  // OnEnable registers without waiting for OnInit, so an event can arrive before the parameters
  // do.
  if (!m_initialised) {
    engine::Log::Warning(RealTimeText() + " doodadParameters is null. Seems like doodad has not initialized on " +
                             Object().Name(),
                         &Object());
    return false;
  }
  // Looked up for each id instead of being stored; no parameter, or one with an empty list,
  // matches nothing.
  const EventIdParameter* parameter = GetParameter<EventIdParameter>();
  if (parameter == nullptr) return false;
  const std::vector<std::string>& ids = parameter->eventIds();
  return std::any_of(ids.begin(), ids.end(), [&](const std::string& id) { return IdMatches(id, idToCheck); });
}

}  // namespace game
