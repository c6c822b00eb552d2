#pragma once

#include "core/base/i_inventory_service.h"
#include "engine/core/scene/ref.h"
#include "framework/mvp/model.h"
#include "framework/services/service_ref.h"
#include "menus/hud/hero_health.h"
#include "menus/hud/hud_models.h"

namespace game {

class LevelStatistics;

/// The gameplay HUD's model for one level: the hero's health, the coins held and the villagers of the
/// running level. It takes the inventory and the level's statistics when it is made; the HUD makes a new
/// one for every level, so what it holds never outlives the level it was made for, and each is held
/// weakly: a destroyed hero or statistics object is never called.
class GameplayHUDModel final : public Model,
                               public ILifeModel,
                               public ICurrencyHudModel,
                               public IVillagerHudModel,
                               public IAlwaysDisplay {
public:
  static constexpr int TOTAL_VILLAGERS = 3;

  GameplayHUDModel();

  void AddHealthChangedListener(const HealthListener& listener) override { m_hero.Add(listener); }
  void RemoveHealthChangedListener(const ListenerKey& key) override { m_hero.Remove(key); }
  float currentHealth() const override;
  float maxHealth() const override;

  int currentPixelQuantity() const override;

  void AddRescuedVillagerCountChangedListener(const CountListener& listener) override;
  void RemoveRescuedVillagerCountChangedListener(const ListenerKey& key) override;
  int rescuedVillagers() const override;
  int totalVillagers() const override { return TOTAL_VILLAGERS; }
  bool showVillagers() const override;

  bool alwaysDisplay() const override { return false; }

private:
  ServiceRef<IInventoryService> m_inventory;
  engine::Ref<LevelStatistics> m_levelStats;
  HeroHealthLink m_hero;
};

}  // namespace game
