#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

// Registers every component, action and asset type of this subsystem by name.
void RegisterDevtoolsTypes(engine::TypeRegistry& registry);

}  // namespace game
