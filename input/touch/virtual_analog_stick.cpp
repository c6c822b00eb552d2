/*
 * A floating thumb stick for the left half of the screen: a new touch there moves the centre under
 * the finger, and the knob then follows that finger within m_radius. Update keeps the drag in
 * m_dragging and fingerId and expresses it as the knob's position. The axes are worked out from
 * knob minus centre, so they reflect the last Update.
 */
#include "input/touch/virtual_analog_stick.h"

#include <optional>
#include <vector>

#include "engine/core/app/screen.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/reflect/ref_field_kinds.h"
#include "engine/core/scene/scene_object.h"
#include "engine/physics/physics.h"
#include "input/touch/touch_screen.h"

namespace game {

namespace {
// Offsets up to this length count as centred, which also keeps the axes from dividing by zero.
constexpr float CENTRED = 0.00001f;
}

void VirtualAnalogStick::Fields(engine::FieldSink& f) {
  f.Add("m_radius", m_radius);
  f.Add("m_camera", m_camera);
  f.Add("m_buttonCollider", m_buttonCollider);
  f.Add("m_buttonLayer", m_buttonLayer);
  f.Add("background", background);
  f.Add("knob", knob);
  f.Add("fingerId", fingerId);
}

void VirtualAnalogStick::Update() {
  const engine::Camera* camera = m_camera.Get();
  engine::Transform& centre = GetTransform();
  if (!m_dragging && camera != nullptr) {
    for (const engine::Touch& t : TouchScreen::Touches()) {
      // Only a touch that begins here takes the stick; a finger sliding in from the right does
      // not. The half is an integer division: at width 1281 the limit is 640, so x = 639 counts
      // and x = 640 does not.
      if (t.phase != engine::TouchPhase::Began || !(t.position.x < float(engine::Screen::width() / 2))) continue;
      const engine::Vec3 world = camera->ScreenToWorldPoint(engine::Vec3(t.position, 0.0f));
      centre.SetPosition({world.x, world.y, centre.Position().z});
      fingerId = t.fingerId;
      m_dragging = true;
      break;
    }
  }
  std::optional<engine::Touch> touch;
  if (m_dragging) {
    // A finger the device no longer lists has gone without ending (focus loss, a system gesture): the
    // thumb is off the stick, so the drag ends rather than reading the finger as a touch at the corner.
    touch = TouchScreen::FindTouch(fingerId);
    if (!touch || touch->phase == engine::TouchPhase::Ended || touch->phase == engine::TouchPhase::Canceled)
      m_dragging = false;
  }
  // The order of the tests matters: m_dragging guarantees that touch holds a value, and
  // HitsAnotherControl uses the camera unchecked. This also runs in the frame the drag began, so a
  // touch that starts on another control ends the drag at once.
  if (m_dragging && (camera == nullptr || HitsAnotherControl(engine::Vec3(touch->position, 0.0f)))) m_dragging = false;
  engine::BoxCollider* knobCollider = m_buttonCollider.Get();
  if (m_dragging) {
    Show(true);
    if (knobCollider != nullptr) {
      // The knob stays in the stick's plane, so the axes measure only the thumb's offset across the screen.
      const engine::Vec3 world = camera->ScreenToWorldPoint(engine::Vec3(touch->position, 0.0f));
      const engine::Vec3 c = centre.Position();
      engine::Vec3 k{world.x, world.y, c.z};
      const engine::Vec3 d = k - c;
      // With radius 2 and an offset of (3, 4, 0), length 5, the knob lands at (1.2, 1.6, 0) from
      // the centre.
      if (d.Length() > m_radius) k = c + d.Normalized() * m_radius;
      knobCollider->GetTransform().SetPosition(k);
    }
  } else {
    Show(false);
    // Back at the centre the offset is zero, so both axes read 0 once the drag is over.
    if (knobCollider != nullptr) knobCollider->GetTransform().SetPosition(centre.Position());
  }
}

// Needs a set camera. The ray tests only layers in the camera's culling mask, and the knob's own
// collider does not count.
bool VirtualAnalogStick::HitsAnotherControl(engine::Vec3 screen) const {
  const engine::Camera* camera = m_camera.Get();
  const engine::CameraRay ray = camera->ScreenPointToRay(screen);
  std::vector<engine::RaycastHit> hits;
  engine::Physics::RaycastAll(ray.origin, ray.direction, hits, engine::UNLIMITED_DISTANCE, camera->cullingMask());
  for (const engine::RaycastHit& h : hits)
    if (h.collider != m_buttonCollider.Get()) return true;
  return false;
}

void VirtualAnalogStick::Show(bool visible) {
  if (engine::SceneObject* o = background.Get()) o->SetActive(visible);
  if (engine::SceneObject* o = knob.Get()) o->SetActive(visible);
}

engine::Vec3 VirtualAnalogStick::KnobOffset() const {
  const engine::BoxCollider* knobCollider = m_buttonCollider.Get();
  if (knobCollider == nullptr) return {};
  return knobCollider->GetTransform().Position() - GetTransform().Position();
}

// Gives direction only, not how far the knob is pushed: an offset of (3, 4, 0) gives 0.6 here and
// 0.8 on the vertical axis, and (0.3, 0.4, 0) gives the same.
float VirtualAnalogStick::GetHorizontalAxis() const {
  const engine::Vec3 d = KnobOffset();
  const float length = d.Length();
  return length <= CENTRED ? 0.0f : d.x / length;
}

float VirtualAnalogStick::GetVerticalAxis() const {
  const engine::Vec3 d = KnobOffset();
  const float length = d.Length();
  return length <= CENTRED ? 0.0f : d.y / length;
}

// Leaves the knob where it is; the next Update hides and centres it unless a new touch begins. A
// finger still held down cannot resume the drag, since its Began phase is past.
void VirtualAnalogStick::Reset() {
  fingerId = -1;
  m_dragging = false;
}

}  // namespace game
