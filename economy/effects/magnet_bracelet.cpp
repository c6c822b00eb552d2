/*
 * Waits until the inventory holds the bracelet, then draws nearby coins towards this object in
 * each physics step and collects those that reach the hero. Update does the waiting and sets
 * m_activated; FixedUpdate does nothing before that.
 */
#include "economy/effects/magnet_bracelet.h"

#include <vector>

#include "core/base/game_time.h"
#include "core/base/i_inventory_service.h"
#include "core/base/item_ids.h"
#include "core/contracts/i_quib.h"
#include "economy/effects/coin_pull.h"
#include "economy/effects/pixel_config.h"
#include "economy/loot/pixel_loot.h"
#include "engine/core/scene/scene_object.h"
#include "framework/services/service_locator.h"

namespace game {

void MagnetBracelet::Start() {
  m_activated = false;
  m_radius = PixelConfig::WEAPON_MAGNET_BRACELET_RADIUS;
}

void MagnetBracelet::Update() {
  // Ownership is not looked up again after activation, so losing the bracelet later does not stop
  // the pull until Start runs again.
  if (m_activated) return;
  ServiceLocator* locator = ServiceLocator::Get();
  IInventoryService* inventory = locator != nullptr ? locator->GetService<IInventoryService>().Get() : nullptr;
  if (inventory == nullptr || inventory->GetQuantity(ItemIds::MAGNET_BRACELET) <= 0) return;
  m_activated = true;
}

void MagnetBracelet::FixedUpdate() {
  if (!m_activated) return;
  thread_local std::vector<PixelLoot*> coins;
  const engine::Vec3 centre = GetTransform().Position();
  UncollectedCoinsWithin(centre, m_radius, coins);
  if (coins.empty()) return;
  const float step = GameTime::deltaTime();
  IQuib* quib = IQuib::instance();
  for (PixelLoot* coin : coins) {
    engine::Transform& transform = coin->GetTransform();
    transform.SetPosition(PulledCoinPosition(transform.Position(), centre, m_radius, step));
    // The distance is taken after the move, so a coin can be collected in the very step that
    // brings it within reach.
    if (quib != nullptr && !coin->collected() &&
        engine::Distance(transform.Position(), quib->quibTransform().Position()) <= COLLECT_DISTANCE) {
      coin->GetCollected();
    }
  }
}

}  // namespace game
