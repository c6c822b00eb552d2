/*
 * Places an object by converting its position to viewport coordinates, overwriting the anchored
 * axes and converting back, then adding an offset. Start and later enables trigger this only when
 * the reposition flag is set; callers can also do it directly. Each run records the offset it
 * added, and the next run depends on that record.
 */
#include "presentation/ui/viewport_anchor_placement.h"

#include "engine/core/log/log.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/reflect/ref_field_kinds.h"
#include "engine/core/scene/scene_object.h"

namespace game {

void ViewportAnchorPlacement::Fields(engine::FieldSink& f) {
  f.Add("m_repositionOnStart", m_repositionOnStart);
  f.Add("m_camera", m_camera);
  f.Add("m_offset", m_offset);
  f.Add("m_localOffset", m_localOffset);
  f.Add("m_verticalAnchor", m_verticalAnchor);
  f.Add("m_horizontalAnchor", m_horizontalAnchor);
}

void ViewportAnchorPlacement::Start() {
  if (m_repositionOnStart) Reposition();
}

void ViewportAnchorPlacement::OnEnable() {
  // The first enable comes before the first frame, which repositions by itself.
  if (m_repositionOnStart && IsStarted()) Reposition();
}

engine::Camera* ViewportAnchorPlacement::layoutCamera() {
  if (!m_camera) m_camera = Object().GetComponentInParent<engine::Camera>();
  if (!m_camera) m_camera = engine::Camera::main();
  return m_camera.Get();
}

void ViewportAnchorPlacement::Reposition(engine::Camera* camera) {
  if (camera == nullptr) {
    engine::Log::Warning(Object().Name() + ": no camera to anchor to; left where it is", &Object());
    return;
  }
  engine::Transform& t = GetTransform();
  // With both anchors NONE and a world offset of x = 1, an object at 5 goes to 6; the next call
  // returns it to 5 first and ends at 6, not 7.
  if (m_hasApplied) {
    if (m_appliedLocal) t.SetLocalPosition(t.LocalPosition() - m_appliedOffset);
    else t.SetPosition(t.Position() - m_appliedOffset);
  }
  // NONE keeps the axis as converted, and z is not overwritten on either path.
  engine::Vec3 p = camera->WorldToViewportPoint(t.Position());
  switch (m_verticalAnchor) {
    case VerticalAnchor::TOP: p.y = 1.0f; break;
    case VerticalAnchor::BOTTOM: p.y = 0.0f; break;
    case VerticalAnchor::MIDDLE: p.y = 0.5f; break;
    case VerticalAnchor::NONE: break;
  }
  switch (m_horizontalAnchor) {
    case HorizontalAnchor::LEFT: p.x = 0.0f; break;
    case HorizontalAnchor::RIGHT: p.x = 1.0f; break;
    case HorizontalAnchor::CENTER: p.x = 0.5f; break;
    case HorizontalAnchor::NONE: break;
  }
  const engine::Vec3 w = camera->ViewportToWorldPoint(p);
  if (!m_localOffset) {
    t.SetPosition(w + m_offset);
  } else {
    t.SetPosition(w);
    t.SetLocalPosition(t.LocalPosition() + m_offset);
  }
  m_hasApplied = true;
  // Kept apart from the public fields, which may change before the next call has to undo this
  // offset.
  m_appliedLocal = m_localOffset;
  m_appliedOffset = m_offset;
}

}  // namespace game
