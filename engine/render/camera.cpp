/*
 * Maps points between screen pixels, the camera's viewport and the world, and reports the world
 * box it sees. pixelRect links screen to viewport; orthographic size, aspect and the transform's
 * axes link viewport to world. Enabling and disabling a camera adds it to and removes it from the
 * current RenderWorld, whose list main and allCameras read. Mappings to or from the world test the
 * projection first, so a zero size or aspect gives the camera's position rather than a division by
 * zero.
 */
#include "engine/render/camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/app/screen.h"
#include "engine/core/log/log.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "engine/render/camera_size_source.h"
#include "engine/render/render_world.h"

namespace engine {

void Camera::Fields(FieldSink& f) {
  f.Add("orthographic", m_orthographic);
  f.Add("orthographicSize", m_orthographicSize);
  f.Add("nearClipPlane", m_near);
  f.Add("farClipPlane", m_far);
  f.Add("depth", m_depth);
  f.Add("clearFlags", m_clearFlags);
  f.Add("backgroundColor", m_backgroundColor);
  f.Add("cullingMask", m_cullingMask);
  f.Add("eventMask", m_eventMask);
  f.Add("rect", m_rect);
}

// Fields exposes the flag directly, so a loaded false has not passed through the setter; calling
// it here gives the warning.
void Camera::Awake() {
  if (!m_orthographic) SetOrthographic(false);
}

void Camera::OnEnable() { RenderWorld::Current().Add(*this); }

void Camera::OnDisable() {
  if (RenderWorld* world = RenderWorld::CurrentOrNull()) world->Remove(*this);
}

Ref<Camera> Camera::main() {
  RenderWorld* world = RenderWorld::CurrentOrNull();
  if (world == nullptr) return {};
  for (Camera* c : world->Cameras())
    if (c->Object().CompareTag("MainCamera")) return Ref<Camera>(c);
  return {};
}

std::vector<Camera*> Camera::allCameras() {
  RenderWorld* world = RenderWorld::CurrentOrNull();
  if (world == nullptr) return {};
  std::vector<Camera*> out = world->Cameras();   // creation order
  // The stable sort keeps creation order among equal depths, and sorting a separate vector leaves
  // the world's own list in creation order.
  std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) { return a->depth() < b->depth(); });
  return out;
}

void Camera::SetOrthographic(bool orthographic) {
  m_orthographic = orthographic;
  if (!orthographic && !m_warnedPerspective) {
    m_warnedPerspective = true;
    Log::Warning("camera '" + Object().Name() + "': only orthographic projection is built; drawing orthographically",
                 &Object());
  }
}

float Camera::orthographicSize() const {
  if (const CameraSizeSource* source = Object().GetComponent<CameraSizeSource>()) {
    const float size = source->CameraOrthographicSize();
    // A NaN from the source fails this comparison too and falls back to the camera's own size.
    if (size > 0.0f) return size;
  }
  return m_orthographicSize;
}

float Camera::aspect() const {
  if (m_aspectSet) return m_aspect;
  const int h = pixelHeight();
  // A viewport with no height gives 0, which HasValidProjection then rejects.
  return h > 0 ? float(pixelWidth()) / float(h) : 0.0f;
}

// Clamps the edges, not the width: x 0.5 with width 0.75 ends at 1.0, so the result covers the
// right half of the screen. A rectangle wholly outside the screen collapses to zero size.
Rect Camera::pixelRect() const {
  const float w = float(Screen::width()), h = float(Screen::height());
  const float x0 = std::clamp(m_rect.x, 0.0f, 1.0f), y0 = std::clamp(m_rect.y, 0.0f, 1.0f);
  const float x1 = std::clamp(m_rect.x + m_rect.z, 0.0f, 1.0f), y1 = std::clamp(m_rect.y + m_rect.w, 0.0f, 1.0f);
  return Rect(x0 * w, y0 * h, std::max(0.0f, x1 - x0) * w, std::max(0.0f, y1 - y0) * h);
}

int Camera::pixelWidth() const { return int(std::lround(pixelRect().width)); }
int Camera::pixelHeight() const { return int(std::lround(pixelRect().height)); }

