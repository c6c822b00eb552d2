/*
 * Enters the core enemy components, one enum, the stat service and the movement controllers in the
 * type registry, each under a fixed string name. The names are separate from the C++ types, so
 * renaming a class leaves its registered name as it was, while editing a string changes the name
 * the type is known by.
 */
#include "enemies/register_enemy_families.h"

#include "enemies/core/npc.h"
#include "enemies/core/npc_character_controller_movement_controller.h"
#include "enemies/core/npc_markers.h"
#include "enemies/core/npc_parameters.h"
#include "enemies/core/npc_rigidbody_movement_controller.h"
#include "enemies/core/npc_stat_service.h"
#include "enemies/core/npc_with_parameters.h"
#include "enemies/core/roller_bug_npc.h"
#include "engine/core/reflect/type_registry.h"

namespace game {

void RegisterEnemyCoreTypes(engine::TypeRegistry& registry) {
  // NpcWithParameters has no entry: its constructor is protected, so it serves only as a base for
  // the two classes below.
  registry.AddComponent<Npc>("Npc");
  registry.AddComponent<NpcWithLeftRightParameter>("NpcWithLeftRightParameter");
  registry.AddComponent<NpcWithWaypoints>("NpcWithWaypoints");
  registry.AddComponent<RollerBugNpc>("RollerBugNpc");
  registry.AddComponent<LeftRightBoolParameter>("LeftRightBoolParameter");
  registry.AddComponent<DiagonalDirectionParameter>("DiagonalDirectionParameter");
  // Each label is paired with its enumerator by hand, so a diagonal added to the enum needs its
  // own pair here.
  registry.AddEnum<DiagonalDirection>("NoxBubbleAction.Direction", {{"topRight", DiagonalDirection::topRight},
                                                                    {"topLeft", DiagonalDirection::topLeft},
                                                                    {"bottomRight", DiagonalDirection::bottomRight},
                                                                    {"bottomLeft", DiagonalDirection::bottomLeft},
                                                                    {"none", DiagonalDirection::none}});
  registry.AddComponent<NpcEvolvesQuib>("NpcEvolvesQuib");
  registry.AddComponent<NoBounce>("NoBounce");
  registry.AddComponent<NpcShowBoneInEditor>("NpcShowBoneInEditor");
  registry.AddComponent<NpcIdleAction>("NpcIdleAction");
  registry.AddComponent<QuibDetectTreasureAction>("QuibDetectTreasureAction");

  // The stat table.
  registry.AddComponent<NpcStatService>("NpcStatService");
  // The service and the component that offers it to the locator are separate types, so each has
  // its own entry.
  registry.AddComponent<NpcStatServiceRegistration>("NpcStatServiceRegistration");

  // The movement controllers.
  registry.AddComponent<NpcCharacterControllerMovementController>("NpcCharacterControllerMovementController");
  registry.AddComponent<NPCRigidbodyMovementController>("NPCRigidbodyMovementController");
}

}  // namespace game
