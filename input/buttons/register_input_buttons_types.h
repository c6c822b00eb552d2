#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

// Registers the merged-button types that the framework and presentation read.
void RegisterInputButtonsTypes(engine::TypeRegistry& registry);

}  // namespace game
