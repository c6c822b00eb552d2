/*
 * Works out health for heart rows, one model reading it from the hero and another deriving it from
 * the inventory. Without a hero the first gives 0; without an inventory the second gives its base
 * count.
 */
#include "menus/hud/life_models.h"

#include "core/base/i_inventory_service.h"
#include "core/base/item_ids.h"
#include "core/combat/health_controller.h"
#include "framework/services/service_locator.h"

namespace game {

float LifeModel::currentHealth() const {
  const HealthController* health = HeroHealthController();
  return health != nullptr ? health->currentHealth() : 0.0f;
}

float LifeModel::maxHealth() const {
  const HealthController* health = HeroHealthController();
  return health != nullptr ? health->maxHealth() : 0.0f;
}

float MapLifeModel::maxHealth() const {
  int pieces = 0;
  if (ServiceLocator* locator = ServiceLocator::Get())
    if (IInventoryService* inventory = locator->GetService<IInventoryService>().Get())
      pieces = inventory->GetQuantity(ItemIds::HEART_PIECE);
  // Two heart pieces give 3 + 2 = 5 hearts.
  return static_cast<float>(BASE_HEARTS + pieces);
}

}  // namespace game
