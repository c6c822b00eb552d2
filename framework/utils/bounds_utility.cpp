/*
 * Answers flat overlap questions by comparing the min and max corners of boxes, and derives the
 * box an orthographic camera covers from its position, size, aspect and clip planes. The functions
 * keep no state.
 */
#include "framework/utils/bounds_utility.h"

#include <string>

#include "engine/core/log/log.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/time/time.h"
#include "engine/render/camera.h"
#include "engine/sprite/sprite_camera.h"

namespace game {

bool BoundsUtility::Contains2D(const engine::Bounds& bounds, float x, float y) {
  const engine::Vec3 min = bounds.Min(), max = bounds.Max();
  return min.x <= x && x <= max.x && min.y <= y && y <= max.y;
}

bool BoundsUtility::Intersect2D(const engine::Bounds& a, const engine::Bounds& b) {
  const engine::Vec3 aMin = a.Min(), aMax = a.Max(), bMin = b.Min(), bMax = b.Max();
  // The boxes meet when their ranges overlap on both axes: x ranges 0..2 and 2..5 pass, since 0 <=
  // 5 and 2 >= 2.
  return aMin.x <= bMax.x && aMax.x >= bMin.x && aMin.y <= bMax.y && aMax.y >= bMin.y;
}

engine::Vec2 BoundsUtility::ClampInsideBounds(const engine::Bounds& bounds, float x, float y) {
  const engine::Vec3 min = bounds.Min(), max = bounds.Max();
  if (x < min.x) x = min.x;
  if (x > max.x) x = max.x;
  if (y < min.y) y = min.y;
  if (y > max.y) y = max.y;
  return {x, y};
}

engine::Bounds BoundsUtility::OrthoCameraBounds(const engine::Camera& camera) {
  if (!camera.orthographic()) {
    engine::Log::Warning(std::to_string(engine::Time::frameCount()) +
                         " OrthoCameraBounds(Camera) only works for orthographic cameras!");
    return engine::Bounds{};
  }
  const engine::SpriteCamera* sprite = camera.Object().GetComponent<engine::SpriteCamera>();
  // h is half the visible height: h = 5 with aspect 2 gives w = 10, a box 20 wide and 10 high.
  const float h = sprite != nullptr ? sprite->orthographicSize() : camera.orthographicSize();
  const float w = h * camera.aspect();
  const engine::Vec3 p = camera.GetTransform().Position();
  // The camera's rotation is not read, so the box fits a camera that looks along +z without roll.
  return engine::Bounds::FromMinMax({p.x - w, p.y - h, p.z + camera.nearClipPlane()},
                                    {p.x + w, p.y + h, p.z + camera.farClipPlane()});
}

}  // namespace game
