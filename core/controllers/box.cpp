/*
 * Derives the box's axes from its rotation and its edge points from those axes.
 */
#include "core/controllers/box.h"

namespace game {

engine::Vec2 Box::right() const { return (m_rotation * engine::Vec3::Right()).XY(); }

engine::Vec2 Box::up() const { return (m_rotation * engine::Vec3::Up()).XY(); }

// Unrotated, 4 by 2 at the origin: Corner(1, -1) gives (2, -1).
engine::Vec2 Box::Corner(float sx, float sy) const {
  const engine::Vec2 half = size() * 0.5f;
  return position() + right() * (sx * half.x) + up() * (sy * half.y);
}

}  // namespace game
