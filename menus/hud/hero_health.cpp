/*
 * Finds the hero's health controller and attaches listeners to its change event. The lookup runs
 * afresh on each call, but the link keeps the controller it last added to, so a removal goes there
 * even if the hero has since been replaced.
 */
#include "menus/hud/hero_health.h"

#include "core/combat/health_controller.h"
#include "core/contracts/i_character.h"
#include "core/contracts/i_quib.h"
#include "engine/core/scene/scene_object.h"

namespace game {

HealthController* HeroHealthController() {
  IQuib* hero = IQuib::instance();
  if (hero == nullptr) return nullptr;
  // For a character this answer is final, even when null; the object is not searched afterwards.
  if (auto* character = dynamic_cast<ICharacter*>(hero)) return character->healthController();
  if (auto* component = dynamic_cast<engine::Component*>(hero)) return component->Object().GetComponent<HealthController>();
  return nullptr;
}

void HeroHealthLink::Add(const ILifeModel::HealthListener& listener) {
  HealthController* health = HeroHealthController();
  if (health == nullptr) return;
  m_controller = engine::Ref<HealthController>(*health);
  listener.AddTo(health->HealthChangedEvent);
}

void HeroHealthLink::Remove(const ListenerKey& key) {
  if (HealthController* health = m_controller.Get()) health->HealthChangedEvent.RemoveLast(key);
}

}  // namespace game
