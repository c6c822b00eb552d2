/*
 * Detects clicks by polling: each frame's Step looks for a fresh press, converts the pointer to
 * world space through the camera and asks the subclass's IsInButton whether it hit. Hits and
 * programmatic clicks both end in DispatchClick. The facade part supplies the camera and forwards
 * changes to the back-end.
 */
#include "presentation/ui/ov_base_wii_btn.h"

#include "engine/core/reflect/field_sink.h"
#include "engine/core/reflect/ref_field_kinds.h"
#include "engine/core/scene/scene_object.h"
#include "engine/device/input.h"
#include "framework/utils/framework_errors.h"

namespace game {

BaseWiiBtn::BaseWiiBtn(engine::Transform& transform, engine::Camera* camera)
    : StoredBtn(transform), m_camera(camera) {}

engine::Camera* BaseWiiBtn::camera() {
  // While no camera is found the search runs again on the next call, so one added later is still
  // picked up.
  if (!m_camera) m_camera = m_transform->Object().GetComponentInParent<engine::Camera>();
  return m_camera.Get();
}

void BaseWiiBtn::SetCamera(engine::Camera* camera) {
  if (camera != nullptr) m_camera = camera;
}

engine::Vec2 BaseWiiBtn::Centre(engine::Vec2 offset) const {
  const engine::Vec3 p = m_transform->Position();
  return {p.x + offset.x, p.y + offset.y};
}

void BaseWiiBtn::Step() {
  if (!engine::Input::GetMouseButtonDown(0)) return;   // only the frame the press went down: no repeats
  engine::Camera* cam = camera();
  if (cam == nullptr || !cam->enabled()) return;
  const engine::Vec3 mouse = engine::Input::mousePosition();
  const engine::Vec3 p = cam->ScreenToWorldPoint({mouse.x, mouse.y, 0.0f});
  // Only x and y are compared, so the button's depth plays no part in the hit test.
  if (IsInButton({p.x, p.y})) DispatchClick();
}

void BaseWiiBtn::DispatchClick() {
  // Checked once for both events: a Clicked handler that disables the control does not stop the
  // GotClicked that follows.
  if (!m_controlEnabled) return;
  m_clicked.Invoke();
  m_gotClicked.Invoke(SenderOf(*this), EventArgs::Empty());
}

void BaseWiiBtn::Hide(bool) { throw NotImplementedError("Hide is not implemented for touch-screen buttons"); }
void BaseWiiBtn::Unclip() { throw NotImplementedError("Unclip is not implemented for touch-screen buttons"); }
void BaseWiiBtn::SetSize(float, float) { throw NotImplementedError("SetSize is not implemented for touch-screen buttons"); }
void BaseWiiBtn::Init() { throw NotImplementedError("Init is not implemented for touch-screen buttons"); }

void OvBaseWiiBtn::Fields(engine::FieldSink& f) { f.Add("m_camera", m_camera); }

engine::Camera* OvBaseWiiBtn::CameraForBackend() {
  if (!m_camera) m_camera = Object().GetComponentInParent<engine::Camera>();
  return m_camera.Get();
}

void OvBaseWiiBtn::SetCamera(engine::Camera* camera) {
  m_camera = camera;
  baseWiiBtn().SetCamera(camera);
}

}  // namespace game
