/*
 * Finds the running engine's registry and answers touch queries without adding a list for an
 * unknown key.
 */
#include "objects/vents/vent_registry.h"

#include "engine/core/engine.h"

namespace game {

VentRegistry& VentRegistry::Current() { return engine::Engine::Current().Service<VentRegistry>(); }

bool VentRegistry::IsTouching(const std::string& key) const {
  const auto it = lists.find(key);
  return it != lists.end() && !it->second.empty();
}

}  // namespace game
