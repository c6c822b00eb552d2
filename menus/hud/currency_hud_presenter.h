#pragma once

#include "engine/core/routine/routine.h"
#include "framework/mvp/mb_generic_view_component_presenter.h"
#include "menus/hud/currency_hud_view.h"
#include "menus/hud/hud_models.h"

namespace engine {
class FieldSink;
}

namespace game {

class InventoryEvent;

/// The HUD's coin count. When coins arrive the number rolls from the shown value to the new total along
/// an ease-out curve on engine time (it goes on while the game is paused), never slower than one a frame,
/// and shows with digit grouping. It fades in and out with the HUD.
class CurrencyHudPresenter final : public MBGenericViewComponentPresenter<ICurrencyHudModel, CurrencyHudView> {
  using Base = MBGenericViewComponentPresenter<ICurrencyHudModel, CurrencyHudView>;

public:
  static constexpr float FADE_SECONDS = 0.33f;

  void Fields(engine::FieldSink& f);
  void Go() override;
  void Update() override;
  void Hide(bool hide) override;

  bool isHidden() const { return m_isHidden; }
  int displayedCoinQuantity() const { return m_displayedCoinQuantity; }
  int newCoinQuantity() const { return m_newCoinQuantity; }

  float m_quantityUpdateTime = 1.0f / 3.0f;   // seconds of one roll

protected:
  void DoBind() override;
  void DoUnbind() override;

private:
  void OnInventoryChanged(const InventoryEvent& e);
  void ShowNumber();
  void Show();
  engine::Routine FadeTo(float to, bool deactivateAtEnd);
  float Alpha() const;
  void SetAlpha(float alpha);
  void SetObjectsActive(bool active);

  bool m_isHidden = false;
  int m_displayedCoinQuantity = 0;
  int m_newCoinQuantity = 0;
  int m_originalQuantity = 0;
  float m_lastQuantityChangeTime = 0.0f;   // engine time
  bool m_bound = false;
};

}  // namespace game
