#pragma once

#include "engine/core/scene/ref.h"
#include "framework/mvp/model.h"
#include "menus/hud/hud_models.h"

namespace game {

class LevelStatistics;

/// What the pause menu reads: the HUD's four models under one name, and whether music plays.
class IPauseModel : public ILifeModel, public ICurrencyHudModel, public IVillagerHudModel, public IAlwaysDisplay {
public:
  virtual bool musicIsEnabled() const = 0;
};

/// The pause menu's own model, made when the menu is opened without one. Health and villagers do not
/// change while the game is paused, so its two callbacks are never raised.
class PauseModel final : public Model, public IPauseModel {
public:
  static constexpr int TOTAL_VILLAGERS = 3;

  /// Takes the level statistics of the running scene, if any.
  PauseModel();

  void AddHealthChangedListener(const HealthListener&) override {}
  void RemoveHealthChangedListener(const ListenerKey&) override {}
  float currentHealth() const override;
  float maxHealth() const override;

  int currentPixelQuantity() const override;

  void AddRescuedVillagerCountChangedListener(const CountListener&) override {}
  void RemoveRescuedVillagerCountChangedListener(const ListenerKey&) override {}
  int rescuedVillagers() const override;
  int totalVillagers() const override { return TOTAL_VILLAGERS; }
  bool showVillagers() const override;

  bool alwaysDisplay() const override { return true; }
  bool musicIsEnabled() const override;

private:
  engine::Ref<LevelStatistics> m_levelStats;
};

}  // namespace game
