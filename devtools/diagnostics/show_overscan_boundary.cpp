/*
 * Takes two opposite viewport corners to world space, shrinks the half extents about their
 * midpoint and joins the four resulting corners with debug lines at z 0. Nothing is drawn unless
 * debug drawing is on and this object also carries an orthographic camera.
 */
#include "devtools/diagnostics/show_overscan_boundary.h"

#include "engine/core/math/color.h"
#include "engine/render/camera.h"
#include "engine/core/scene/scene_object.h"
#include "engine/render/debug_draw.h"

namespace game {

void ShowOverscanBoundary::LateUpdate() {
  if (!engine::DebugDraw::Enabled()) return;
  const engine::Camera* camera = GetComponent<engine::Camera>();
  if (camera == nullptr || !camera->orthographic()) return;
  const engine::Vec3 low = camera->ViewportToWorldPoint({0.0f, 0.0f, 0.0f});
  const engine::Vec3 high = camera->ViewportToWorldPoint({1.0f, 1.0f, 0.0f});
  const float cx = (low.x + high.x) * 0.5f;
  const float cy = (low.y + high.y) * 0.5f;
  // Scaling the half width keeps the centre fixed: a view from x 2 to 22 has its centre at 12 and
  // hx 8.5, so the outline runs from 3.5 to 20.5.
  const float hx = (high.x - low.x) * 0.5f * SAFE_SCALE;
  const float hy = (high.y - low.y) * 0.5f * SAFE_SCALE;
  const engine::Color yellow{1.0f, 0.92156863f, 0.015686275f, 1.0f};
  const engine::Vec3 a{cx - hx, cy - hy, 0.0f}, b{cx + hx, cy - hy, 0.0f}, c{cx + hx, cy + hy, 0.0f}, d{cx - hx, cy + hy, 0.0f};
  engine::DebugDraw::Line(a, b, yellow);
  engine::DebugDraw::Line(b, c, yellow);
  engine::DebugDraw::Line(c, d, yellow);
  engine::DebugDraw::Line(d, a, yellow);
}

}  // namespace game
