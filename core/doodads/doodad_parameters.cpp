/*
 * Joins lists of parameter classes and files parameter components by class for lookup. A missing
 * list is distinct from an empty one: combining with a missing side logs a warning, while an empty
 * side joins silently.
 */
#include "core/doodads/doodad_parameters.h"

#include <typeinfo>

#include "engine/core/log/format.h"
#include "engine/core/log/log.h"
#include "engine/core/time/time.h"

namespace game {
namespace {

void WarnNull() {
  engine::Log::Warning(engine::FormatFloat(engine::Time::realTime()) +
                       " Not combining types because something is null");
}

}  // namespace

std::optional<DoodadParameterTypes> DoodadParameters::CombineTypes(const std::optional<DoodadParameterTypes>& a,
                                                                   const std::optional<DoodadParameterTypes>& b) {
  if (!a || !b) {
    WarnNull();
    return a ? a : b;
  }
  DoodadParameterTypes combined = *a;
  // Duplicates stay: {A, B} and {B} give {A, B, B}.
  combined.insert(combined.end(), b->begin(), b->end());
  return combined;
}

std::optional<DoodadParameterTypes> DoodadParameters::CombineTypes(const std::optional<DoodadParameterTypes>& list,
                                                                   std::optional<std::type_index> type) {
  if (!list || !type) {
    WarnNull();
    return list;
  }
  DoodadParameterTypes combined = *list;
  combined.push_back(*type);
  return combined;
}

void DoodadParameters::LoadParameterDictionary(const std::vector<DoodadParameters*>* parameters,
                                               DoodadParameterMap& map) {
  // Cleared before the null test, so that pointers from an earlier activation do not survive a
  // null list.
  map.clear();
  if (parameters == nullptr) return;
  for (DoodadParameters* parameter : *parameters) {
    if (parameter == nullptr) continue;
    // Dereferencing makes typeid yield the object's actual class, not DoodadParameters; the
    // static_cast in Doodad::GetParameter relies on this.
    map.try_emplace(std::type_index(typeid(*parameter)), parameter);  // the first of a class wins
  }
}

}  // namespace game
