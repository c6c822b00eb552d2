/*
 * Drives a column that only ever points up, and reports when the hero enters or leaves it. Init
 * fixes the direction, ResetBounds places a box of zero height, and Resize then raises the top
 * while running or the bottom once switched off. The trigger events pass contact on through
 * SetIsTriggeringQuib.
 */
#include "objects/vents/vertical_steam.h"

#include <algorithm>
#include <string>

#include "core/base/game_time.h"
#include "core/base/kinematics/vector_helper.h"
#include "engine/core/log/log.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/scene/transform.h"
#include "engine/core/time/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "hero/quib.h"

namespace game {

void VerticalSteam::Init(engine::Vec2 direction, TriggeringCallback triggeringCallback) {
  const engine::Vec2 off = direction - engine::Vec2{0.0f, 1.0f};
  // Compares squared lengths, so a deviation below 0.00001 passes without a warning. Any other
  // direction is only reported: the column still goes up.
  if (engine::Dot(off, off) >= 1e-10f)
    engine::Log::Warning(std::to_string(engine::Time::frameCount()) +
                             " VerticalSteam is expecting to move only up! Instead, got direction " +
                             VectorHelper::GetString(direction),
                         &Object());
  BaseSteam::Init({0.0f, 1.0f}, std::move(triggeringCallback));
}

void VerticalSteam::ResetBounds() {
  const engine::Vec3 p = GetTransform().Position();
  m_bounds = engine::Bounds(p, {2.0f, 0.0f, 1.0f});
  engine::RaycastHit hit;
  // Starts from a floor within 1 unit below, raised by 0.0001 so the upward ray does not begin
  // exactly on it.
  if (engine::Physics::Raycast(p, {0.0f, -1.0f, 0.0f}, hit, 1.0f, static_cast<std::uint32_t>(blockingLayers)))
    m_bounds.center = hit.point + engine::Vec3{0.0f, 0.0001f, 0.0f};
}

void VerticalSteam::Resize() {
  if (!m_initialized) return;
  const engine::Vec3 p = GetTransform().Position();
  // The running ray leaves from where the column stood before this step's re-centring.
  const float previousX = m_bounds.center.x;
  if (m_bounds.center.x != p.x) m_bounds.center.x = p.x;
  engine::Vec3 lo = m_bounds.Min(), hi = m_bounds.Max();
  const float length = hi.y - lo.y;
  const float step = speed * GameTime::deltaTime();
  const auto mask = static_cast<std::uint32_t>(blockingLayers);
  const float z = m_bounds.center.z;
  engine::RaycastHit hit;
  if (m_isRunning) {
    // Reaches one step past the top, so a blocker inside the column lowers the top at once.
    if (engine::Physics::Raycast({previousX, lo.y, z}, {0.0f, 1.0f, 0.0f}, hit, length + step, mask)) hi.y = hit.point.y;
    else hi.y += step;
  } else if (length - step > 0.0f) {
    if (engine::Physics::Raycast({p.x, hi.y, z}, {0.0f, -1.0f, 0.0f}, hit, length - step, mask)) lo.y = hit.point.y;
    else lo.y = std::min(lo.y + step, hi.y);
  } else {
    // Less than a step of steam is left: a box of zero height stays at the top.
    lo.y = hi.y;
  }
  m_bounds.SetMinMax(lo, hi);
}

void VerticalSteam::OnTriggerEnter(engine::Collider& other) {
  // The parent search accepts colliders on the hero's child objects, and the flag keeps a second
  // one from reporting contact again.
  if (!m_isTriggeringQuib && other.Object().GetComponentInParent<Quib>() != nullptr) SetIsTriggeringQuib(true);
}

void VerticalSteam::OnTriggerExit(engine::Collider& other) {
  if (m_isTriggeringQuib && other.Object().GetComponentInParent<Quib>() != nullptr) SetIsTriggeringQuib(false);
}

}  // namespace game
