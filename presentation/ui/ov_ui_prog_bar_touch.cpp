/*
 * Turns a held mouse button or a touch into a bar value. Each frame Update casts every pointer
 * position through the camera onto the bar's box collider, and ApplyHit turns the x of a hit into
 * a fraction of the collider's width. Awake gathers the components this needs, and the later steps
 * check them again in case one has gone.
 */
#include "presentation/ui/ov_ui_prog_bar_touch.h"

#include <algorithm>
#include <cmath>

#include "engine/core/reflect/field_sink.h"
#include "engine/core/reflect/ref_field_kinds.h"
#include "engine/core/scene/scene_object.h"
#include "engine/device/input.h"
#include "engine/device/touch.h"
#include "engine/physics/physics_types.h"
#include "presentation/ui/ov_ui_button_keys.h"

namespace game {

void OvUIProgBarTouch::Fields(engine::FieldSink& f) { f.Add("m_touchCamera", m_touchCamera); }

void OvUIProgBarTouch::Awake() {
  m_cachedProgBar = GetComponent<OvUIProgBar>();
  m_cachedBoxCollider = GetComponent<engine::BoxCollider>();
  if (!m_touchCamera) m_touchCamera = Object().GetComponentInParent<engine::Camera>();
  if (!m_touchCamera || !m_cachedProgBar || !m_cachedBoxCollider) {
    engine::Destroy(this);
    return;
  }
  m_buttonKeys = GetComponent<OvUIButtonKeys>();
}

void OvUIProgBarTouch::Update() {
  if (engine::Input::GetMouseButton(0)) TryScreenPoint(engine::Input::mousePosition());
  // Pointers are applied in turn, so with several on the bar the last hit sets the value.
  for (int i = 0; i < engine::Input::touchCount(); ++i) {
    const engine::Vec2 p = engine::Input::GetTouch(i).position;
    TryScreenPoint(engine::Vec3{p.x, p.y, 0.0f});
  }
}

void OvUIProgBarTouch::TryScreenPoint(engine::Vec3 screen) {
  engine::Camera* camera = m_touchCamera.Get();
  engine::BoxCollider* box = m_cachedBoxCollider.Get();
  if (camera == nullptr || box == nullptr) return;
  const engine::CameraRay ray = camera->ScreenPointToRay(screen);
  engine::RaycastHit hit;
  if (box->Raycast(ray.origin, ray.direction, hit)) ApplyHit(hit.point);
}

void OvUIProgBarTouch::ApplyHit(engine::Vec3 point) {
  engine::BoxCollider* box = m_cachedBoxCollider.Get();
  OvUIProgBar* bar = m_cachedProgBar.Get();
  if (box == nullptr || bar == nullptr) return;
  const engine::Bounds b = box->GetBounds();
  const float minX = b.center.x - b.extents.x;
  const float width = 2.0f * b.extents.x;
  // Written as a negation so that a NaN width is rejected too.
  if (!(width > 0.0f)) return;   // a collider without width would give no number
  // With minX 2 and width 10, a hit at x 6.5 gives 2.25, which rounds to 2 and sets the bar to
  // 0.4.
  const float v = 5.0f * (point.x - minX) / width;
  bar->SetPctFull(std::clamp(std::nearbyint(v) / 5.0f, 0.0f, 1.0f));   // halves go to the even fifth
  // This also stamps the frame, so buttons that update later in it take no key input.
  if (OvUIButtonKeys* keys = m_buttonKeys.Get()) OvUIButtonKeys::SetSelectedObject(keys);
}

}  // namespace game
