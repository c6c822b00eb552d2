#pragma once

#include "framework/events/delegate.h"
#include "framework/mvp/model.h"
#include "menus/hud/hero_health.h"
#include "menus/hud/hud_models.h"

namespace game {

/// The hero's health as it is now, for a row of hearts outside the gameplay HUD.
class LifeModel final : public Model, public ILifeModel, public IAlwaysDisplay {
public:
  void AddHealthChangedListener(const HealthListener& listener) override { m_hero.Add(listener); }
  void RemoveHealthChangedListener(const ListenerKey& key) override { m_hero.Remove(key); }
  float currentHealth() const override;
  float maxHealth() const override;
  bool alwaysDisplay() const override { return false; }

private:
  HeroHealthLink m_hero;
};

/// The world map's hearts: a fixed count, all full, always shown. Its callback is never raised.
class MapHudLifeModel final : public Model, public ILifeModel, public IAlwaysDisplay {
public:
  explicit MapHudLifeModel(int hearts) : m_maxHealth(static_cast<float>(hearts)) {}
  void AddHealthChangedListener(const HealthListener& listener) override { listener.AddTo(m_healthChanged); }
  void RemoveHealthChangedListener(const ListenerKey& key) override { m_healthChanged.RemoveLast(key); }
  float currentHealth() const override { return m_maxHealth; }
  float maxHealth() const override { return m_maxHealth; }
  void SetMaxHealth(float hearts) { m_maxHealth = hearts; }
  bool alwaysDisplay() const override { return true; }

private:
  float m_maxHealth;
  Delegate<float, float> m_healthChanged{"MapHudLifeModel.HealthChangedEvent"};
};

/// The hearts the hero owns, all full: three and one per heart piece held. Its callback is never raised.
class MapLifeModel final : public Model, public ILifeModel, public IAlwaysDisplay {
public:
  static constexpr int BASE_HEARTS = 3;
  void AddHealthChangedListener(const HealthListener& listener) override { listener.AddTo(m_healthChanged); }
  void RemoveHealthChangedListener(const ListenerKey& key) override { m_healthChanged.RemoveLast(key); }
  float currentHealth() const override { return maxHealth(); }
  float maxHealth() const override;
  bool alwaysDisplay() const override { return true; }

private:
  Delegate<float, float> m_healthChanged{"MapLifeModel.HealthChangedEvent"};
};

}  // namespace game
