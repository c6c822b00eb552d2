/*
 * Turns enemy deaths into healing. The listener is registered in OnEnter and removed in OnExit, so
 * only deaths between the two heal.
 */
#include "hero/health_potion_status_effect.h"

#include <algorithm>
#include <cmath>

#include "core/combat/health_controller.h"
#include "core/contracts/i_character.h"
#include "framework/events/event_bus.h"
#include "framework/events/game_events.h"

namespace game {

// With a maximum of 250 the product is about 2.5 and rounds up to 3; a maximum of 0 still gives 1.
float HealthPotionStatusEffect::HealAmount(float maxHealth) {
  return std::max(1.0f, std::ceil(maxHealth * HEAL_MULTIPLIER));
}

void HealthPotionStatusEffect::OnEnter() {
  EventBus::instance().AddListener<EnemyDiedEvent>(*this, &HealthPotionStatusEffect::HandleEnemyDied);
}

void HealthPotionStatusEffect::OnExit() {
  EventBus::instance().RemoveListener<EnemyDiedEvent>(*this, &HealthPotionStatusEffect::HandleEnemyDied);
}

void HealthPotionStatusEffect::HandleEnemyDied(const EnemyDiedEvent& /*e*/) {
  // A character torn down while the effect runs has no health to heal.
  if (HealthController* health = character().healthController()) health->Heal(HealAmount(health->maxHealth()));
}

}  // namespace game
