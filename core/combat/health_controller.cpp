/*
 * Holds current and maximum health and reports both through HealthChangedEvent. Changes are
 * clamped in TakeDamage, Heal and SetMaxHealth, while SetCurrentHealth stores its value as given.
 */
#include "core/combat/health_controller.h"

#include <algorithm>

#include "core/combat/i_healed_effect.h"
#include "core/contracts/i_quib.h"

namespace game {

void HealthController::Init(float max) {
  // Stored before the current value, because SetCurrentHealth sends both numbers to the listeners.
  m_maxHealth = max;
  SetCurrentHealth(max);
}

void HealthController::SetMaxHealth(float max) {
  if (max == m_maxHealth) return;
  m_maxHealth = max;
  // Left above a lowered maximum, the HUD would show 6 of 4 and the next hit would take 2.
  if (m_currentHealth > m_maxHealth) m_currentHealth = m_maxHealth;
  DispatchHealthChangedEvent();
}

void HealthController::TakeDamage(float damage) {
  // Negative damage counts as 0, so it cannot heal; with 2 health left, a hit of 5 applies 2.
  const float applied = std::clamp(damage, 0.0f, std::max(m_currentHealth, 0.0f));
  const float left = std::clamp(m_currentHealth - applied, 0.0f, std::max(m_maxHealth, 0.0f));
  if (left != m_currentHealth) m_currentHealth = left;
  DispatchHealthChangedEvent();
}

void HealthController::Heal(float amount) {
  // At 2.5 of 3, healing 1 adds 0.5. At full health the result is 0, and the next line returns
  // without a notification or effect.
  const float added = amount < 0 ? 0.0f : std::min(amount, m_maxHealth - m_currentHealth);
  if (!(added > 0)) return;
  m_currentHealth += added;
  DispatchHealthChangedEvent();
  if (IQuib* quib = IQuib::instance()) {
    if (IHealedEffect* effect = quib->characterVfx()) effect->Healed();
  }
}

void HealthController::DispatchHealthChangedEvent() { HealthChangedEvent.Invoke(m_currentHealth, m_maxHealth); }

void HealthController::SetCurrentHealth(float value) {
  if (value == m_currentHealth) return;
  m_currentHealth = value;
  DispatchHealthChangedEvent();
}

}  // namespace game
