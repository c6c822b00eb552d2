#pragma once

#include "economy/loot/i_gameplay_hud.h"
#include "engine/core/routine/routine.h"
#include "engine/core/scene/ref.h"
#include "engine/core/signal.h"
#include "framework/mvp/mb_generic_view_component_presenter.h"
#include "menus/hud/gameplay_hud_model.h"
#include "menus/hud/gameplay_hud_view.h"

namespace engine {
class FieldSink;
}

namespace game {

class BlackBarManager;
class GameplayScenePresenter;
class GuiEvent;
class LevelEndReachedEvent;
class MobilePauseButton;
class OvSprite;
class PlaceChangedEvent;
class VillagerCounter;

/// The persistent gameplay HUD: hearts, coins, the villagers of the level, the touch pause button and the
/// cinematic bars. It lives under the service locator's object from start-up, shows itself each time the
/// gameplay place is entered and the hero exists (a new model for every level), and hides itself at the
/// level's end and in every other scene. While the bars show it hides its widgets and afterwards restores
/// exactly those that were shown.
class GameplayHUDPresenter final : public MBGenericViewComponentPresenter<GameplayHUDModel, GameplayHUDView>,
                                   public IGameplayHud {
  using Base = MBGenericViewComponentPresenter<GameplayHUDModel, GameplayHUDView>;

public:
  void Fields(engine::FieldSink& f);
  void Start() override;
  void OnDestroy() override;
  void Go() override;
  /// The HUD hides its widgets itself; the presenter's object stays as it is.
  void Hide(bool) override {}

  void ShowBlackBars(bool barsShown);

  engine::Ref<engine::SceneObject> lootChestTarget() const override;
  engine::Camera* hudCamera() const override;

  engine::Ref<VillagerCounter> m_villagers;
  engine::Ref<BlackBarManager> m_blackBarManager;
  engine::Ref<OvSprite> m_mobilePauseButtonSprite;
  engine::Ref<MobilePauseButton> m_mobilePauseButton;

protected:
  void DoBind() override;
  void DoUnbind() override;

private:
  void OnPlaceChanged(const PlaceChangedEvent& e);
  void OnLevelEnd(const LevelEndReachedEvent& e);
  void OnGuiEvent(const GuiEvent& e);
  void OnSceneLoaded(int index);
  engine::Routine WaitForTheHero();
  void HideWidgets();
  void SetBarsVisible(bool visible);
  void SetPauseSpriteAlpha(float alpha);
  void SetPauseColliderEnabled(bool enabled);
  void SetGamepadActive(bool active);
  void TellGamepadCinematic(bool showing);

  bool m_heartsShown = false;
  bool m_villagersShown = false;
  bool m_pixelsShown = false;
  bool m_bound = false;
  bool m_listening = false;
  engine::Ref<GameplayScenePresenter> m_cinematicSource;   // whose ShowingCinematic the bars follow
  engine::ScopedConnection m_sceneLoaded;
};

}  // namespace game
