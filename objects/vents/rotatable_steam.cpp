/*
 * Grows, drains and cuts a box-shaped column along whichever world axis is nearest its direction.
 * ResetBounds lays a box of zero length at the origin of the steam, then Resize moves one end per
 * step: the far end while running, the near end once switched off, so the remaining steam drifts
 * away. Near and far depend on the axis, so the work is done on one coordinate and turned back
 * into a minimum and maximum at the end. ClampFarBounds can then shorten the result from outside.
 */
#include "objects/vents/rotatable_steam.h"

#include <algorithm>
#include <cmath>

#include "core/base/game_time.h"
#include "engine/core/scene/transform.h"
#include "engine/physics/physics.h"

namespace game {

namespace {

/// A direction of length below 0.00001 counts as none.
engine::Vec2 NormalizedOrZero(engine::Vec2 v) {
  // Guards the division: a zero vector would otherwise give NaN components.
  const float length = v.Length();
  return length < 0.00001f ? engine::Vec2{} : v / length;
}

engine::Vec3 ToVec3(engine::Vec2 v, float z = 0.0f) { return {v.x, v.y, z}; }

}  // namespace

RotatableSteam::Direction RotatableSteam::DetermineAxisDirection(engine::Vec2 direction) {
  // For example (0.8, -0.6) is Right and (0.5, -0.5) is Down, since equal sizes fail the strict
  // comparison.
  if (std::fabs(direction.x) > std::fabs(direction.y)) return direction.x >= 0.0f ? Direction::Right : Direction::Left;
  return direction.y < 0.0f ? Direction::Down : Direction::Up;
}

engine::Vec2 RotatableSteam::axisVector() const {
  switch (axisDirection()) {
    case Direction::Left: return {-1.0f, 0.0f};
    case Direction::Right: return {1.0f, 0.0f};
    case Direction::Up: return {0.0f, 1.0f};
    case Direction::Down: return {0.0f, -1.0f};
  }
  return {0.0f, 1.0f};
}

void RotatableSteam::ResetBounds() {
  const engine::Vec3 p = GetTransform().Position();
  const bool horizontal = axisDirection() == Direction::Left || axisDirection() == Direction::Right;
  // Zero size along the axis, 2 units across it: the length comes only from later Resize calls.
  m_bounds = engine::Bounds(p, horizontal ? engine::Vec3{0.0f, 2.0f, 1.0f} : engine::Vec3{2.0f, 0.0f, 1.0f});
  const engine::Vec2 dir = NormalizedOrZero(m_direction);
  engine::RaycastHit hit;
  // Looks up to 1 unit backwards for a surface to start from. The 0.0001 offset keeps the start
  // just off that surface, so the running ray does not begin exactly on it.
  if (engine::Physics::Raycast(p, ToVec3(dir * -1.0f), hit, 1.0f, static_cast<std::uint32_t>(blockingLayers)))
    m_bounds.center = hit.point + ToVec3(dir * 0.0001f);
}

void RotatableSteam::Resize() {
  if (!m_initialized) return;
  const Direction axis = axisDirection();
  const bool horizontal = axis == Direction::Left || axis == Direction::Right;
  const engine::Vec2 unit = axisVector();
  // Positions along the axis's world coordinate (x for a horizontal column, y for a vertical one).
  engine::Vec3 lo = m_bounds.Min(), hi = m_bounds.Max();
  const int k = horizontal ? 0 : 1;
  auto coord = [k](const engine::Vec3& v) { return k == 0 ? v.x : v.y; };
  const bool positive = axis == Direction::Right || axis == Direction::Up;
  // For a leftward column spanning x from 2 to 7, the near end is 7 and the far end is 2.
  float nearEnd = positive ? coord(lo) : coord(hi);
  float farEnd = positive ? coord(hi) : coord(lo);
  const float sign = positive ? 1.0f : -1.0f;
  const float length = std::fabs(farEnd - nearEnd);
  const float step = speed * GameTime::deltaTime();
  const float across = horizontal ? m_bounds.center.y : m_bounds.center.x;
  const float z = m_bounds.center.z;
  auto pointAt = [&](float along) {
    return horizontal ? engine::Vec3{along, across, z} : engine::Vec3{across, along, z};
  };
  const auto mask = static_cast<std::uint32_t>(blockingLayers);

  if (m_isRunning) {
    const engine::Vec2 castDir = axis == Direction::Up ? engine::Vec2{0.0f, 1.0f} : NormalizedOrZero(m_direction);
    engine::RaycastHit hit;
    // The ray covers the whole column plus this step, so a blocker moving into existing steam cuts
    // it at once. With length 3 and step 0.1 it reaches 3.1; a hit at 2 shortens the column to 2,
    // a miss lengthens it to 3.1.
    if (engine::Physics::Raycast(pointAt(nearEnd), ToVec3(castDir), hit, length + step, mask))
      farEnd = coord(hit.point);
    else
      farEnd += sign * step;
  } else if (length - step > 0.0f) {
    // A rightward column looks back only half its length: kept as the level data was tuned with it.
    const float back = axis == Direction::Right ? length / 2.0f - step : length - step;
    engine::RaycastHit hit;
    // A short rightward column can make `back` negative: length 1 and step 0.6 give -0.1. The ray
    // is then skipped and the near end simply advances, stopping at the far end.
    if (back > 0.0f && engine::Physics::Raycast(pointAt(farEnd), ToVec3(unit * -1.0f), hit, back, mask))
      nearEnd = coord(hit.point);
    else
      nearEnd = positive ? std::min(nearEnd + step, farEnd) : std::max(nearEnd - step, farEnd);
  } else {
    // The last of the column runs out: a zero-length box where it ended.
    nearEnd = farEnd;
  }

  const float a = std::min(nearEnd, farEnd), b = std::max(nearEnd, farEnd);
  if (horizontal) {
    lo.x = a;
    hi.x = b;
  } else {
    lo.y = a;
    hi.y = b;
  }
  m_bounds.SetMinMax(lo, hi);
  const engine::Vec3 p = GetTransform().Position();
  // Follows a vent that moves sideways. Only the centre across the axis changes, so the two ends
  // just computed stay put.
  if (horizontal && m_bounds.center.y != p.y) m_bounds.center.y = p.y;
  if (!horizontal && m_bounds.center.x != p.x) m_bounds.center.x = p.x;
}

// Can only shorten the column: a rightward one from 0 to 8 clamped at 5 ends at 5, while a point
// at 10 leaves it at 8.
void RotatableSteam::ClampFarBounds(engine::Vec2 farEndPoint) {
  engine::Vec3 lo = m_bounds.Min(), hi = m_bounds.Max();
  switch (axisDirection()) {
    case Direction::Right: hi.x = std::min(hi.x, farEndPoint.x); break;
    case Direction::Left: lo.x = std::max(lo.x, farEndPoint.x); break;
    case Direction::Up: hi.y = std::min(hi.y, farEndPoint.y); break;
    case Direction::Down: lo.y = std::max(lo.y, farEndPoint.y); break;
  }
  // A far end pulled behind the near end leaves a zero-length box at the point, never an inverted one.
  lo = engine::Min(lo, hi);
  m_bounds.SetMinMax(lo, hi);
}

}  // namespace game
