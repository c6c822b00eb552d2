#pragma once

#include "core/controllers/i_box.h"

namespace game {

/// A plain oriented box for level geometry (moving platforms, the contact simulator): bounds and a
/// rotation, no collider. A new box has empty bounds and no rotation (world axes).
class Box final : public IBox {
public:
  Box() = default;
  Box(engine::Bounds b, engine::Quat r = engine::Quat::Identity()) : m_bounds(b), m_rotation(r) {}

  engine::Bounds bounds() const override { return m_bounds; }
  void SetBounds(engine::Bounds value) { m_bounds = value; }
  engine::Vec2 size() const override { return m_bounds.Size().XY(); }
  engine::Quat rotation() const override { return m_rotation; }
  void SetRotation(engine::Quat value) override { m_rotation = value; }
  engine::Vec2 position() const override { return m_bounds.center.XY(); }
  /// Moves the centre to (x, y, 0).
  void SetPosition(engine::Vec2 value) override { m_bounds.center = engine::Vec3(value, 0.0f); }
  engine::Collider* collider() const override { return nullptr; }
  engine::Vec2 right() const override;
  engine::Vec2 up() const override;
  engine::Vec2 topRightPosition() const override { return Corner(1.0f, 1.0f); }
  engine::Vec2 bottomRightPosition() const override { return Corner(1.0f, -1.0f); }
  engine::Vec2 topLeftPosition() const override { return Corner(-1.0f, 1.0f); }
  engine::Vec2 bottomLeftPosition() const override { return Corner(-1.0f, -1.0f); }
  engine::Vec2 topCenterPosition() const override { return Corner(0.0f, 1.0f); }
  engine::Vec2 leftCenterPosition() const override { return Corner(-1.0f, 0.0f); }
  engine::Vec2 rightCenterPosition() const override { return Corner(1.0f, 0.0f); }
  engine::Vec2 bottomCenterPosition() const override { return Corner(0.0f, -1.0f); }

private:
  /// centre + sx (w/2) right + sy (h/2) up.
  engine::Vec2 Corner(float sx, float sy) const;

  engine::Bounds m_bounds{};
  engine::Quat m_rotation = engine::Quat::Identity();
};

}  // namespace game
