/*
 * Finds the hero through a scene search and reads his character controller from his movement
 * controller, giving null without one.
 */
#include "core/contracts/i_quib.h"

#include "core/base/find_in_scenes.h"
#include "core/characters/movement_controller.h"
#include "core/controllers/base_controller.h"

namespace game {

IQuib* IQuib::instance() {
  return FindInScenes<IQuib>();
}

ICharacterController* IQuib::characterController() const {
  const MovementController* m = movementController();
  return m != nullptr ? m->controller() : nullptr;
}

}  // namespace game
