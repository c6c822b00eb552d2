/*
 * Carries out two special attacks of the hero: an area blast handed to a slam detector, and a
 * sword projectile copied from a template. Both act for the current Quib instance and keep no
 * state between calls. A missing detector or template is logged and ends the attack.
 */
#include "hero/quib_combat_controller.h"

#include "core/base/i_inventory_service.h"
#include "core/base/item_ids.h"
#include "core/combat/health_controller.h"
#include "core/combat/slam_detector.h"
#include "core/projectiles/projectile.h"
#include "engine/core/data/instantiate.h"
#include "engine/core/log/log.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/scene/transform.h"
#include "framework/services/service_locator.h"
#include "hero/quib.h"
#include "hero/quib_movement_controller.h"

namespace game {

void QuibCombatController::Fields(engine::FieldSink& f) {
  f.Add("m_devoBlastDetector", m_devoBlastDetector);
  f.Add("m_enemyHitEffectTemplate", m_enemyHitEffectTemplate);
  f.Add("m_cerebusProjectile", m_cerebusProjectile);
  f.Add("m_cerebusStart", m_cerebusStart);
}

void QuibCombatController::DevoBlast() {
  SlamDetector* detector = m_devoBlastDetector.Get();
  if (detector == nullptr) {
    engine::Log::Warning("QuibCombatController on " + Name() + " has no m_devoBlastDetector; the blast hits nothing",
                         &Object());
    return;
  }
  detector->Attack(Quib::instance());
}

void QuibCombatController::CerebusSwordAttack() {
  ServiceLocator* locator = ServiceLocator::Get();
  if (locator == nullptr) return;
  const IInventoryService* items = locator->GetService<IInventoryService>().Get();
  // Conditions that simply aren't met end the attack silently; the warning further down is kept
  // for a missing template, once the hero has earned the throw.
  if (items == nullptr || items->GetQuantity(ItemIds::CERBERUS) < 1) return;
  Quib* hero = Quib::instance();
  if (hero == nullptr || !hero->HasAbility("weapon")) return;
  const HealthController* health = hero->healthController();
  // Exact equality: any health below the maximum stops the sword.
  if (health == nullptr || health->currentHealth() != health->maxHealth()) return;
  const engine::SceneObject* prototype = m_cerebusProjectile.Get();
  if (prototype == nullptr) {
    engine::Log::Warning("QuibCombatController on " + Name() + " has no m_cerebusProjectile; no sword is thrown",
                         &Object());
    return;
  }
  // Without a start object the sword leaves from this component's own position and rotation.
  const engine::Transform& start = m_cerebusStart ? m_cerebusStart->GetTransform() : GetTransform();
  engine::SceneObject* copy = engine::Instantiate(prototype, start.Position(), start.Rotation());
  if (copy == nullptr) return;
  if (Projectile* sword = copy->GetComponent<Projectile>()) {
    const QuibMovementController* movement = hero->quibMovementController();
    // No movement controller counts as facing right, giving +10 across; facing left gives -10.
    const bool right = movement == nullptr || movement->facingRight;
    sword->Init(hero, {right ? CEREBUS_SPEED : -CEREBUS_SPEED, 0.0f});
  }
  // Scheduled outside the branch above, so a copy without a Projectile is removed as well.
  engine::Destroy(copy, CEREBUS_LIFETIME);
}

}  // namespace game
