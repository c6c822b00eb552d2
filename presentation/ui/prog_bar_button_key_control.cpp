/*
 * Turns Left and Right presses into steps of a progress bar, using the components that Start
 * looked up. Update does nothing until both are present and the selection is on this object's
 * keys.
 */
#include "presentation/ui/prog_bar_button_key_control.h"

#include "engine/core/scene/scene_object.h"
#include "input/buttons/button_input.h"
#include "presentation/ui/ov_ui_button_keys.h"
#include "presentation/ui/ov_ui_prog_bar.h"

namespace game {

void ProgBarButtonKeyControl::Start() {
  m_buttonKeys = GetComponent<OvUIButtonKeys>();
  m_localProgBar = GetComponent<OvUIProgBar>();
}

void ProgBarButtonKeyControl::Update() {
  OvUIButtonKeys* keys = m_buttonKeys.Get();
  OvUIProgBar* bar = m_localProgBar.Get();
  if (keys == nullptr || bar == nullptr || OvUIButtonKeys::selectedObject() != keys) return;
  // From 0.5, one Left press requests 0.3.
  if (ButtonInput::GetButtonDown(ButtonCode::Left)) bar->SetPctFull(bar->pctFull() - STEP);
  if (ButtonInput::GetButtonDown(ButtonCode::Right)) bar->SetPctFull(bar->pctFull() + STEP);
}

}  // namespace game
