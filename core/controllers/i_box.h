#pragma once

#include "engine/core/math/bounds.h"
#include "engine/core/math/quat.h"
#include "engine/core/math/vec2.h"

namespace engine {
class Collider;
}

namespace game {

/// An oriented 2D box: its size, axes, corners and edge centres in world units. The box probes and the
/// box cast work on it. `bounds`, `rotation`, `position`, `right`, `up` and `collider` have the same
/// signatures as in ICharacterController, so one override serves a class implementing both.
class IBox {
public:
  virtual ~IBox() = default;

  virtual engine::Bounds bounds() const = 0;
  /// Width and height.
  virtual engine::Vec2 size() const = 0;
  virtual engine::Quat rotation() const = 0;
  virtual void SetRotation(engine::Quat value) = 0;
  virtual engine::Vec2 position() const = 0;
  virtual void SetPosition(engine::Vec2 value) = 0;
  /// The box's own collider, skipped by its casts; null for a plain box.
  virtual engine::Collider* collider() const = 0;
  virtual engine::Vec2 right() const = 0;
  virtual engine::Vec2 up() const = 0;
  virtual engine::Vec2 topRightPosition() const = 0;
  virtual engine::Vec2 bottomRightPosition() const = 0;
  virtual engine::Vec2 topLeftPosition() const = 0;
  virtual engine::Vec2 bottomLeftPosition() const = 0;
  virtual engine::Vec2 topCenterPosition() const = 0;
  virtual engine::Vec2 leftCenterPosition() const = 0;
  virtual engine::Vec2 rightCenterPosition() const = 0;
  virtual engine::Vec2 bottomCenterPosition() const = 0;
};

}  // namespace game
