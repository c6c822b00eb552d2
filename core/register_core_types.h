#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

// Registers every component, action and asset type of this subsystem by name.
void RegisterCoreTypes(engine::TypeRegistry& registry);

}  // namespace game
