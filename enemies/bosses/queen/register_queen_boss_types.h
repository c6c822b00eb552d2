#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

// Registers the Dark Queen's actions by name.
void RegisterQueenBossTypes(engine::TypeRegistry& registry);

}  // namespace game
