/*
 * Runs the map's options menu as three panels whose visibility lives in the animator's booleans,
 * which are also read back to learn which panel is up. Button clicks reach the handlers through
 * events bound while the component is enabled; keys are polled each frame and, for resume, sent
 * through the same button click. Show stores the callback and opens the main panel; the handlers
 * then switch panels and move the key selection. Resuming ends in the callback, while a confirmed
 * exit loads the title scene and skips it.
 */
#include "menus/map/map_options_manager.h"

#include <utility>

#include "engine/audio/audio_clip_field.h"
#include "engine/core/engine.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_manager.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/settings/preferences.h"
#include "engine/core/time/time.h"
#include "engine/render/animator.h"
#include "framework/places/pixel_places.h"
#include "input/buttons/button_input.h"
#include "input/touch/virtual_gamepad.h"
#include "presentation/audio/audio_manager.h"
#include "presentation/ui/loading_display.h"
#include "presentation/ui/ov_ui_btn.h"
#include "presentation/ui/ov_ui_button_keys.h"
#include "presentation/ui/ov_ui_txt.h"
#include "presentation/ui/scrim.h"

namespace game {

namespace {
engine::Preferences& Prefs() { return engine::Engine::Current().Service<engine::Preferences>(); }
}  // namespace

void MapOptionsManager::Fields(engine::FieldSink& f) {
  f.Add("m_mapOptionsAnimator", m_mapOptionsAnimator);
  f.Add("m_defaultSettingsButton", m_defaultSettingsButton);
  f.Add("m_resumeButton", m_resumeButton);
  f.Add("m_settingsButton", m_settingsButton);
  f.Add("m_exitMainMenuButton", m_exitMainMenuButton);
  f.Add("m_exitDesktopButton", m_exitDesktopButton);
  f.Add("m_exitConfirmedButton", m_exitConfirmedButton);
  f.Add("m_exitCanceledButton", m_exitCanceledButton);
  f.Add("m_menuAppearCloseSfx", m_menuAppearCloseSfx);
  f.Add("m_everythingScrim", m_everythingScrim);
  f.Add("m_TouchControlLabel", m_TouchControlLabel);
}

void MapOptionsManager::Show(std::function<void()> closed) {
  m_closedCallback = std::move(closed);
  SetMainMenuVisible(true);
  PlayMenuSound();
  SelectButton(m_resumeButton.Get());
  // The stamp makes Update skip the rest of this frame: opened in frame 120, the menu first reads
  // keys in frame 121.
  m_frameActivated = engine::Time::frameCount();
}

void MapOptionsManager::Bind() {
  // The flag keeps a second call from adding the handlers twice, which would run them twice per
  // click. A button added here needs its line in Unbind too.
  if (m_bound) return;
  m_bound = true;
  const auto bind = [this](const engine::Ref<OvUIBtn>& button, void (MapOptionsManager::*handler)(EventSender, const EventArgs&)) {
    if (OvUIBtn* b = button.Get()) b->GotClicked().Add(*this, handler);
  };
  bind(m_resumeButton, &MapOptionsManager::OnResume);
  bind(m_settingsButton, &MapOptionsManager::OnSettings);
  bind(m_exitMainMenuButton, &MapOptionsManager::OnExitMainMenu);
  bind(m_exitDesktopButton, &MapOptionsManager::OnExitDesktop);
  bind(m_exitConfirmedButton, &MapOptionsManager::OnExitConfirmed);
  bind(m_exitCanceledButton, &MapOptionsManager::OnExitCanceled);
  UpdateTouchControlLabel();
}

void MapOptionsManager::Unbind() {
  if (!m_bound) return;
  m_bound = false;
  const auto unbind = [this](const engine::Ref<OvUIBtn>& button, void (MapOptionsManager::*handler)(EventSender, const EventArgs&)) {
    if (OvUIBtn* b = button.Get()) b->GotClicked().Remove(*this, handler);
  };
  unbind(m_resumeButton, &MapOptionsManager::OnResume);
  unbind(m_settingsButton, &MapOptionsManager::OnSettings);
  unbind(m_exitMainMenuButton, &MapOptionsManager::OnExitMainMenu);
  unbind(m_exitDesktopButton, &MapOptionsManager::OnExitDesktop);
  unbind(m_exitConfirmedButton, &MapOptionsManager::OnExitConfirmed);
  unbind(m_exitCanceledButton, &MapOptionsManager::OnExitCanceled);
}

void MapOptionsManager::Update() {
  // The button that opened the menu must not act on it in the same frame.
  if (engine::Time::frameCount() <= m_frameActivated) return;
  // Cancel steps back one level: from the settings or the confirmation to the main panel, and from
  // there out of the menu. Clicking the resume button keeps keys and pointer on one path, through
  // OnResume to CloseOptions.
  if (ButtonInput::GetButtonDown(ButtonCode::Cancel)) {
    if (mainMenuVisible()) {
      if (OvUIBtn* resume = m_resumeButton.Get()) resume->Click();
    } else if (settingsVisible() || confirmExitVisible()) {
      ReshowMainMenu();
    }
  } else if (ButtonInput::GetButtonDown(ButtonCode::Start) && mainMenuVisible()) {
    // Start closes the menu from the main panel alone; in the other two it does nothing.
    if (OvUIBtn* resume = m_resumeButton.Get()) resume->Click();
  }
}

void MapOptionsManager::SetMainMenuVisible(bool visible) {
  SetBool(_mainMenuParameter, visible);
  for (const engine::Ref<OvUIBtn>* button : {&m_settingsButton, &m_resumeButton, &m_exitMainMenuButton})
    if (OvUIBtn* b = button->Get()) b->SetEnabled(visible);
}

void MapOptionsManager::SetConfirmExitVisible(bool visible) {
  SetBool(_confirmExitParameter, visible);
  for (const engine::Ref<OvUIBtn>* button : {&m_exitConfirmedButton, &m_exitCanceledButton})
    if (OvUIBtn* b = button->Get()) b->SetEnabled(visible);
}

void MapOptionsManager::HandleResumeClicked() {
  PlayMenuSound();
  CloseOptions();
}

void MapOptionsManager::CloseOptions() {
  SetMainMenuVisible(false);
  SetSettingsVisible(false);
  SetConfirmExitVisible(false);
  OvUIButtonKeys::ClearSelection();
  // The panels go off before the callback runs, so the caller finds the menu closed. The callback
  // is kept afterwards, until Show replaces it.
  if (m_closedCallback) m_closedCallback();
}

void MapOptionsManager::HandleSettingsClicked() {
  PlayMenuSound();
  ShowSettings();
}

void MapOptionsManager::ShowSettings() {
  SetMainMenuVisible(false);
  SetSettingsVisible(true);
  SetConfirmExitVisible(false);
  OvUIButtonKeys::Select(m_defaultSettingsButton.Get());
}

void MapOptionsManager::HandleExitMainMenuClicked() {
  PlayMenuSound();
  ConfirmExit();
}

void MapOptionsManager::HandleExitDesktopClicked() {
  PlayMenuSound();
  ConfirmExit();
}

void MapOptionsManager::ConfirmExit() {
  SetMainMenuVisible(false);
  SetSettingsVisible(false);
  SetConfirmExitVisible(true);
  // Cancel gets the selection, so leaving with the keys takes a deliberate move to the other
  // button.
  SelectButton(m_exitCanceledButton.Get());
}

void MapOptionsManager::HandleExitConfirmedClicked() {
  SetMainMenuVisible(false);
  SetSettingsVisible(false);
  SetConfirmExitVisible(false);
  OvUIButtonKeys::ClearSelection();
  // Captures nothing, so the scrim can run it later without relying on this component. Without a
  // scrim it runs at once.
  const auto toTitle = [] {
    if (LoadingDisplay* loading = LoadingDisplay::instance()) loading->Display(true);
    // Nothing is saved: the map writes the slot only at a first visit and at a launch.
    engine::SceneManager::Current().LoadScene(PixelPlaces::TITLE()->sceneIx());
  };
  if (Scrim* scrim = m_everythingScrim.Get()) scrim->SetAlpha(1.0f, 1.0f, toTitle);
  else toTitle();
}

void MapOptionsManager::HandleExitCanceledClicked() {
  SetConfirmExitVisible(false);
  SetMainMenuVisible(true);
  SelectButton(m_resumeButton.Get());
}

void MapOptionsManager::HandleSettingsBackClicked() {
  SetMainMenuVisible(true);
  SetSettingsVisible(false);
  SetConfirmExitVisible(false);
  SelectButton(m_resumeButton.Get());
}

void MapOptionsManager::ReshowMainMenu() {
  PlayMenuSound();
  HandleSettingsBackClicked();
}

void MapOptionsManager::BackFromMapSettings() {
  // A call while the main panel or the confirmation is up changes nothing and plays no sound.
  if (settingsVisible() && !confirmExitVisible()) ReshowMainMenu();
}

void MapOptionsManager::OnToggleVirtualGamepadControlButtonClicked() {
  // An unset key counts as 1, the joystick, so the first toggle stores 0 and the label turns to
  // D-PAD; the next stores 1 and brings ANALOG STICK back. The value is stored before the label is
  // refreshed, because the label reads the preference again.
  const int value = Prefs().GetInt(_controlKey, 1) == 1 ? 0 : 1;
  Prefs().SetInt(_controlKey, value);
  if (VirtualGamepad* pad = VirtualGamepad::instance()) pad->SetUsingJoystickControls(value == 1);
  UpdateTouchControlLabel();
}

void MapOptionsManager::UpdateTouchControlLabel() {
  // The fallback of 1 must match the one in the toggle, or an unset key would show one control and
  // toggle from the other.
  if (OvUITxt* label = m_TouchControlLabel.Get())
    label->SetText(Prefs().GetInt(_controlKey, 1) == 1 ? "ANALOG STICK" : "D-PAD");
}

void MapOptionsManager::DispatchClosed() {
  if (m_closedCallback) m_closedCallback();
}

// With no animator every panel reads as hidden, so Update ignores the keys and BackFromMapSettings
// does nothing.
bool MapOptionsManager::GetBool(const char* name) const {
  engine::Animator* animator = m_mapOptionsAnimator.Get();
  return animator != nullptr && animator->GetBool(name);
}

void MapOptionsManager::SetBool(const char* name, bool value) {
  if (engine::Animator* animator = m_mapOptionsAnimator.Get()) animator->SetBool(name, value);
}

void MapOptionsManager::PlayMenuSound() {
  if (m_menuAppearCloseSfx) AudioManager::PlayOneShot(m_menuAppearCloseSfx);
}

void MapOptionsManager::SelectButton(OvUIBtn* button) { OvUIButtonKeys::Select(button); }

}  // namespace game
