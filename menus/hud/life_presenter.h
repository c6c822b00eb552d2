#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/routine/routine.h"
#include "engine/core/scene/ref.h"
#include "framework/mvp/mb_generic_view_component_presenter.h"
#include "menus/hud/hud_models.h"
#include "menus/hud/life_heart.h"
#include "menus/hud/life_view.h"

namespace engine {
class FieldSink;
}

namespace game {

/// A row of hearts over any life model: one heart per heart of maximum health (a maximum of 3.5 gives
/// four), each full, half or empty by the health it holds. Hearts added after the first start pop in with
/// a bounce and a sound; while the game is paused (a shop selling a heart piece) the row waits for the
/// unpause, then adds them and lets the hero celebrate. The first heart pulses at low health.
class LifePresenter final : public MBGenericViewComponentPresenter<ILifeModel, LifeView> {
  using Base = MBGenericViewComponentPresenter<ILifeModel, LifeView>;

public:
  static constexpr float POP_IN_SECONDS = 1.5f;
  static constexpr float POP_IN_START_SCALE = 0.00001f;
  static constexpr float FADE_SECONDS = 1.0f / 3.0f;
  static constexpr float LOW_HEALTH = 1.0001f;
  static constexpr const char* HIDE_ROUTINE = "HideSequence";
  static constexpr const char* SHOW_ROUTINE = "ShowSequence";

  void Fields(engine::FieldSink& f);
  void Go() override;
  void Hide(bool hide) override;

  void HandleHealthChangedEvent(float currentHealth, float maxHealth);
  /// Matches the number of hearts to the model's maximum; answers whether the count changed.
  bool UpdateMaxHearts();

  bool isHidden() const { return m_isHidden; }
  float displayedHealth() const { return m_displayedHealth; }
  /// The hearts in display order; empty before the first start.
  std::vector<LifeHeart*> hudHearts() const;

  engine::AudioClip m_newHeartSfx;

protected:
  void DoBind() override;
  void DoUnbind() override;

private:
  engine::Routine DelayedUpdate();
  engine::Routine Fade(float to);
  void ApplyFill(float health);
  void SetAlpha(float alpha);

  bool m_tweenHearts = false;
  bool m_isHidden = false;
  std::optional<std::vector<engine::Ref<LifeHeart>>> m_hudHearts;
  float m_displayedHealth = 0.0f;
  bool m_fillStale = false;   // the heart count changed since the fill was last worked out
  bool m_bound = false;
};

}  // namespace game
