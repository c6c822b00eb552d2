/*
 * Derives a heading from the difference between two frames' positions.
 */
#include "world/scene/rotate_with_velocity.h"

#include "engine/core/math/quat.h"
#include "engine/core/scene/scene_object.h"

namespace game {

void RotateWithVelocity::LateUpdate() {
  engine::Transform& t = GetTransform();
  const engine::Vec3 position = t.Position();
  // The first frame has no previous position, so it sets no direction and leaves the rotation
  // alone.
  if (m_previousPosition) m_direction = position - *m_previousPosition;
  if (m_direction && m_direction->Length() > 0.00001f) {
    t.SetRotation(engine::Quat::LookRotation({0.0f, 0.0f, 1.0f}, *m_direction));
  }
  m_previousPosition = position;
}

}  // namespace game
