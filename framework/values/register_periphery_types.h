#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

/// Registers the framework's small value components, pools and loaders with the level loader.
void RegisterPeripheryTypes(engine::TypeRegistry& registry);

}  // namespace game
