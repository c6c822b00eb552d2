#pragma once

#include <cstdint>
#include <functional>

#include "engine/audio/audio_clip.h"
#include "engine/core/scene/component.h"
#include "engine/core/scene/ref.h"
#include "presentation/ui/ui_event_args.h"

namespace engine {
class Animator;
class FieldSink;
}  // namespace engine

namespace game {

class OvUIBtn;
class OvUIButtonKeys;
class OvUITxt;
class Scrim;

/// The world map's options menu: resume, the touch-control setting, and the exit to the title behind a
/// confirmation. The animator's booleans "main", "settings" and "confirmExit" show its three panels.
class MapOptionsManager final : public engine::Component {
public:
  static constexpr const char* _mainMenuParameter = "main";
  static constexpr const char* _settingsParameter = "settings";
  static constexpr const char* _confirmExitParameter = "confirmExit";
  /// Shared with the pause menu.
  static constexpr const char* _controlKey = "VirtualGamepadControls-JoystickEnabled";

  void Fields(engine::FieldSink& f);
  void OnEnable() override { Bind(); }
  void OnDisable() override { Unbind(); }
  void Update() override;

  /// Opens on the main panel with resume selected; `closed` runs when the player resumes.
  void Show(std::function<void()> closed);
  void Bind();
  void Unbind();

  bool mainMenuVisible() const { return GetBool(_mainMenuParameter); }
  void SetMainMenuVisible(bool visible);
  bool settingsVisible() const { return GetBool(_settingsParameter); }
  void SetSettingsVisible(bool visible) { SetBool(_settingsParameter, visible); }
  bool confirmExitVisible() const { return GetBool(_confirmExitParameter); }
  void SetConfirmExitVisible(bool visible);

  void HandleResumeClicked();
  void HandleSettingsClicked();
  void HandleExitMainMenuClicked();
  void HandleExitDesktopClicked();
  void HandleExitConfirmedClicked();
  void HandleExitCanceledClicked();
  void HandleSettingsBackClicked();
  void BackFromMapSettings();
  void ReshowMainMenu();
  void OnToggleVirtualGamepadControlButtonClicked();
  void UpdateTouchControlLabel();
  void DispatchClosed();

  engine::Ref<engine::Animator> m_mapOptionsAnimator;
  engine::Ref<OvUIButtonKeys> m_defaultSettingsButton;
  engine::Ref<OvUIBtn> m_resumeButton;
  engine::Ref<OvUIBtn> m_settingsButton;
  engine::Ref<OvUIBtn> m_exitMainMenuButton;
  engine::Ref<OvUIBtn> m_exitDesktopButton;
  engine::Ref<OvUIBtn> m_exitConfirmedButton;
  engine::Ref<OvUIBtn> m_exitCanceledButton;
  engine::AudioClip m_menuAppearCloseSfx;
  engine::Ref<Scrim> m_everythingScrim;
  engine::Ref<OvUITxt> m_TouchControlLabel;

private:
  bool GetBool(const char* name) const;
  void SetBool(const char* name, bool value);
  void PlayMenuSound();
  void CloseOptions();
  void ShowSettings();
  void ConfirmExit();
  static void SelectButton(OvUIBtn* button);
  // The buttons' click events, each to its handler.
  void OnResume(EventSender, const EventArgs&) { HandleResumeClicked(); }
  void OnSettings(EventSender, const EventArgs&) { HandleSettingsClicked(); }
  void OnExitMainMenu(EventSender, const EventArgs&) { HandleExitMainMenuClicked(); }
  void OnExitDesktop(EventSender, const EventArgs&) { HandleExitDesktopClicked(); }
  void OnExitConfirmed(EventSender, const EventArgs&) { HandleExitConfirmedClicked(); }
  void OnExitCanceled(EventSender, const EventArgs&) { HandleExitCanceledClicked(); }

  std::function<void()> m_closedCallback;
  bool m_confirmingExitToDesktop = false;   // both exits lead to the title
  bool m_bound = false;
  std::int64_t m_frameActivated = 0;
};

}  // namespace game
