#include "hero/register_hero_types.h"

#include "engine/core/reflect/type_registry.h"
#include "hero/quib_stats.h"

namespace game {

void RegisterHeroTypes(engine::TypeRegistry& registry) {
  // Stats and the level table.
  registry.AddComponent<QuibStats>("QuibStats");
}

}  // namespace game
