#include "hero/register_hero_types.h"

#include "engine/core/reflect/type_registry.h"
#include "hero/quib_stats.h"

#include "hero/quib.h"
#include "hero/quib_animation_controller.h"
#include "hero/quib_character_controller_resizer.h"
#include "hero/quib_combat_controller.h"
#include "hero/quib_movement_controller.h"
#include "hero/quib_vfx.h"

namespace game {

void RegisterHeroTypes(engine::TypeRegistry& registry) {
  // Stats and the level table.
  registry.AddComponent<QuibStats>("QuibStats");

  // The hero, his forms, movement, combat and effects.
  registry.AddComponent<Quib>("Quib");
  registry.AddComponent<QuibAnimationController>("QuibAnimationController");
  registry.AddComponent<QuibCharacterControllerResizer>("QuibCharacterControllerResizer");
  registry.AddComponent<QuibCombatController>("QuibCombatController");
  registry.AddComponent<QuibMovementController>("QuibMovementController");
  registry.AddComponent<QuibVfx>("QuibVfx");
}

}  // namespace game
