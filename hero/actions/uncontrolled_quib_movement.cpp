/*
 * Gives the hero's movement controller one forced-walk order on entry; an unset direction counts
 * as left.
 */
#include "hero/actions/uncontrolled_quib_movement.h"

#include "hero/quib.h"
#include "hero/quib_movement_controller.h"

namespace game {

void UncontrolledQuibMovement::OnEnter() {
  Quib* quib = Quib::instance();
  QuibMovementController* movement = quib != nullptr ? quib->quibMovementController() : nullptr;
  if (movement != nullptr) movement->ForceMove(!m_moveQuibRight.IsNone() && m_moveQuibRight.Get());
  Finish();
}

}  // namespace game
