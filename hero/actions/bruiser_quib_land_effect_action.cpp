/*
 * Asks for the landing puff only when the form has the ability, and finishes in either case.
 */
#include "hero/actions/bruiser_quib_land_effect_action.h"

#include "hero/quib.h"
#include "hero/quib_vfx.h"

namespace game {

void BruiserQuibLandEffectAction::OnEnter() {
  Quib* quib = hero();
  if (quib != nullptr && quib->HasAbility("smallWallJump"))
    if (QuibVfx* vfx = quib->quibVfx()) vfx->BruiserLandPoof();
  Finish();
}

}  // namespace game
