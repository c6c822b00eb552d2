#pragma once

#include <cstdint>

#include "engine/core/routine/routine.h"
#include "engine/core/scene/ref.h"
#include "menus/pause/pause_model.h"
#include "menus/pause/pause_view.h"
#include "presentation/ui/panel_presenter.h"
#include "presentation/ui/ui_event_args.h"

namespace engine {
class FieldSink;
}

namespace game {

class OvUIButtonKeys;
class OvUIBtn;
class OvUITxt;


/// The pause menu, opened by the menu manager under the name "PauseMenu". While it is up the game and the
/// hero are frozen. Its pages (main, confirmation, touch-control settings, layout editor) are booleans of
/// the view's animator; Cancel walks back through them and finally resumes, Start resumes from any page.
/// Resuming is at once; the manager is asked a quarter of a second later to close and destroy the menu.
class PausePresenter final : public PanelPresenter<IPauseModel, PauseView> {
  using Base = PanelPresenter<IPauseModel, PauseView>;

public:
  /// Runs after the gameplay scene's presenter, whose pause request reads the same Start press: the press
  /// that closes the menu must find the game still paused with the hero, or it would open a new menu.
  static constexpr int EXECUTION_ORDER = 100;
  static constexpr float CLOSE_DELAY = 0.25f;   // seconds of engine time between resuming and the close request

  static constexpr const char* _mainPauseMenuPropertyId = "paused";
  static constexpr const char* _confirmingPropertyId = "confirm";
  static constexpr const char* _settingsVisibleProperty = "settings";
  static constexpr const char* _resizeControlsVisibleProperty = "resizeControls";
  static constexpr const char* _controlKey = "VirtualGamepadControls-JoystickEnabled";

  void Fields(engine::FieldSink& f);
  using Base::GoWith;
  void Go() override;
  void Update() override;
  void OnEnable() override;
  /// However the menu goes (closed by its presses, or taken away by the manager), the dialogue box
  /// reads its presses again.
  void OnDisable() override;

  bool mainMenuVisible() { return GetBool(_mainPauseMenuPropertyId); }
  void SetMainMenuVisible(bool v) { SetBool(_mainPauseMenuPropertyId, v); }
  bool confirmVisible() { return GetBool(_confirmingPropertyId); }
  void SetConfirmVisible(bool v) { SetBool(_confirmingPropertyId, v); }
  bool settingsVisible() { return GetBool(_settingsVisibleProperty); }
  void SetSettingsVisible(bool v) { SetBool(_settingsVisibleProperty, v); }
  bool resizeControlsVisible() { return GetBool(_resizeControlsVisibleProperty); }
  void SetResizeControlsVisible(bool v) { SetBool(_resizeControlsVisibleProperty, v); }
  bool quittingToDesktop() const { return m_quittingToDesktop; }

  // Called by name by the template's buttons.
  void GoBackFromSettings();
  void HandleSettingsBackClicked();
  void OnToggleVirtualGamepadControlButtonClicked();
  void OnResizeControlsButtonClicked();
  void OnCancelResizeControlsButtonClicked();
  void OnResetControlsButtonClicked();
  void OnGameCenterButtonClicked() {}

  /// The town's opening level: the save's current level is the village's level 0. Anything missing
  /// counts as not being there.
  static bool InIntroductionLevel();

  engine::Ref<OvUIBtn> m_settingsButton;
  engine::Ref<OvUIBtn> m_quitToDesktopButton;
  engine::Ref<OvUITxt> m_adjustControlSchemeText;
  engine::Ref<OvUITxt> m_TouchControlLabel;
  engine::Ref<OvUIButtonKeys> m_defaultSettingsButton;
  engine::Ref<OvUIButtonKeys> m_defaultResizeControlsButton;

protected:
  void DoBind() override;
  void DoUnbind() override;

private:
  bool GetBool(const char* name);
  void SetBool(const char* name, bool value);
  void PlaySelect();
  void PlayBack();

  void ShowMainPage();
  void ShowConfirmPage(bool quittingToDesktop);
  void ShowSettingsPage();
  void AdjustForIntroductionLevel();
  void UpdateTouchControlLabel();
  /// Resumes play, then asks the manager to close the menu.
  void CloseMenu();
  engine::Routine RequestCloseLater();

  void HandleResumeClicked(EventSender, const EventArgs&);
  void HandleMapClicked(EventSender, const EventArgs&);
  void HandleInventoryClicked(EventSender, const EventArgs&);
  void HandleConfirmClicked(EventSender, const EventArgs&);
  void HandleCancelClicked(EventSender, const EventArgs&);
  void HandleSettingsClicked(EventSender, const EventArgs&);
  void HandleQuitClicked();

  bool m_quittingToDesktop = false;
  bool m_inIntroductionLevel = false;
  std::int64_t m_openedFrame = -1;   // the frame the menu was shown: the press that opened it is not read again
};

}  // namespace game
