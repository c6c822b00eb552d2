/*
 * Follows the chain from hero to movement controller to base controller; a missing link skips the
 * snap without a warning here, and the action still finishes.
 */
#include "world/story/quib_go_to_ground.h"

#include "core/controllers/base_controller.h"
#include "hero/quib.h"
#include "hero/quib_movement_controller.h"

namespace game {

void QuibGoToGround::OnEnter() {
  Quib* quib = Quib::instance();
  QuibMovementController* movement = quib != nullptr ? quib->quibMovementController() : nullptr;
  if (BaseController* c = movement != nullptr ? movement->controller() : nullptr) c->GoToGround();
  Finish();
}

}  // namespace game
