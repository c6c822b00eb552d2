#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

/// Registers the framework's colour blends, utilities clock, loader host and model pollers with the level loader.
void RegisterPeripheryTypes(engine::TypeRegistry& registry);

}  // namespace game
