/*
 * Shows the stored opacity on the settings bar at start, then polls the bar and passes large
 * enough moves to the preferences and the live gamepad.
 */
#include "input/touch/virtual_controller_opacity_bar.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/settings/preferences.h"
#include "input/touch/virtual_gamepad.h"

namespace game {

namespace {
constexpr float STEP = 0.1f;
constexpr float DEFAULT_OPACITY = 0.5f;
engine::Preferences& Prefs() { return engine::Engine::Current().Service<engine::Preferences>(); }
}  // namespace

void VirtualControllerOpacityBar::Awake() { m_opacityBar = GetComponent<OvUIProgBar>(); }

void VirtualControllerOpacityBar::Start() {
  if (OvUIProgBar* bar = m_opacityBar.Get()) bar->SetPctFull(Prefs().GetFloat(GAMEPAD_OPACITY_KEY, DEFAULT_OPACITY));
}

void VirtualControllerOpacityBar::Update() {
  OvUIProgBar* bar = m_opacityBar.Get();
  if (bar == nullptr) return;
  const float fill = bar->pctFull();
  // The distance is taken from the stored value, not from last frame's fill, so slow drags add up:
  // from 0.5, a fill of 0.55 waits and 0.62 is stored.
  if (!(std::fabs(fill - Prefs().GetFloat(GAMEPAD_OPACITY_KEY, DEFAULT_OPACITY)) > STEP)) return;
  Prefs().SetFloat(GAMEPAD_OPACITY_KEY, fill);
  if (VirtualGamepad* gamepad = VirtualGamepad::instance()) gamepad->SetGamepadOpacityPercent(fill);
}

}  // namespace game
