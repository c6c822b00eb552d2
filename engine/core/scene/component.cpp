/*
 * Links a component to its surroundings: name, transform and enabled changes go through the owning
 * object, while routine calls go to the current Engine's runner with this component passed as the
 * owner.
 */
#include "engine/core/scene/component.h"

#include "engine/core/engine.h"
#include "engine/core/scene/scene_object.h"

namespace engine {

// Callable only once the component is attached, because m_object is null until then.
Transform& Component::GetTransform() const { return m_object->GetTransform(); }

const std::string& Component::Name() const { return m_object->Name(); }

void Component::SetEnabled(bool enabled) {
  if (m_object == nullptr) {
    m_enabled = enabled;   // not attached yet: the flag is read when it is
    return;
  }
  m_object->m_engine->SetComponentEnabled(*this, enabled);
}

RoutineHandle Component::StartRoutine(Routine routine, std::string_view name) {
  return Engine::Current().Routines().Start(*this, std::move(routine), name);
}

void Component::StopRoutine(RoutineHandle handle) { Engine::Current().Routines().Stop(*this, handle); }

void Component::StopRoutine(std::string_view name) { Engine::Current().Routines().StopNamed(*this, name); }

void Component::StopAllRoutines(RoutineHandle except) { Engine::Current().Routines().StopAll(*this, except); }

}  // namespace engine
