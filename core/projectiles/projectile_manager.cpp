/*
 * Listens for room changes while enabled and removes the shots that should not outlive the room.
 * It goes through SilentSelfDestruct, so no destroy effects or hit callbacks are set off.
 */
#include "core/projectiles/projectile_manager.h"

#include <vector>

#include "core/projectiles/projectile.h"
#include "engine/core/scene/scene_manager.h"
#include "engine/core/scene/scene_object.h"
#include "framework/events/event_bus.h"
#include "framework/events/game_events.h"

namespace game {

void ProjectileManager::Awake() { m_instance = engine::Ref<ProjectileManager>(this); }

void ProjectileManager::OnEnable() {
  // m_listening pairs each add with one remove, so a repeated enable does not clear the shots
  // twice.
  if (m_listening) return;
  EventBus::instance().AddListener<RoomChangeEvent>(*this, &ProjectileManager::HandleRoomChange);
  m_listening = true;
}

void ProjectileManager::OnDisable() {
  if (!m_listening) return;
  EventBus::instance().RemoveListener<RoomChangeEvent>(*this, &ProjectileManager::HandleRoomChange);
  m_listening = false;
}

void ProjectileManager::HandleRoomChange(const RoomChangeEvent&) {
  // The search sees only active objects: pooled shots are inactive and stay where they are.
  const std::vector<Projectile*> shots = engine::SceneManager::Current().FindComponents<Projectile>();
  // The search result is a separate list, so removing shots does not disturb the loop.
  for (Projectile* shot : shots) {
    if (shot->destroyOnRoomChange() && !shot->inPool()) shot->SilentSelfDestruct();
  }
}

}  // namespace game