bool Camera::HasValidProjection() const {
  const float s = orthographicSize(), a = aspect();
  return std::isfinite(s) && std::isfinite(a) && s > 0.0f && a > 0.0f;
}

bool Camera::CheckProjection() const {
  if (HasValidProjection()) return true;
  if (!m_warnedProjection) {
    m_warnedProjection = true;
    Log::Warning("camera '" + Object().Name() + "': orthographic size " + std::to_string(orthographicSize()) +
                     " and aspect " + std::to_string(aspect()) +
                     " do not make a view; it draws nothing and converts every point to its position",
                 &Object());
  }
  return false;
}

Vec3 Camera::ViewportToWorldPoint(Vec3 p) const {
  const Transform& t = Object().GetTransform();
  const Vec3 c = t.Position();
  if (!CheckProjection()) return c;
  const float s = orthographicSize(), a = aspect();
  // Viewport 0..1 becomes -1..1 around the centre. With size 5 and aspect 2, x = 0.75 gives 0.5 *
  // 5 * 2 = 5 units along the right axis.
  return c + t.Right() * ((2.0f * p.x - 1.0f) * s * a) + t.Up() * ((2.0f * p.y - 1.0f) * s) + t.Forward() * p.z;
}

Vec3 Camera::WorldToViewportPoint(Vec3 p) const {
  const Transform& t = Object().GetTransform();
  const Vec3 c = t.Position();
  if (!CheckProjection()) return c;
  const float s = orthographicSize(), a = aspect();
  const Vec3 d = p - c;
  // The inverse of ViewportToWorldPoint; projecting with dot products relies on the transform's
  // axes being unit length and perpendicular.
  return {(Dot(d, t.Right()) / (s * a) + 1.0f) * 0.5f, (Dot(d, t.Up()) / s + 1.0f) * 0.5f, Dot(d, t.Forward())};
}

Vec3 Camera::ScreenToViewportPoint(Vec3 p) const {
  const Rect r = pixelRect();
  return {r.width > 0.0f ? (p.x - r.x) / r.width : 0.0f, r.height > 0.0f ? (p.y - r.y) / r.height : 0.0f, p.z};
}

Vec3 Camera::ViewportToScreenPoint(Vec3 p) const {
  const Rect r = pixelRect();
  return {r.x + p.x * r.width, r.y + p.y * r.height, p.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 p) const { return ViewportToWorldPoint(ScreenToViewportPoint(p)); }

Vec3 Camera::WorldToScreenPoint(Vec3 p) const {
  // Tested before converting, because WorldToViewportPoint would return a world position here and
  // ViewportToScreenPoint would then scale it as if it were a viewport point.
  if (!HasValidProjection()) {
    CheckProjection();
    return Object().GetTransform().Position();
  }
  return ViewportToScreenPoint(WorldToViewportPoint(p));
}

CameraRay Camera::ScreenPointToRay(Vec3 screen) const {
  // The near distance goes in as z, which the conversion turns into an offset along the forward
  // axis. The view is orthographic, so the direction does not depend on the point.
  return {ScreenToWorldPoint(Vec3{screen.x, screen.y, m_near}), Object().GetTransform().Forward()};
}

CameraRay Camera::ViewportPointToRay(Vec3 viewport) const {
  return {ViewportToWorldPoint(Vec3{viewport.x, viewport.y, m_near}), Object().GetTransform().Forward()};
}

void Camera::ViewBox(float& xMin, float& yMin, float& xMax, float& yMax) const {
  const Transform& t = Object().GetTransform();
  const Vec3 c = t.Position();
  const float s = orthographicSize(), a = aspect();
  const Vec3 r = t.Right() * (s * a), u = t.Up() * s;
  // Summing the absolute parts of both half axes gives the box around a rolled view. With half
  // extents 8 and 5 rolled by 90 degrees, ex becomes 5 and ey 8.
  const float ex = std::fabs(r.x) + std::fabs(u.x), ey = std::fabs(r.y) + std::fabs(u.y);
  xMin = c.x - ex;
  xMax = c.x + ex;
  yMin = c.y - ey;
  yMax = c.y + ey;
}

}  // namespace engine
