/*
 * Widens an orthographic camera for narrow screens and maps points between it and a world camera.
 * The conversions go through viewport coordinates, which both cameras share, and use the camera's
 * current size, so results differ before and after BecomeUICamera has widened it. Without a camera
 * on the object they return zero vectors.
 */
#include "presentation/ui/gui_camera.h"

#include "engine/core/log/log.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/messages.h"
#include "engine/core/scene/scene_object.h"
#include "engine/render/camera.h"

namespace game {

void GUICamera::Fields(engine::FieldSink& f) {
  f.Add("m_becomeUICameraOnAwake", m_becomeUICameraOnAwake);
  f.Add("m_referenceAspect", m_referenceAspect);
  f.Add("m_adjustUIWidth", m_adjustUIWidth);
}

void GUICamera::Awake() {
  if (m_becomeUICameraOnAwake) BecomeUICamera();
}

engine::Camera* GUICamera::camera() const { return GetComponent<engine::Camera>(); }

void GUICamera::BecomeUICamera() {
  engine::Camera* cam = camera();
  if (cam == nullptr) {
    engine::Log::Warning(Name() + ": GUICamera needs a camera on its object; nothing adjusted", &Object());
    return;
  }
  if (!m_configuredSize) m_configuredSize = cam->orthographicSize();
  const float aspect = cam->aspect();
  // Scaling starts from the recorded size, so repeated calls do not compound. With size 10,
  // reference 1.5 and aspect 1.2 the size becomes 12.5, and the width 2 * 12.5 * 1.2 = 30 equals
  // the authored 2 * 10 * 1.5.
  if (m_adjustUIWidth && aspect > 0.0f && aspect < m_referenceAspect)
    cam->SetOrthographicSize(*m_configuredSize * (m_referenceAspect / aspect));
  engine::SendToComponents<BecomeUICameraReceiver>(Object(), [cam](BecomeUICameraReceiver& r) { r.OnBecomeUICamera(*cam); });
}

engine::Vec2 GUICamera::screenDimsWorldUnits() const {
  const engine::Camera* cam = camera();
  if (cam == nullptr) return {};
  const float size = cam->orthographicSize();
  return {2.0f * size * cam->aspect(), 2.0f * size};
}

engine::Vec3 GUICamera::ViewportToGUI(engine::Vec2 vpPos, float guiDepth) const {
  const engine::Camera* cam = camera();
  return cam != nullptr ? cam->ViewportToWorldPoint({vpPos.x, vpPos.y, guiDepth}) : engine::Vec3{};
}

engine::Vec3 GUICamera::TranslateToGUI(engine::Vec3 pos, const engine::Camera& worldCam, float guiDepth) const {
  const engine::Vec3 vp = worldCam.WorldToViewportPoint(pos);
  // Only the screen position carries over; the depth seen by the world camera is dropped for
  // `guiDepth`.
  return ViewportToGUI({vp.x, vp.y}, guiDepth);
}

engine::Vec3 GUICamera::TranslateToWorld(engine::Vec3 pos, const engine::Camera& worldCam, float worldDepth) const {
  const engine::Camera* cam = camera();
  if (cam == nullptr) return {};
  const engine::Vec3 vp = cam->WorldToViewportPoint(pos);
  return worldCam.ViewportToWorldPoint({vp.x, vp.y, worldDepth});
}

}  // namespace game
