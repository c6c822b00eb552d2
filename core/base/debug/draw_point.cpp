/*
 * Does nothing while debug drawing is off; otherwise draws two lines of length 0.2 crossing at the
 * point, both at its own z, so the cross faces along z.
 */
#include "core/base/debug/draw_point.h"

#include "engine/core/math/color.h"
#include "engine/render/debug_draw.h"

namespace game {

void DrawPoint(engine::Vec3 position, float seconds) {
  if (!engine::DebugDraw::Enabled()) return;
  constexpr float ARM = 0.1f;
  const engine::Color red = engine::Color::Red();
  engine::DebugDraw::Line(position - engine::Vec3{ARM, 0.0f, 0.0f}, position + engine::Vec3{ARM, 0.0f, 0.0f}, red, seconds);
  engine::DebugDraw::Line(position - engine::Vec3{0.0f, ARM, 0.0f}, position + engine::Vec3{0.0f, ARM, 0.0f}, red, seconds);
}

}  // namespace game
