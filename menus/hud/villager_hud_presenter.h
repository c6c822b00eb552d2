#pragma once

#include "engine/core/routine/routine.h"
#include "framework/mvp/mb_generic_view_component_presenter.h"
#include "menus/hud/hud_models.h"
#include "menus/hud/villager_hud_view.h"

namespace game {

/// A text counter of the villagers rescued, "n/total", stepping one a frame toward a new count and
/// fading over a second of game time.
class VillagerHudPresenter final : public MBGenericViewComponentPresenter<IVillagerHudModel, VillagerHudView> {
  using Base = MBGenericViewComponentPresenter<IVillagerHudModel, VillagerHudView>;

public:
  static constexpr float FADE_SECONDS = 1.0f;

  void Go() override;
  void Update() override;
  void Hide(bool hide) override;
  void HandleVillagerRescued(int count);

  int displayedVillagerQuantity() const { return m_displayedVillagerQuantity; }

protected:
  void DoBind() override;
  void DoUnbind() override;

private:
  void ShowCount();
  engine::Routine FadeTo(float to);
  float Alpha();
  void SetAlpha(float alpha);

  int m_displayedVillagerQuantity = 0;
  int m_newVillagerQuantity = 0;
  bool m_bound = false;
};

}  // namespace game
