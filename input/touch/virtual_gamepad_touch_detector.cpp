/*
 * Polls the held pointer and the touches each frame, casts them against this control's own
 * collider, and reports only changes. Several fingers on one control make a single press that
 * lasts until the last one leaves, and a finger that slides onto the control presses it as well.
 */
#include "input/touch/virtual_gamepad_touch_detector.h"

#include "engine/core/reflect/field_sink.h"
#include "engine/core/reflect/ref_field_kinds.h"
#include "engine/core/scene/messages.h"
#include "engine/core/scene/scene_object.h"
#include "engine/physics/physics.h"
#include "engine/ui/pointer_receivers.h"
#include "input/touch/touch_screen.h"

namespace game {

void VirtualGamepadTouchDetector::Fields(engine::FieldSink& f) {
  f.Add("m_touchCamera", m_touchCamera);
  f.Add("m_onStartTouchDelegate", m_onStartTouchDelegate);
  f.Add("m_onStopTouchDelegate", m_onStopTouchDelegate);
}

void VirtualGamepadTouchDetector::Awake() { m_cachedCollider = GetComponent<engine::Collider>(); }

bool VirtualGamepadTouchDetector::Hits(engine::Vec3 screen) const {
  const engine::Camera* camera = m_touchCamera.Get();
  const engine::Collider* collider = m_cachedCollider.Get();
  // A control without a camera or collider counts as untouched.
  if (camera == nullptr || collider == nullptr) return false;
  const engine::CameraRay ray = camera->ScreenPointToRay(screen);
  engine::RaycastHit hit;
  // Tests this one collider alone, so another control in front does not block the touch.
  return engine::Physics::Raycast(*collider, ray.origin, ray.direction, hit);
}

void VirtualGamepadTouchDetector::Update() {
  bool touched = TouchScreen::PointerHeld() && Hits(TouchScreen::PointerPosition());
  if (!touched) {
    for (const engine::Touch& t : TouchScreen::Touches()) {
      if (Hits(engine::Vec3(t.position))) {
        touched = true;
        break;
      }
    }
  }
  // Handlers run once per press and once per release, not on each held frame.
  if (touched == m_touchedLastFrame) return;
  m_touchedLastFrame = touched;
  if (touched)
    m_onStartTouchDelegate.Execute();
  else
    m_onStopTouchDelegate.Execute();
  engine::SendToComponents<engine::ui::PressReceiver>(Object(),
                                                      [touched](engine::ui::PressReceiver& r) { r.OnPress(touched); });
}

}  // namespace game
