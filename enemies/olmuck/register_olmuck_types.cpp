/*
 * Adds four actions to the given registry, each under its class name. Three declare the fixed
 * event names they send; the last sends an event held in its own field and declares none.
 */
#include "enemies/register_enemy_families.h"

#include "enemies/olmuck/olmuck_actions.h"
#include "engine/core/reflect/type_registry.h"
#include "engine/fsm/action_types.h"

namespace game {

void RegisterOlmuckTypes(engine::TypeRegistry& registry) {
  registry.AddAction<OlmuckWalkAction>("OlmuckWalkAction").Sends({"quibOn"});
  registry.AddAction<CheckForQuibOnPlatformAction>("CheckForQuibOnPlatformAction").Sends({"quibOn", "quibOff"});
  registry.AddAction<CheckForPixelQuibOnPlatformAction>("CheckForPixelQuibOnPlatformAction")
      .Sends({"pixelQuibOn", "pixelQuibOff"});
  registry.AddAction<OnOlmuckPushedAction>("OnOlmuckPushedAction");
}

}  // namespace game
