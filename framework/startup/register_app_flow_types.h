#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

/// Registers the app-flow types of the framework (transitions, presenters and views, places, overlay,
/// start-up, scene presenters). Called from RegisterFrameworkTypes.
void RegisterAppFlowTypes(engine::TypeRegistry& registry);

}  // namespace game
