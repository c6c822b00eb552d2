#pragma once

#include "engine/core/scene/component.h"
#include "framework/events/delegate.h"

namespace engine {
class FieldSink;
}

namespace game {

/// Current and maximum health of a character, in floats (half hearts occur), with a change notification
/// for the HUD and the low-health warning. Listeners compare with what they show, so a notification with
/// unchanged values is harmless.
class HealthController final : public engine::Component {
public:
  void Fields(engine::FieldSink&) {}

  /// Max = `max`, current filled to it; notifies only when current changed.
  void Init(float max);
  /// A new maximum; current is lowered to it when above. Notifies once when the maximum changed.
  void SetMaxHealth(float max);
  /// Loses `damage` clamped to what is left; always notifies once, even when nothing changed.
  void TakeDamage(float damage);
  /// Gains up to what is missing; when something was added, notifies and plays the hero's healed effect.
  void Heal(float amount);
  void DispatchHealthChangedEvent();

  float maxHealth() const { return m_maxHealth; }
  float currentHealth() const { return m_currentHealth; }
  /// A different value is stored and notified; the same value does nothing.
  void SetCurrentHealth(float value);
  bool isAlive() const { return m_currentHealth > 0; }
  float proportionHealth() const { return m_currentHealth / m_maxHealth; }

  /// (current, max) after each change.
  Delegate<float, float> HealthChangedEvent{"HealthChangedEvent"};

private:
  float m_maxHealth = 0.0f;
  float m_currentHealth = 0.0f;
};

}  // namespace game
