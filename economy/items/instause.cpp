/*
 * Applies a pickup's effect directly to the hero's health, chosen by item id.
 */
#include "economy/items/instause.h"

#include "core/combat/health_controller.h"
#include "economy/items/quib_health.h"
#include "engine/core/log/log.h"

namespace game {

Instause::Instause(ItemData data) : Item(std::move(data)) {
  // The error does not stop construction; Use matches no branch for such an id.
  if (!IsInstause(id())) engine::Log::Error("Instause made from '" + id() + "', which is no instant-use pickup");
}

void Instause::Use(std::string_view id) {
  HealthController* health = QuibHealth();
  if (health == nullptr) return;
  if (id == SmallFood) {
    health->Heal(1.0f);
  } else if (id == LargeFood) {
    health->Heal(3.0f);
  } else if (id == HeartPiece) {
    // Counts up from the current maximum: 3 becomes 4.
    health->SetMaxHealth(health->maxHealth() + 1.0f);
  }
}

}  // namespace game
