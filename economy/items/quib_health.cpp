/*
 * Casts the hero to the character contract first, and searches his own object when the cast fails
 * or the contract answers null, so a hero without that contract is still covered.
 */
#include "economy/items/quib_health.h"

#include "core/combat/health_controller.h"
#include "core/contracts/i_character.h"
#include "core/contracts/i_quib.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/scene/transform.h"

namespace game {

HealthController* QuibHealth() {
  IQuib* quib = IQuib::instance();
  if (quib == nullptr) return nullptr;
  if (auto* character = dynamic_cast<ICharacter*>(quib)) {
    if (HealthController* health = character->healthController()) return health;
  }
  return quib->quibTransform().Object().GetComponent<HealthController>();
}

}  // namespace game
