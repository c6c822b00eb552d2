#pragma once

#include "framework/events/delegate.h"
#include "menus/hud/hud_listener.h"

namespace game {

/// What a row of hearts reads: health in hearts (floats), and a callback of (current, maximum) health.
class ILifeModel {
public:
  using HealthListener = HudListener<float, float>;
  virtual ~ILifeModel() = default;
  virtual void AddHealthChangedListener(const HealthListener& listener) = 0;
  virtual void RemoveHealthChangedListener(const ListenerKey& key) = 0;
  virtual float currentHealth() const = 0;
  virtual float maxHealth() const = 0;
};

/// What the coin count reads.
class ICurrencyHudModel {
public:
  virtual ~ICurrencyHudModel() = default;
  virtual int currentPixelQuantity() const = 0;
};

/// What the villager counters read: the rescued count with its callback, the level's total, and whether
/// villagers are shown at all (not in towns).
class IVillagerHudModel {
public:
  using CountListener = HudListener<int>;
  virtual ~IVillagerHudModel() = default;
  virtual void AddRescuedVillagerCountChangedListener(const CountListener& listener) = 0;
  virtual void RemoveRescuedVillagerCountChangedListener(const ListenerKey& key) = 0;
  virtual int rescuedVillagers() const = 0;
  virtual int totalVillagers() const = 0;
  virtual bool showVillagers() const = 0;
};

/// Whether a widget must stay shown whatever hides the others.
class IAlwaysDisplay {
public:
  virtual ~IAlwaysDisplay() = default;
  virtual bool alwaysDisplay() const = 0;
};

}  // namespace game
