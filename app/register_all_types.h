#pragma once

namespace engine {
class TypeRegistry;
}

namespace app {

// Registers the types of every library, engine first, then the game's subsystems bottom-up.
void RegisterAllTypes(engine::TypeRegistry& registry);

}  // namespace app
