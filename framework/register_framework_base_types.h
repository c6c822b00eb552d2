#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

/// Registers the components of the framework's services, buses, frame services, utilities and logging.
void RegisterFrameworkBaseTypes(engine::TypeRegistry& registry);

}  // namespace game
