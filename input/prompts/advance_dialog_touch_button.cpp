/*
 * Turns repeated touch callbacks into a held Action on VirtualGamepad, with Update finding the
 * moment of release.
 */
#include "input/prompts/advance_dialog_touch_button.h"

#include "input/touch/virtual_gamepad.h"

namespace game {

void AdvanceDialogTouchButton::OnButtonTouched() {
  VirtualGamepad* gamepad = VirtualGamepad::instance();
  if (gamepad == nullptr) return;
  m_touchedThisFrame = true;
  m_released = false;
  gamepad->OnActionPressed();
}

void AdvanceDialogTouchButton::Update() {
  VirtualGamepad* gamepad = VirtualGamepad::instance();
  // m_released starts false, so the first untouched Update sends a release even without a press.
  if (!m_touchedThisFrame && !m_released && gamepad != nullptr) {
    gamepad->OnActionReleased();
    m_released = true;
  }
  m_touchedThisFrame = false;
}

}  // namespace game
